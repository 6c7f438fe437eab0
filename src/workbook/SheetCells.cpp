#include "workbook/SheetCells.h"

#include <algorithm>
#include <map>
#include <queue>

namespace workbook {

SheetCells::SheetCells(QString name, qint64 rowLimit, qint64 columnLimit)
    : grid{std::move(name), {}}
    , rowLimit(rowLimit)
    , columnLimit(columnLimit) {}

void SheetCells::checkPlace(qint64 row, qint64 column) const {
    if (row < 0 || row >= rowLimit || column < 0 || column >= columnLimit)
        throw ReadFailure{QStringLiteral("工作表“%1”有单元格超出了表格的范围（第 %2 行，第 %3 列）")
                              .arg(grid.name)
                              .arg(row + 1)
                              .arg(column + 1)};
}

ReadFailure SheetCells::tooManyCells(const QString& sheetName) {
    return {QStringLiteral("工作表“%1”的单元格太多（超过 %2 个）").arg(sheetName).arg(kMaxCells)};
}

void SheetCells::reserve(qsizetype count) {
    grid.cells.reserve(std::min(count, kMaxCells));
}

void SheetCells::checkRoom() const {
    if (grid.cells.size() >= kMaxCells)
        throw tooManyCells(grid.name);
}

void SheetCells::setCell(qint64 row, qint64 column, QString text) {
    checkPlace(row, column);
    if (text.isEmpty())
        return;
    checkRoom();
    grid.cells.append({quint32(row), quint32(column), std::move(text)});
}

void SheetCells::setSharedText(qint64 row, qint64 column, quint64 index) {
    checkPlace(row, column);
    checkRoom();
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

void SheetCells::addMerge(qint64 firstRow, qint64 lastRow, qint64 firstColumn, qint64 lastColumn) {
    if (firstRow > lastRow || firstColumn > lastColumn)
        return;
    checkPlace(firstRow, firstColumn);
    checkPlace(lastRow, lastColumn);
    merges.push_back(
        {quint32(firstRow), quint32(lastRow), quint32(firstColumn), quint32(lastColumn)});
}

Grid SheetCells::finish() {
    QList<Cell>& cells = grid.cells;
    // Later cells at the same place win: a stable sort keeps them last. Files
    // mostly give their cells in order already.
    const auto byPlace = [](const Cell& a, const Cell& b) {
        return std::tie(a.row, a.column) < std::tie(b.row, b.column);
    };
    if (!std::is_sorted(cells.begin(), cells.end(), byPlace))
        std::stable_sort(cells.begin(), cells.end(), byPlace);
    if (merges.empty())
        return std::move(grid);

    // One sweep down the rows: the merges that reach the current row, keyed by their
    // first column, and a queue that drops each merge after its last row.
    std::sort(merges.begin(), merges.end(),
              [](const Merge& a, const Merge& b) { return a.firstRow < b.firstRow; });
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
