/*
 * Builds the plain-text breakdown of one result row for the seller. detailText reads the typed
 * weight, derives the charged weight from it, the volume and the billing weight, and picks that
 * weight's case. It then joins the row's cells with small helpers: one adds the unit to an amount,
 * one words the first price, one writes the surcharges for the case, and one adds the contact and
 * arrival lines only when they hold something.
 */
#include "fee/DetailText.h"

#include "core/FeeRule.h"
#include "core/NumberText.h"
#include "core/TemplateLayout.h"
#include "core/Texts.h"
#include "fee/FeeCalculation.h"
#include "fee/FeeLists.h"
#include "ui/ReportList.h"

#include <cmath>

namespace fee {

namespace {

// Closes the weight line with "KG" and adds the surcharges. The two cases up to twenty show only
// the other fee; the two tier cases also show the per-KG range fee.
QString surchargeText(WeightCase weightCase, const QString& range, const QString& other) {
    switch (weightCase) {
    case WeightCase::UpToOne:
    case WeightCase::UpToTwenty:
        return QStringLiteral("KG\r\n\r\n其他手续费增加") + other;
    case WeightCase::TwentyToThirty:
        return QStringLiteral("KG\r\n\r\n20-30KG 每KG增加") + range +
               QStringLiteral("元，其他手续费增加") + other;
    case WeightCase::ThirtyToFifty:
        return QStringLiteral("KG\r\n\r\n30-50KG 每KG增加") + range +
               QStringLiteral("元，其他手续费增加") + other;
    case WeightCase::AboveFifty:
        break;
    }
    // Reached only for AboveFifty, which detailText rejects before it calls this.
    return {};
}

// An amount with its unit; a missing price has none.
QString yuan(const QString& amount) {
    // A cell that ends with the missing-price text gets no unit, so it never reads as an amount in
    // yuan.
    return amount.endsWith(texts::kPriceMissing) ? amount : amount + QStringLiteral("元");
}

// The first-weight price, or for a row with tiers the tier that priced the parcel:
// "首重价格：11元", "2KG内价格 4.5元".
QString firstPriceText(const QString& firstPrice) {
    // Tier price text carries its own wording, so it gets no "首重价格：" prefix.
    return (isTierPriceText(firstPrice) ? QString() : QStringLiteral("首重价格：")) +
           yuan(firstPrice);
}

// A line of the text, left out when the row holds nothing for it: an empty cell or a
// placeholder the store keeps for one.
QString lineOf(const QString& title, const QString& value) {
    // The trimmed value is used only for the test; the line keeps the cell exactly as stored.
    const QString shown = value.trimmed();
    if (shown.isEmpty() || shown == layout::kNotFilled || shown == layout::kEmptyCell)
        return {};
    return QStringLiteral("\r\n\r\n") + title + value;
}

} // namespace

QString detailText(const ReportList& results, int row, const QString& weightText,
                   const BillingWeight& billing, const QString& volumeText) {
    const std::optional<Weight> weight = readWeight(weightText);
    // An unreadable weight or a row outside the list gives an empty text, not a partial one.
    if (!weight || row < 0 || row >= results.rowCount())
        return {};
    const double charged =
        chargedWeight(weight->kilograms, readVolume(volumeText).value_or(0), billing);
    const WeightCase weightCase = weightCaseOf(charged);
    if (weightCase == WeightCase::AboveFifty)
        return {};
    // The charged weight is stated only when it differs from the typed weight by more than the
    // tolerance. For example, 2 typed and 3.5 charged shows 3.5, while 2 charged adds nothing.
    const QString chargedText = std::abs(charged - weight->kilograms) > numbers::kTolerance
                                    ? texts::kChargedWeight.arg(numbers::numberText(charged))
                                    : QString();
    // cells.value gives an empty string for a column the row lacks, so a short row leaves gaps
    // instead of failing.
    const QStringList cells = results.rowCells(row);
    // The "元" after the surcharge text ends the other-fee amount that surchargeText leaves open.
    return QStringLiteral("物流快递名称：") + cells.value(result::kCourier) +
           QStringLiteral("   送达地点：") + cells.value(result::kDestination) +
           QStringLiteral("\r\n\r\n") + firstPriceText(cells.value(result::kFirstPrice)) +
           QStringLiteral("   续重价格：") + yuan(cells.value(result::kExtraPrice)) +
           QStringLiteral("\r\n\r\n货物重量为：") + weight->text + chargedText +
           surchargeText(weightCase, cells.value(result::kRangeFee),
                         cells.value(result::kOtherFee)) +
           QStringLiteral("元\r\n\r\n总费用为：") + yuan(cells.value(result::kFee)) +
           lineOf(QStringLiteral("联系方式为："), cells.value(result::kContact)) +
           lineOf(QStringLiteral("送达时间为："), cells.value(result::kArrival));
}

} // namespace fee
