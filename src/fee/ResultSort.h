#pragma once

#include <Qt>

class ReportList;

namespace fee {

// Puts the result rows in the order of one column: the fee, the prices and the
// arrival days compare as numbers, the other columns as texts. A row whose number
// is missing ("缺少价格") comes after the others in either order. Rows that compare
// equal keep their order.
void sortResults(ReportList& results, int column, Qt::SortOrder order);

} // namespace fee
