#include "fee/FeeCalculation.h"

#include "db/NumberText.h"
#include "db/TemplateLayout.h"
#include "fee/FeeLists.h"
#include "ui/ReportList.h"

namespace fee {

namespace {

// Base price plus the level's increment, rendered as the result list shows it.
QString priceWithIncrement(const QStringList& match, int baseColumn, int level, int increment) {
    return numbers::sumText(match.value(baseColumn),
                            match.value(layout::levelColumn(level, increment)));
}

// One result row. The fee is computed from the rendered texts of the breakdown
// columns, so that the detail text adds up exactly as shown.
QStringList priceMatch(const QStringList& match, double weight, WeightCase weightCase, int level) {
    const bool rangeCharged =
        weightCase == WeightCase::TwentyToThirty || weightCase == WeightCase::ThirtyToFifty;
    const QString first = priceWithIncrement(match, layout::kFirstWeight, level, 0);
    const QString extra = priceWithIncrement(match, layout::kExtraWeight, level, 1);
    const QString range = weightCase == WeightCase::ThirtyToFifty
                              ? priceWithIncrement(match, layout::kFee30To50, level, 3)
                              : priceWithIncrement(match, layout::kFee20To30, level, 2);
    // The level's other-fee increment applies only to the heavy parcels.
    const QString other =
        rangeCharged ? priceWithIncrement(match, layout::kOtherFee, level, 4)
                     : numbers::numberText(numbers::toNumber(match.value(layout::kOtherFee)));

    double fee = numbers::toNumber(first) + numbers::toNumber(other);
    // The first-weight price pays for the whole first kilogram; every further
    // kilogram, and part of one, costs the additional-weight price.
    if (weightCase != WeightCase::UpToOne)
        fee += numbers::toNumber(extra) * (weight - 1);
    if (rangeCharged)
        fee += numbers::toNumber(range) * weight;

    QStringList row(result::kColumnCount);
    row[result::kCourier] = match.value(kMatchTemplateColumn);
    row[result::kDestination] = match.value(layout::kRegion);
    row[result::kFee] = numbers::numberText(fee);
    row[result::kFirstPrice] = first;
    row[result::kExtraPrice] = extra;
    row[result::kRangeFee] = range;
    row[result::kOtherFee] = other;
    row[result::kContact] = match.value(layout::kContact);
    row[result::kArrival] = match.value(layout::kArrival);
    return row;
}

} // namespace

WeightCase weightCaseOf(double weight) {
    if (numbers::atMost(weight, 1))
        return WeightCase::UpToOne;
    if (numbers::atMost(weight, 20))
        return WeightCase::UpToTwenty;
    if (numbers::atMost(weight, 30))
        return WeightCase::TwentyToThirty;
    if (numbers::atMost(weight, 50))
        return WeightCase::ThirtyToFifty;
    return WeightCase::AboveFifty;
}

FeeOutcome calculateFees(const ReportList& matchList, const QString& weightText, int level,
                         ReportList& results) {
    results.clearRows();
    if (level < 0 || level >= layout::kLevelCount)
        return FeeOutcome::NoLevel;
    const double weight = numbers::toNumber(weightText);
    const WeightCase weightCase = weightCaseOf(weight);
    if (weightCase == WeightCase::AboveFifty)
        return FeeOutcome::WeightAboveFifty;
    QList<QStringList> rows;
    rows.reserve(matchList.rowCount());
    for (int row = 0; row < matchList.rowCount(); ++row)
        rows << priceMatch(matchList.rowCells(row), weight, weightCase, level);
    results.appendRows(rows);
    return FeeOutcome::Calculated;
}

} // namespace fee
