#pragma once

#include "core/FeeRule.h"
#include "core/TemplateBlock.h"
#include "fee/FeeCalculation.h"
#include "ui/ReportList.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class TemplateRowCache;

namespace fee {

// The rows a lookup matched, which the match list shows without copies: each
// match-list row names its template row by its item value.
class Matches : public RowSource {
public:
    explicit Matches(TemplateBlocks blocks)
        : blocks(std::move(blocks)) {}
    // The template's 41 fields, then its name; 地区 marked when the row stands for
    // the destination's province.
    QString cell(qint64 key, int column) const override;
    // The weight tiers of the row.
    RowTiers tiers(qint64 key) const;
    // The weight tiers of the rows of a match list that shows these matches.
    MatchTiers tiersOf(const ReportList& matchList) const {
        return [this, &matchList](int row) { return tiers(matchList.itemValue(row)); };
    }

    // The key of a template row, marked as its template's row for the province.
    static qint64 key(int block, int row, bool byProvince = false) {
        return (qint64(block) << 32) | (qint64(row) << 1) | (byProvince ? 1 : 0);
    }

private:
    TemplateBlocks blocks;
};

// Replaces the rows of the match list with every template row whose 地区 contains
// the destination (the database's LIKE: % and _ match any text and any character,
// ASCII letters in any case), one block per template in catalogue order, each row
// ending with its template's name. After them, for each template without such a
// row, the row batch quoting prices the destination with (the place rule of
// PlaceResolver.h): its city's row, else its province's row with its 地区 marked
// "江苏（按省）". Gives the matches, which also tell the weight tiers of each
// match-list row.
std::shared_ptr<const Matches> lookupDestination(const TemplateBlocks& blocks,
                                                 const QString& destination, ReportList& matchList);
// The same over the templates the cache holds now. A database or template that
// cannot be read throws a StorageError and leaves the match list empty.
std::shared_ptr<const Matches> lookupDestination(TemplateRowCache& cache,
                                                 const QStringList& templateNames,
                                                 const QString& destination, ReportList& matchList);
// The same, reading the templates afresh.
std::shared_ptr<const Matches> lookupDestination(const QString& databasePath,
                                                 const QStringList& templateNames,
                                                 const QString& destination, ReportList& matchList);

} // namespace fee
