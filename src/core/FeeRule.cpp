#include "core/FeeRule.h"

#include "core/NumberText.h"
#include "core/TemplateLayout.h"
#include "core/Texts.h"

#include <optional>

namespace fee {

namespace {

// Base price plus the level's increment, rendered as the seller sees it.
QString priceWithIncrement(const QStringList& cells, int baseColumn, int level, int increment) {
    return numbers::sumText(cells.value(baseColumn),
                            cells.value(layout::levelColumn(level, increment)));
}

} // namespace

QString outcomeText(FeeOutcome outcome) {
    switch (outcome) {
    case FeeOutcome::Calculated:
        break;
    case FeeOutcome::WeightNotANumber:
        return texts::kWeightNotANumber;
    case FeeOutcome::VolumeNotANumber:
        return texts::kVolumeNotANumber;
    case FeeOutcome::WeightAboveFifty:
        return texts::kWeightAboveLimit;
    case FeeOutcome::NoLevel:
        return texts::kNoLevelChosen;
    }
    return {};
}

FeeOutcome checkParcel(const QString& weightText, int level, Weight& weight) {
    if (level < 0 || level >= layout::kLevelCount)
        return FeeOutcome::NoLevel;
    const std::optional<Weight> read = readWeight(weightText);
    if (!read)
        return FeeOutcome::WeightNotANumber;
    weight = *read;
    if (weightCaseOf(weight.kilograms) == WeightCase::AboveFifty)
        return FeeOutcome::WeightAboveFifty;
    return FeeOutcome::Calculated;
}

FeeOutcome checkCharged(const QString& weightText, int level, std::optional<double> cubicMetres,
                        const BillingWeight& billing, Weight& weight, double& charged) {
    const FeeOutcome outcome = checkParcel(weightText, level, weight);
    if (outcome != FeeOutcome::Calculated)
        return outcome;
    if (!cubicMetres)
        return FeeOutcome::VolumeNotANumber;
    charged = chargedWeight(weight.kilograms, *cubicMetres, billing);
    return weightCaseOf(charged) == WeightCase::AboveFifty ? FeeOutcome::WeightAboveFifty
                                                           : FeeOutcome::Calculated;
}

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

namespace {

// The prices of a row at a level: all of them, or only those a parcel of one weight
// case shows and pays, the others left empty. The fee page prices thousands of rows
// at every calculation, each for one weight.
RowPrices pricesOf(const QStringList& cells, int level, std::optional<WeightCase> only) {
    const auto uses = [only](WeightCase weightCase) { return !only || *only == weightCase; };
    const bool light = uses(WeightCase::UpToOne) || uses(WeightCase::UpToTwenty);
    const bool heavy = uses(WeightCase::TwentyToThirty) || uses(WeightCase::ThirtyToFifty);
    RowPrices prices;
    prices.firstPrice = priceWithIncrement(cells, layout::kFirstWeight, level, 0);
    prices.extraPrice = priceWithIncrement(cells, layout::kExtraWeight, level, 1);
    // Light parcels show the 20-30 KG surcharge too, without paying it.
    if (!uses(WeightCase::ThirtyToFifty) || !only)
        prices.fee20To30 = priceWithIncrement(cells, layout::kFee20To30, level, 2);
    if (uses(WeightCase::ThirtyToFifty))
        prices.fee30To50 = priceWithIncrement(cells, layout::kFee30To50, level, 3);
    // The level's other-fee increment applies only to the heavy parcels.
    if (light)
        prices.otherFee = numbers::numberText(numbers::toNumber(cells.value(layout::kOtherFee)));
    if (heavy)
        prices.heavyOtherFee = priceWithIncrement(cells, layout::kOtherFee, level, 4);
    prices.first = numbers::toNumber(prices.firstPrice);
    prices.extra = numbers::toNumber(prices.extraPrice);
    prices.rate20To30 = numbers::toNumber(prices.fee20To30);
    prices.rate30To50 = numbers::toNumber(prices.fee30To50);
    prices.other = numbers::toNumber(prices.otherFee);
    prices.heavyOther = numbers::toNumber(prices.heavyOtherFee);
    return prices;
}

} // namespace

RowPrices rowPrices(const QStringList& cells, int level) {
    return pricesOf(cells, level, std::nullopt);
}

double feeOf(const RowPrices& prices, double weight) {
    const WeightCase weightCase = weightCaseOf(weight);
    const bool rangeCharged =
        weightCase == WeightCase::TwentyToThirty || weightCase == WeightCase::ThirtyToFifty;
    double fee = prices.first + (rangeCharged ? prices.heavyOther : prices.other);
    // The first-weight price pays for the whole first kilogram; every further
    // kilogram, and part of one, costs the additional-weight price.
    if (weightCase != WeightCase::UpToOne)
        fee += prices.extra * (weight - 1);
    if (rangeCharged)
        fee += (weightCase == WeightCase::ThirtyToFifty ? prices.rate30To50 : prices.rate20To30) *
               weight;
    return fee;
}

Quote quotePrices(const RowPrices& prices, double weight) {
    const WeightCase weightCase = weightCaseOf(weight);
    const bool rangeCharged =
        weightCase == WeightCase::TwentyToThirty || weightCase == WeightCase::ThirtyToFifty;
    Quote quote;
    quote.firstPrice = prices.firstPrice;
    quote.extraPrice = prices.extraPrice;
    quote.rangeFee = weightCase == WeightCase::ThirtyToFifty ? prices.fee30To50 : prices.fee20To30;
    quote.otherFee = rangeCharged ? prices.heavyOtherFee : prices.otherFee;
    quote.fee = numbers::numberText(feeOf(prices, weight));
    return quote;
}

Quote quoteRow(const QStringList& cells, double weight, int level) {
    return quotePrices(pricesOf(cells, level, weightCaseOf(weight)), weight);
}

} // namespace fee
