#include "core/FeeRule.h"

#include "core/NumberText.h"
#include "core/TemplateLayout.h"
#include "core/Texts.h"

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

Quote quoteRow(const QStringList& cells, double weight, int level) {
    const WeightCase weightCase = weightCaseOf(weight);
    const bool rangeCharged =
        weightCase == WeightCase::TwentyToThirty || weightCase == WeightCase::ThirtyToFifty;
    Quote quote;
    quote.firstPrice = priceWithIncrement(cells, layout::kFirstWeight, level, 0);
    quote.extraPrice = priceWithIncrement(cells, layout::kExtraWeight, level, 1);
    quote.rangeFee = weightCase == WeightCase::ThirtyToFifty
                         ? priceWithIncrement(cells, layout::kFee30To50, level, 3)
                         : priceWithIncrement(cells, layout::kFee20To30, level, 2);
    // The level's other-fee increment applies only to the heavy parcels.
    quote.otherFee = rangeCharged
                         ? priceWithIncrement(cells, layout::kOtherFee, level, 4)
                         : numbers::numberText(numbers::toNumber(cells.value(layout::kOtherFee)));

    double fee = numbers::toNumber(quote.firstPrice) + numbers::toNumber(quote.otherFee);
    // The first-weight price pays for the whole first kilogram; every further
    // kilogram, and part of one, costs the additional-weight price.
    if (weightCase != WeightCase::UpToOne)
        fee += numbers::toNumber(quote.extraPrice) * (weight - 1);
    if (rangeCharged)
        fee += numbers::toNumber(quote.rangeFee) * weight;
    quote.fee = numbers::numberText(fee);
    return quote;
}

} // namespace fee
