#include "fee/FeeCalculation.h"

#include "core/NumberText.h"
#include "core/TemplateLayout.h"
#include "fee/FeeLists.h"
#include "ui/ReportList.h"

namespace fee {

namespace {

// One result row: the matched row priced at the level.
QStringList priceMatch(const QStringList& match, const RowTiers& tiers, double weight, int level) {
    const Quote quote = quoteRow(match, tiers, weight, level);
    QStringList row(result::kColumnCount);
    row[result::kCourier] = match.value(kMatchTemplateColumn);
    row[result::kDestination] = match.value(layout::kRegion);
    row[result::kFee] = quote.fee;
    row[result::kFirstPrice] = quote.firstPrice;
    row[result::kExtraPrice] = quote.extraPrice;
    row[result::kRangeFee] = quote.rangeFee;
    row[result::kOtherFee] = quote.otherFee;
    row[result::kContact] = match.value(layout::kContact);
    row[result::kArrival] = match.value(layout::kArrival);
    return row;
}

} // namespace

FeeOutcome calculateFees(const ReportList& matchList, const QString& weightText, int level,
                         ReportList& results, const BillingWeight& billing,
                         const QString& volumeText, const MatchTiers& tiersOf) {
    results.clearRows();
    Weight parcel{};
    double weight = 0;
    const FeeOutcome outcome =
        checkCharged(weightText, level, readVolume(volumeText), billing, parcel, weight);
    if (outcome != FeeOutcome::Calculated)
        return outcome;
    QList<QStringList> rows;
    rows.reserve(matchList.rowCount());
    for (int row = 0; row < matchList.rowCount(); ++row)
        rows << priceMatch(matchList.rowCells(row), tiersOf ? tiersOf(row) : RowTiers{}, weight,
                           level);
    results.appendRows(rows);
    return FeeOutcome::Calculated;
}

} // namespace fee
