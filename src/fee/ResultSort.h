#pragma once

#include <Qt>

class ReportList;

namespace fee {

// Puts the result rows in the order of one column: the fee, the prices and the
// arrival days compare as numbers, the other columns as texts. Rows that compare
// equal keep their order.
void sortResults(ReportList& results, int column, Qt::SortOrder order);

} // namespace fee
