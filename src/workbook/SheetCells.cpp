#include "workbook/SheetCells.h"

#include <algorithm>
#include <limits>
#include <map>
#include <queue>

namespace workbook {

namespace {

constexpr qint64 kCellBytes = sizeof(Cell);
// What the sweep over merged ranges holds per range: a map node and a queue entry.
constexpr qint64 kMergeSweepBytes = 96;

} // namespace

SheetCells::SheetCells(QString name, qint64 rowLimit, qint64 columnLimit, MemoryBudget& budget)
    : grid{std::move(name), {}}
    , rowLimit(rowLimit)
    , columnLimit(columnLimit)
    , budget(budget) {}

void SheetCells::checkPlace(qint64 row, qint64 column) const {
    if (row >= 0 && row < rowLimit && column >= 0 && column < columnLimit)
        return;
    // The place as the file gives it, 1-based, without overflowing at the very end.
    const auto shown = [](qint64 place) {
        return place < std::numeric_limits<qint64>::max() ? place + 1 : place;
    };
    throw ReadFailure{QStringLiteral("工作表“%1”有单元格超出了表格的范围（第 %2 行，第 %3 列）")
                          .arg(grid.name)
                          .arg(shown(row))
                          .arg(shown(column))};
}

void SheetCells::reserve(qsizetype count) {
    // Beyond this the storage grows as the cells come: a reservation is not charged.
    constexpr qsizetype kMaxReserved = 1 << 20;
    grid.cells.reserve(std::min(count, kMaxReserved));
}

void SheetCells::setCell(qint64 row, qint64 column, QString text) {
    checkPlace(row, column);
    if (text.isEmpty())
        return;
    budget.charge(kCellBytes + (text.isDetached() ? MemoryBudget::textBytes(text) : 0));
    grid.cells.append({quint32(row), quint32(column), std::move(text)});
}

void SheetCells::setSharedText(qint64 row, qint64 column, quint64 index) {
    checkPlace(row, column);
    budget.charge(kCellBytes + qint64(sizeof(decltype(sharedTexts)::value_type)));
    sharedTexts.emplace_back(grid.cells.size(), index);
    grid.cells.append({quint32(row), quint32(column), {}});
}

void SheetCells::resolveSharedTexts(const std::vector<QString>& strings) {
    for (const auto& [cell, index] : sharedTexts) {
        if (index >= strings.size())
            throw reasons::damaged(QStringLiteral("共享文字 %1 不存在").arg(index));
        grid.cells[cell].text = strings[index];
    }
    sharedTexts.clear();
    // An empty shared string leaves its cell as empty as any other.
    grid.cells.removeIf([](const Cell& cell) { return cell.text.isEmpty(); });
}

void SheetCells::repeatCells(qsizetype first, qint64 rowStep, qint64 columnStep, qint64 times) {
    const qsizetype count = grid.cells.size() - first;
    if (count <= 0 || times <= 0)
        return;
    // The places of the last copy are the farthest; the steps are 0 or 1 and the
    // counts stay within the sheet, so nothing here can overflow.
    for (qsizetype i = first; i < grid.cells.size(); ++i)
        checkPlace(grid.cells[i].row + rowStep * times, grid.cells[i].column + columnStep * times);
    // No reserve(): it would copy the cells into a new block; growing reallocates
    // them in place.
    budget.charge(kCellBytes * count * times);
    for (qint64 copy = 1; copy <= times; ++copy)
        for (qsizetype i = first; i < first + count; ++i) {
            const Cell& cell = grid.cells[i];
            grid.cells.append({quint32(cell.row + rowStep * copy),
                               quint32(cell.column + columnStep * copy), cell.text});
        }
}

void SheetCells::addMerge(qint64 firstRow, qint64 lastRow, qint64 firstColumn, qint64 lastColumn) {
    if (firstRow > lastRow || firstColumn > lastColumn)
        return;
    checkPlace(firstRow, firstColumn);
    checkPlace(lastRow, lastColumn);
    budget.charge(sizeof(Merge));
    merges.push_back(
        {quint32(firstRow), quint32(lastRow), quint32(firstColumn), quint32(lastColumn)});
}

Grid SheetCells::finish() {
    QList<Cell>& cells = grid.cells;
    // Later cells at the same place win: a stable sort keeps them last. Files
    // mostly give their cells in order already. The sort borrows room for half
    // the cells.
    const auto byPlace = [](const Cell& a, const Cell& b) {
        return std::tie(a.row, a.column) < std::tie(b.row, b.column);
    };
    if (!std::is_sorted(cells.begin(), cells.end(), byPlace)) {
        const qint64 borrowed = kCellBytes * (cells.size() / 2 + 1);
        budget.charge(borrowed);
        std::stable_sort(cells.begin(), cells.end(), byPlace);
        budget.release(borrowed);
    }
    if (merges.empty())
        return std::move(grid);

    // One sweep down the rows: the merges that reach the current row, keyed by their
    // first column, and a queue that drops each merge after its last row.
    std::sort(merges.begin(), merges.end(),
              [](const Merge& a, const Merge& b) { return a.firstRow < b.firstRow; });
    budget.charge(kCellBytes * cells.size() + kMergeSweepBytes * qint64(merges.size()));
    std::map<quint32, Merge> active;
    using Ending = std::pair<quint32, quint32>; // last row, first column
    std::priority_queue<Ending, std::vector<Ending>, std::greater<>> endings;
    size_t next = 0;
    QList<Cell> shown;
    shown.reserve(cells.size());
    for (Cell& cell : cells) {
        for (; next < merges.size() && merges[next].firstRow <= cell.row; ++next) {
            active[merges[next].firstColumn] = merges[next];
            endings.push({merges[next].lastRow, merges[next].firstColumn});
        }
        while (!endings.empty() && endings.top().first < cell.row) {
            const auto found = active.find(endings.top().second);
            if (found != active.end() && found->second.lastRow < cell.row)
                active.erase(found);
            endings.pop();
        }
        auto covering = active.upper_bound(cell.column);
        if (covering != active.begin()) {
            const Merge& merge = std::prev(covering)->second;
            const bool inside = cell.column <= merge.lastColumn && cell.row <= merge.lastRow;
            const bool topLeft = cell.row == merge.firstRow && cell.column == merge.firstColumn;
            if (inside && !topLeft)
                continue;
        }
        shown.append(std::move(cell));
    }
    cells = std::move(shown);
    return std::move(grid);
}

} // namespace workbook
