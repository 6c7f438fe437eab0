/*
 * Reorders the result list by one column through a permutation of row indices. Row indices are
 * stable-sorted, with missing-price rows forced last. The remaining rows are compared as numbers
 * or with locale-aware text comparison, and reorderRows applies the order found.
 */
#include "fee/ResultSort.h"

#include "core/NumberText.h"
#include "core/Texts.h"
#include "fee/FeeLists.h"
#include "ui/ReportList.h"

#include <algorithm>
#include <numeric>

namespace fee {

namespace {

bool isNumeric(int column) {
    // Columns 2 to 6 (the fee and the price parts) and 8 (arrival) compare as numbers; courier,
    // destination and contact compare as text.
    return (column >= result::kFee && column <= result::kOtherFee) || column == result::kArrival;
}

} // namespace

void sortResults(ReportList& results, int column, Qt::SortOrder order) {
    // An unknown column leaves the order untouched.
    if (column < 0 || column >= results.columnCount())
        return;
    const bool numeric = isNumeric(column);
    const auto missing = [&](int row) {
        return numeric && results.cell(row, column) == texts::kPriceMissing;
    };
    // Negative: a before b in ascending order.
    auto compare = [&](int a, int b) -> double {
        const QString first = results.cell(a, column);
        const QString second = results.cell(b, column);
        return numeric ? numbers::toNumber(first) - numbers::toNumber(second)
                       : QString::localeAwareCompare(first, second);
    };
    QList<int> rowOrder(results.rowCount());
    std::iota(rowOrder.begin(), rowOrder.end(), 0);
    std::stable_sort(rowOrder.begin(), rowOrder.end(), [&](int a, int b) {
        // When either row is missing a price, a goes first only if b alone is missing. Two missing
        // rows count as equal and keep their order.
        if (missing(a) || missing(b))
            return !missing(a) && missing(b);
        // Descending swaps the arguments instead of negating the result, so equal rows stay equal.
        // For example, fees 12 and 8 give 8 - 12 < 0, which puts 12 first.
        return order == Qt::AscendingOrder ? compare(a, b) < 0 : compare(b, a) < 0;
    });
    results.reorderRows(rowOrder);
}

} // namespace fee
