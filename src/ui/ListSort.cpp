/*
 * Sorts a ReportList by computing one SortKey per row, ordering the row indices by key and handing
 * that order to reorderRows.
 */
#include "ui/ListSort.h"

#include "ui/ReportList.h"

#include <QList>
#include <algorithm>
#include <numeric>

bool sortReportList(ReportList& list, int column, const SortOptions& options) {
    if (column < 0 || column >= list.columnCount())
        return false;
    const int rowCount = list.rowCount();
    QList<SortKey> keys;
    keys.reserve(rowCount);
    for (int row = 0; row < rowCount; ++row)
        keys.append(sortKeyOf(list.cell(row, column), options));

    QList<int> order(rowCount);
    std::iota(order.begin(), order.end(), 0);
    // Smallest (or largest) key first; among equal keys the later row first.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int byKey = compareSortKeys(keys[a], keys[b]);
        if (byKey != 0)
            return options.ascending ? byKey < 0 : byKey > 0;
        // Ties are ordered by descending index: equal keys in rows 0 and 2 put row 2 first. The
        // indices are distinct, so the comparison stays a strict ordering.
        return a > b;
    });
    list.reorderRows(order);
    return true;
}

void sortOnHeaderClick(ReportList& list, int column) {
    if (list.rowCount() == 0 || list.cell(0, 0).isEmpty())
        return;
    sortReportList(list, column);
}
