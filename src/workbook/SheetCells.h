#pragma once

#include "workbook/WorkbookFormats.h"

#include <vector>

namespace workbook {

// The sheet size of today's spreadsheet programs (XFD1048576), which .xlsx, .ods
// and .csv share.
inline constexpr qint64 kSheetRows = 1'048'576;
inline constexpr qint64 kSheetColumns = 16'384;

// Collects the cells of one sheet while a reader walks its file. Storage grows with
// the cells that hold something, never with the size a file declares: empty cells
// cost nothing, a place beyond the format's rows or columns and more cells than
// kMaxCells are refused with a reason.
class SheetCells {
public:
    // The most cells one sheet may hold; a price list has a few thousand.
    static constexpr qsizetype kMaxCells = 1'000'000;

    SheetCells(QString name, qint64 rowLimit, qint64 columnLimit);

    // Stores the text of the cell at a 0-based place; an empty text stores nothing.
    void setCell(qint64 row, qint64 column, QString text);
    // A cell whose text is a workbook's shared string, given once the strings are
    // known (they may be read at the same time as the sheet).
    void setSharedText(qint64 row, qint64 column, quint64 index);
    // Puts the shared strings into their cells; an index past the strings is
    // refused as damage.
    void resolveSharedTexts(const std::vector<QString>& strings);
    // A merged range, 0-based and inclusive: a spreadsheet program shows only the
    // value of its top-left cell, so every other cell of the range reads as empty.
    void addMerge(qint64 firstRow, qint64 lastRow, qint64 firstColumn, qint64 lastColumn);
    // Makes room for about this many cells, at most kMaxCells: a reader that can
    // bound the cells from the bytes it holds saves growing the storage step by step.
    void reserve(qsizetype cells);
    // Throws the refusal of a place beyond the format's limits.
    void checkPlace(qint64 row, qint64 column) const;
    // The refusal of a sheet with more than kMaxCells cells.
    static ReadFailure tooManyCells(const QString& sheetName);

    // The sheet's name and cells, merges applied.
    Grid finish();

private:
    struct Merge {
        quint32 firstRow, lastRow, firstColumn, lastColumn;
    };

    void checkRoom() const;

    Grid grid;
    // Cells waiting for a shared string: their place in grid.cells and the index.
    std::vector<std::pair<qsizetype, quint64>> sharedTexts;
    const qint64 rowLimit;
    const qint64 columnLimit;
    std::vector<Merge> merges;
};

} // namespace workbook
