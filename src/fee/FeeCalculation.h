#pragma once

#include <QString>

class ReportList;

namespace fee {

// The weight cases of the fee rule; each bound b holds W when W - b <= 0.0000001.
enum class WeightCase {
    UpToOne,        // W <= 1, also 0, negative or no number: the first weight alone
    UpToTwenty,     // 1 < W <= 20
    TwentyToThirty, // 20 < W <= 30: the 20-30 KG surcharge on the whole weight
    ThirtyToFifty,  // 30 < W <= 50: the 30-50 KG surcharge on the whole weight
    AboveFifty,     // W > 50: no courier prices it
};

WeightCase weightCaseOf(double weight);

enum class FeeOutcome {
    Calculated,
    WeightAboveFifty, // the result list was emptied
    NoLevel,          // no member level chosen; the result list was emptied
};

// Prices the parcel for every row of the match list at the member level (0 原参数价格
// to 5 五星客户, -1 none) and replaces the rows of the result list with one row per
// match, in match order. The weight text is read as a number (none counts as 0).
FeeOutcome calculateFees(const ReportList& matchList, const QString& weightText, int level,
                         ReportList& results);

} // namespace fee
