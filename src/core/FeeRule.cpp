#include "core/FeeRule.h"

#include "core/NumberText.h"
#include "core/TemplateLayout.h"
#include "core/Texts.h"
#include "core/WeightTiers.h"

#include <algorithm>
#include <optional>

namespace fee {

namespace {

// An amount of a row that counts as 0 when it is empty or no number: an increment
// or a surcharge.
double amountOf(const QString& text) {
    return readPrice(text).value_or(0);
}

// A price plus the level's increment, rendered as the seller sees it; missing when
// the price is empty or no number, whatever the increment.
LevelPrice withIncrement(const QString& price, const QString& increment) {
    const std::optional<double> base = readPrice(price);
    if (!base)
        return {texts::kPriceMissing, std::nullopt};
    const QString text = numbers::numberText(*base + amountOf(increment));
    return {text, numbers::toNumber(text)};
}

// A surcharge plus the level's increment, rendered: empty or no number counts as 0.
QString surchargeText(const QString& surcharge, const QString& increment) {
    return numbers::numberText(amountOf(surcharge) + amountOf(increment));
}

// The tier that prices a weight: the first whose weight holds it, or the count of
// tiers when the weight lies above the last.
qsizetype tierFor(const QList<double>& weights, double weight) {
    qsizetype tier = 0;
    while (tier < weights.size() && !numbers::atMost(weight, weights[tier]))
        ++tier;
    return tier;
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
// shows and pays, the others left empty. The fee page prices thousands of rows at
// every calculation, each for one weight.
RowPrices pricesOf(const QStringList& cells, const RowTiers& tiers, int level,
                   std::optional<double> weight) {
    const std::optional<WeightCase> only =
        weight ? std::optional(weightCaseOf(*weight)) : std::nullopt;
    const auto uses = [only](WeightCase weightCase) { return !only || *only == weightCase; };
    const bool light = uses(WeightCase::UpToOne) || uses(WeightCase::UpToTwenty);
    const bool heavy = uses(WeightCase::TwentyToThirty) || uses(WeightCase::ThirtyToFifty);
    const auto increment = [&](int j) { return cells.value(layout::levelColumn(level, j)); };
    RowPrices prices;
    prices.first = withIncrement(cells.value(layout::kFirstWeight), increment(0));
    prices.extra = withIncrement(cells.value(layout::kExtraWeight), increment(1));
    // A tier price takes the level's first-weight increment. One weight needs one tier:
    // the tier that holds it, or the last one below it.
    prices.tierWeights = tiers.weights;
    prices.tiers.resize(tiers.weights.size());
    const qsizetype used =
        weight ? std::min(tierFor(tiers.weights, *weight), tiers.weights.size() - 1) : -1;
    for (qsizetype tier = 0; tier < tiers.weights.size(); ++tier)
        if (!weight || tier == used)
            prices.tiers[tier] = withIncrement(tiers.prices.value(tier), increment(0));
    // Light parcels show the 20-30 KG surcharge too, without paying it.
    if (!uses(WeightCase::ThirtyToFifty) || !only)
        prices.fee20To30 = surchargeText(cells.value(layout::kFee20To30), increment(2));
    if (uses(WeightCase::ThirtyToFifty))
        prices.fee30To50 = surchargeText(cells.value(layout::kFee30To50), increment(3));
    // The level's other-fee increment applies only to the heavy parcels.
    if (light)
        prices.otherFee = numbers::numberText(amountOf(cells.value(layout::kOtherFee)));
    if (heavy)
        prices.heavyOtherFee = surchargeText(cells.value(layout::kOtherFee), increment(4));
    prices.rate20To30 = numbers::toNumber(prices.fee20To30);
    prices.rate30To50 = numbers::toNumber(prices.fee30To50);
    prices.other = numbers::toNumber(prices.otherFee);
    prices.heavyOther = numbers::toNumber(prices.heavyOtherFee);
    return prices;
}

// What the parcel pays for its weight itself, before surcharges: by the tiers where
// the row has them, else by the first-weight and additional-weight prices. None when
// a price it needs is missing.
std::optional<double> weightPrice(const RowPrices& prices, double weight) {
    if (!prices.tiers.isEmpty()) {
        const qsizetype tier = tierFor(prices.tierWeights, weight);
        if (tier < prices.tiers.size())
            return prices.tiers[tier].value;
        // Above the last tier every further kilogram, and part of one, costs the
        // additional-weight price.
        const LevelPrice& last = prices.tiers.last();
        if (!last.value || !prices.extra.value)
            return std::nullopt;
        return *last.value + *prices.extra.value * (weight - prices.tierWeights.last());
    }
    if (!prices.first.value)
        return std::nullopt;
    // The first-weight price pays for the whole first kilogram; every further
    // kilogram, and part of one, costs the additional-weight price.
    if (weightCaseOf(weight) == WeightCase::UpToOne)
        return prices.first.value;
    if (!prices.extra.value)
        return std::nullopt;
    return *prices.first.value + *prices.extra.value * (weight - 1);
}

} // namespace

RowPrices rowPrices(const QStringList& cells, const RowTiers& tiers, int level) {
    return pricesOf(cells, tiers, level, std::nullopt);
}

std::optional<double> feeOf(const RowPrices& prices, double weight) {
    const std::optional<double> price = weightPrice(prices, weight);
    if (!price)
        return std::nullopt;
    const WeightCase weightCase = weightCaseOf(weight);
    const bool rangeCharged =
        weightCase == WeightCase::TwentyToThirty || weightCase == WeightCase::ThirtyToFifty;
    double fee = *price + (rangeCharged ? prices.heavyOther : prices.other);
    if (rangeCharged)
        fee += (weightCase == WeightCase::ThirtyToFifty ? prices.rate30To50 : prices.rate20To30) *
               weight;
    return numbers::roundToCents(fee);
}

Quote quotePrices(const RowPrices& prices, double weight) {
    const WeightCase weightCase = weightCaseOf(weight);
    const bool rangeCharged =
        weightCase == WeightCase::TwentyToThirty || weightCase == WeightCase::ThirtyToFifty;
    Quote quote;
    quote.firstPrice = prices.first.text;
    if (!prices.tiers.isEmpty()) {
        const qsizetype tier =
            std::min(tierFor(prices.tierWeights, weight), prices.tiers.size() - 1);
        quote.firstPrice = tierPriceText(prices.tierWeights[tier], prices.tiers[tier].text);
    }
    quote.extraPrice = prices.extra.text;
    quote.rangeFee = weightCase == WeightCase::ThirtyToFifty ? prices.fee30To50 : prices.fee20To30;
    quote.otherFee = rangeCharged ? prices.heavyOtherFee : prices.otherFee;
    const std::optional<double> fee = feeOf(prices, weight);
    quote.fee = fee ? numbers::numberText(*fee) : texts::kPriceMissing;
    return quote;
}

Quote quoteRow(const QStringList& cells, const RowTiers& tiers, double weight, int level) {
    return quotePrices(pricesOf(cells, tiers, level, weight), weight);
}

QString tierPriceText(double upToKg, const QString& price) {
    return layout::tierColumnTitle(upToKg) + QLatin1Char(' ') + price;
}

bool isTierPriceText(const QString& firstPrice) {
    const qsizetype space = firstPrice.indexOf(QLatin1Char(' '));
    return space > 0 && layout::tierWeight(firstPrice.left(space));
}

} // namespace fee
