#pragma once

#include "workbook/MemoryBudget.h"
#include "workbook/WorkbookFormats.h"

#include <vector>

namespace workbook {

// The sheet size of today's spreadsheet programs (XFD1048576), which .xlsx, .ods
// and .csv share.
inline constexpr qint64 kSheetRows = 1'048'576;
inline constexpr qint64 kSheetColumns = 16'384;

// Collects the cells of one sheet while a reader walks its file. Storage grows with
// the cells that hold something, never with the size a file declares: empty cells
// cost nothing, a place beyond the format's rows or columns is refused with a
// reason, and every cell is charged to the read's memory budget.
class SheetCells {
public:
    SheetCells(QString name, qint64 rowLimit, qint64 columnLimit, MemoryBudget& budget);

    // Stores the text of the cell at a 0-based place; an empty text stores nothing.
    // A text shared with one stored before (a shared string, a number's text) costs
    // only its cell; a text of its own is charged too.
    void setCell(qint64 row, qint64 column, QString text);
    // A cell whose text is a workbook's shared string, given once the strings are
    // known (they may be read at the same time as the sheet).
    void setSharedText(qint64 row, qint64 column, quint64 index);
    // Puts the shared strings into their cells; an index past the strings is
    // refused as damage.
    void resolveSharedTexts(const std::vector<QString>& strings);
    // Stores `times` more copies of the cells stored from position `first` on, each
    // copy moved on by rowStep rows and columnStep columns from the one before:
    // the repeated rows and cells of ODF.
    void repeatCells(qsizetype first, qint64 rowStep, qint64 columnStep, qint64 times);
    // How many cells are stored so far.
    qsizetype size() const { return grid.cells.size(); }
    // A merged range, 0-based and inclusive: a spreadsheet program shows only the
    // value of its top-left cell, so every other cell of the range reads as empty.
    void addMerge(qint64 firstRow, qint64 lastRow, qint64 firstColumn, qint64 lastColumn);
    // Makes room for about this many cells: a reader that can bound the cells from
    // the bytes it holds saves growing the storage step by step.
    void reserve(qsizetype cells);
    // Throws the refusal of a place beyond the format's limits.
    void checkPlace(qint64 row, qint64 column) const;

    // The sheet's name and cells, merges applied.
    Grid finish();

private:
    struct Merge {
        quint32 firstRow, lastRow, firstColumn, lastColumn;
    };

    Grid grid;
    // Cells waiting for a shared string: their place in grid.cells and the index.
    std::vector<std::pair<qsizetype, quint64>> sharedTexts;
    const qint64 rowLimit;
    const qint64 columnLimit;
    std::vector<Merge> merges;
    MemoryBudget& budget;
};

} // namespace workbook
