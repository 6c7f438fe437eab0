#pragma once

#include "core/BillingWeight.h"

#include <QString>

class ReportList;

namespace fee {

// The breakdown of one result row for the seller: courier and destination, the two
// prices (for a row with weight tiers, the tier used and the additional-weight price), the weight
// as read (its number without a unit), the surcharges of the weight's case, the total, the contact
// and the arrival time, separated by empty lines ("\r\n\r\n"). A contact or arrival time that is
// empty or a placeholder (未填, 空) leaves its line out. The case follows the weight text,
// which may differ from the weight that priced the row. Empty when the weight is above 50 KG or
// there is no such row. When the billing weight charges another weight for the weight and volume
// typed, the text states it beside the weight, and the case follows it.
QString detailText(const ReportList& results, int row, const QString& weightText,
                   const BillingWeight& billing = {}, const QString& volumeText = {});

} // namespace fee
