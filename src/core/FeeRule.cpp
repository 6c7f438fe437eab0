#include "core/FeeRule.h"

#include "core/NumberText.h"
#include "core/TemplateLayout.h"
#include "core/Texts.h"
#include "core/WeightTiers.h"

#include <algorithm>
#include <optional>

namespace fee {

namespace {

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

// A price text as the seller sees it: the number, or "缺少价格".
QString priceText(std::optional<double> price) {
    return price ? numbers::numberText(*price) : texts::kPriceMissing;
}

// The prices of a row at a level: all of them, or only those a parcel of one weight
// shows and pays, the others left out.
RowPrices pricesOf(const RowCells& cells, const QList<double>& tierWeights, int level,
                   std::optional<double> weight) {
    const std::optional<WeightCase> only =
        weight ? std::optional(weightCaseOf(*weight)) : std::nullopt;
    const auto uses = [only](WeightCase weightCase) { return !only || *only == weightCase; };
    const bool light = uses(WeightCase::UpToOne) || uses(WeightCase::UpToTwenty);
    const bool heavy = uses(WeightCase::TwentyToThirty) || uses(WeightCase::ThirtyToFifty);
    // An increment or a surcharge that is empty or no number counts as 0.
    const auto amount = [&](int column) { return cells.price(column).value_or(0); };
    const auto increment = [&](int j) { return amount(layout::levelColumn(level, j)); };
    // A price plus the level's increment; missing when the price is, whatever the
    // increment.
    const auto withIncrement = [&](int column, int j) -> std::optional<double> {
        const std::optional<double> base = cells.price(column);
        return base ? std::optional(*base + increment(j)) : std::nullopt;
    };
    RowPrices prices;
    prices.first = withIncrement(layout::kFirstWeight, 0);
    prices.extra = withIncrement(layout::kExtraWeight, 1);
    // A tier price takes the level's first-weight increment. One weight needs one tier:
    // the tier that holds it, or the last one below it.
    prices.tierWeights = tierWeights;
    prices.tiers.resize(tierWeights.size());
    const qsizetype used =
        weight ? std::min(tierFor(tierWeights, *weight), tierWeights.size() - 1) : -1;
    for (qsizetype tier = 0; tier < tierWeights.size(); ++tier)
        if (!weight || tier == used)
            prices.tiers[tier] = withIncrement(layout::kColumnCount + int(tier), 0);
    // Light parcels show the 20-30 KG surcharge too, without paying it.
    if (!uses(WeightCase::ThirtyToFifty) || !only)
        prices.rate20To30 = amount(layout::kFee20To30) + increment(2);
    if (uses(WeightCase::ThirtyToFifty))
        prices.rate30To50 = amount(layout::kFee30To50) + increment(3);
    // The level's other-fee increment applies only to the heavy parcels.
    if (light)
        prices.other = amount(layout::kOtherFee);
    if (heavy)
        prices.heavyOther = amount(layout::kOtherFee) + increment(4);
    return prices;
}

// What the parcel pays for its weight itself, before surcharges: by the tiers where
// the row has them, else by the first-weight and additional-weight prices. None when
// a price it needs is missing.
std::optional<double> weightPrice(const RowPrices& prices, double weight) {
    if (!prices.tiers.isEmpty()) {
        const qsizetype tier = tierFor(prices.tierWeights, weight);
        if (tier < prices.tiers.size())
            return prices.tiers[tier];
        // Above the last tier every further kilogram, and part of one, costs the
        // additional-weight price.
        const std::optional<double>& last = prices.tiers.last();
        if (!last || !prices.extra)
            return std::nullopt;
        return *last + *prices.extra * (weight - prices.tierWeights.last());
    }
    if (!prices.first)
        return std::nullopt;
    // The first-weight price pays for the whole first kilogram; every further
    // kilogram, and part of one, costs the additional-weight price.
    if (weightCaseOf(weight) == WeightCase::UpToOne)
        return prices.first;
    if (!prices.extra)
        return std::nullopt;
    return *prices.first + *prices.extra * (weight - 1);
}

} // namespace

std::optional<double> TextCells::price(int column) const {
    return readPrice(column < layout::kColumnCount
                         ? layoutCells.value(column)
                         : tierPrices.value(column - layout::kColumnCount));
}

RowPrices rowPrices(const QStringList& layoutCells, const RowTiers& tiers, int level) {
    return pricesOf(TextCells(layoutCells, tiers.prices), tiers.weights, level, std::nullopt);
}

RowPrices rowPrices(const RowCells& cells, const QList<double>& tierWeights, int level) {
    return pricesOf(cells, tierWeights, level, std::nullopt);
}

RowPrices rowPrices(const RowCells& cells, const QList<double>& tierWeights, int level,
                    double weight) {
    return pricesOf(cells, tierWeights, level, weight);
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

QString feeText(const RowPrices& prices, double weight) {
    return priceText(feeOf(prices, weight));
}

Quote quotePrices(const RowPrices& prices, double weight) {
    const WeightCase weightCase = weightCaseOf(weight);
    const bool rangeCharged =
        weightCase == WeightCase::TwentyToThirty || weightCase == WeightCase::ThirtyToFifty;
    Quote quote;
    quote.firstPrice = priceText(prices.first);
    if (!prices.tiers.isEmpty()) {
        const qsizetype tier =
            std::min(tierFor(prices.tierWeights, weight), prices.tiers.size() - 1);
        quote.firstPrice = tierPriceText(prices.tierWeights[tier], priceText(prices.tiers[tier]));
    }
    quote.extraPrice = priceText(prices.extra);
    quote.rangeFee = numbers::numberText(
        weightCase == WeightCase::ThirtyToFifty ? prices.rate30To50 : prices.rate20To30);
    quote.otherFee = numbers::numberText(rangeCharged ? prices.heavyOther : prices.other);
    quote.fee = feeText(prices, weight);
    return quote;
}

QString tierPriceText(double upToKg, const QString& price) {
    return layout::tierColumnTitle(upToKg) + QLatin1Char(' ') + price;
}

bool isTierPriceText(const QString& firstPrice) {
    const qsizetype space = firstPrice.indexOf(QLatin1Char(' '));
    return space > 0 && layout::tierWeight(firstPrice.left(space));
}

} // namespace fee
