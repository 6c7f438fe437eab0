#pragma once

#include "core/PlaceResolver.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Decodes field texts once and numbers them: equal texts get one number and one
// shared string. Templates repeat the same few values (increments of 0, prices,
// contacts) down whole columns, so a text is first compared with the one the same
// column held in the row before, and only a new one is looked up by its hash.
class TextPool {
public:
    // The number of the text whose UTF-8 bytes these are, in `column`.
    quint32 number(std::string_view utf8, int column = -1);
    // A number for a text already decoded.
    quint32 number(const QString& text);
    const QString& text(quint32 textNumber) const { return (*texts)[textNumber]; }
    // The texts, by number, shared with the blocks that number their cells by them;
    // texts added later come after them.
    std::shared_ptr<const QList<QString>> shared() const { return texts; }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>()(text);
        }
    };
    struct LastInColumn {
        std::string utf8;
        quint32 number = 0;
    };
    quint32 added(std::string&& utf8, QString&& text);

    std::shared_ptr<QList<QString>> texts = std::make_shared<QList<QString>>();
    std::unordered_map<std::string, quint32, Hash, std::equal_to<>> numbers;
    std::vector<LastInColumn> lastInColumn;
};

// The rows of one template as the fee lookup keeps them: every cell is the number
// of its text in the list of distinct texts of the read that made the block, which
// all templates of that read share, so a row costs four bytes a cell and the
// template's name is held once. Read whole, then never changed, so that a lookup's
// matches may go on using the block after the cache reads anew.
class TemplateBlock {
public:
    // The 41 layout fields, then the prices of the template's tiers.
    int width() const { return columns; }
    int rowCount() const { return int(regions.size()); }
    const QString& name() const { return templateName; }
    const QList<double>& tierWeights() const { return weights; }
    const QString& cell(int row, int column) const {
        return (*texts)[cells[size_t(row) * size_t(columns) + size_t(column)]];
    }
    // The row's 41 fields and its tier prices.
    QStringList rowCells(int row) const;
    // The tier prices of the row, in rising weight.
    QStringList tierPrices(int row) const;
    // 地区 with ASCII letters in lower case.
    const QString& foldedRegion(int row) const { return (*texts)[regions[size_t(row)].folded]; }
    // False for a NULL 地区, which no destination matches.
    bool hasRegion(int row) const { return regions[size_t(row)].present; }
    // The row the place rule of PlaceResolver.h gives the place (its city's row, else its
    // province's), or -1. The rows' places are read at the first call, from any thread.
    int rowFor(const places::Place& place) const;

    // Builds a block row by row, cell by cell.
    class Builder {
    public:
        // Numbers the cells' texts in the pool, which must outlive the builder.
        Builder(TextPool& pool, QString name, QList<double> tierWeights, int width,
                int expectedRows);
        void addCell(std::string_view utf8) {
            cells.push_back(pool.number(utf8, column));
            column = column + 1 == width ? 0 : column + 1;
        }
        // Ends the row whose cells were just added.
        void endRow(bool hasRegion);
        std::shared_ptr<const TemplateBlock> finish();

    private:
        std::shared_ptr<TemplateBlock> block;
        TextPool& pool;
        std::vector<quint32> cells;
        int width;
        int column = 0;
    };

private:
    struct Region {
        quint32 folded;
        bool present;
    };
    QString templateName;
    QList<double> weights;
    int columns = 0;
    std::shared_ptr<const QList<QString>> texts;
    std::vector<quint32> cells;
    std::vector<Region> regions;
    mutable std::once_flag placesRead;
    mutable std::optional<places::TemplateRows> placeRows;
};

// The blocks of the templates, in catalogue order.
using TemplateBlocks = QList<std::shared_ptr<const TemplateBlock>>;
