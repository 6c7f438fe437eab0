#pragma once

#include "core/FeeRule.h"

#include <QString>
#include <functional>

class ReportList;

namespace fee {

// The weight tiers of a match-list row, by its place in the list.
using MatchTiers = std::function<RowTiers(int row)>;

// Prices the parcel for every row of the match list at the member level (0 原参数价格
// to 5 五星客户, -1 none) and replaces the rows of the result list with one row per
// match, in match order. The weight text is read by readWeight (an empty box counts
// as 0). The rows are priced at the weight charged for the weight and the volume
// typed (cubic metres) under the billing weight, each with its weight tiers from
// `tiersOf` (none without it). A row whose price for the
// parcel is missing shows "缺少价格" as its fee. Any outcome but Calculated leaves
// the result list empty.
FeeOutcome calculateFees(const ReportList& matchList, const QString& weightText, int level,
                         ReportList& results, const BillingWeight& billing = {},
                         const QString& volumeText = {}, const MatchTiers& tiersOf = {});

} // namespace fee
