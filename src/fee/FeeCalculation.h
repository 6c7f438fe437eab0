#pragma once

#include "core/FeeRule.h"
#include "ui/ReportList.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace fee {

// The rows a match list shows, as the calculation reads them: the cells of the row
// each key names (the template's 41 fields, then its name), and its prices.
class MatchSource : public RowSource {
public:
    // The prices of the row at the member level that a parcel of the weight needs.
    virtual RowPrices prices(qint64 key, int level, double weight) const = 0;
};

// Prices the parcel for every row the keys name, in their order, at the member level
// (0 原参数价格 to 5 五星客户, -1 none) and replaces the rows of the result list with
// one row per match. The weight text is read by readWeight (an empty box counts as
// 0). The rows are priced at the weight charged for the weight and the volume typed
// (cubic metres) under the billing weight. A row whose price for the parcel is missing
// shows "缺少价格" as its fee. The result list shows the rows without copies: each
// cell is rendered when asked for. Any outcome but Calculated leaves it empty.
FeeOutcome calculateFees(std::shared_ptr<const MatchSource> matches, const QList<qint64>& keys,
                         const QString& weightText, int level, ReportList& results,
                         const BillingWeight& billing = {}, const QString& volumeText = {});

// The weight tiers of a match-list row, by its place in the list.
using MatchTiers = std::function<RowTiers(int row)>;

// The same for the rows of a match list that holds the cells themselves, each with
// its weight tiers from `tiersOf` (none without it).
FeeOutcome calculateFees(const ReportList& matchList, const QString& weightText, int level,
                         ReportList& results, const BillingWeight& billing = {},
                         const QString& volumeText = {}, const MatchTiers& tiersOf = {});

} // namespace fee
