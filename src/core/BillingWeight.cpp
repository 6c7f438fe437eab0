#include "core/BillingWeight.h"

#include "core/NumberText.h"
#include "core/Texts.h"
#include "core/WeightText.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace fee {

std::optional<double> readVolume(const QString& text) {
    static const QRegularExpression unit(QStringLiteral("\\s*(立方米|方|m3|m³)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString number = asciiForms(text).trimmed();
    if (number.isEmpty())
        return 0.0;
    number.remove(unit);
    const std::optional<double> value = numbers::parseNumber(number);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

namespace {

// Steps of the volumetric weight per KG: it is charged in whole 0.01 KG.
constexpr double kVolumeStepsPerKg = 100;

// The weight rounded up to a whole number of steps, `perKg` of them to the KG. A weight
// within the tolerance of a step is that step: 1.0000000001 stays 1.
double roundUp(double weight, double perKg) {
    return std::isfinite(weight) ? std::ceil(weight * perKg - numbers::kTolerance) / perKg : weight;
}

} // namespace

double chargedWeight(double kilograms, double cubicMetres, const BillingWeight& billing) {
    double weight = kilograms;
    if (billing.volumeDivisor > 0)
        weight = std::max(
            weight, roundUp(cubicMetres * 1'000'000 / billing.volumeDivisor, kVolumeStepsPerKg));
    if (billing.roundingStep > 0)
        weight = roundUp(weight, 1 / billing.roundingStep);
    return weight;
}

QString roundingText(double roundingStep) {
    return roundingStep > 0 ? texts::kRoundToStep.arg(numbers::numberText(roundingStep))
                            : texts::kNoRounding;
}

QString volumeText(int volumeDivisor) {
    return volumeDivisor > 0 ? texts::kVolumetricWeight.arg(volumeDivisor)
                             : texts::kNoVolumetricWeight;
}

} // namespace fee
