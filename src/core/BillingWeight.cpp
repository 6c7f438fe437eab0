#include "core/BillingWeight.h"

#include "core/NumberText.h"

#include <algorithm>
#include <cmath>

namespace fee {

double readVolume(const QString& text) {
    return numbers::toNumber(text);
}

double chargedWeight(double kilograms, double cubicMetres, const BillingWeight& billing) {
    double weight = kilograms;
    if (billing.volumeDivisor > 0)
        weight = std::max(weight, cubicMetres * 1'000'000 / billing.volumeDivisor);
    // A weight within the tolerance of a step is that step: 1.0000000001 stays 1.
    if (billing.roundingStep > 0 && std::isfinite(weight))
        weight =
            std::ceil(weight / billing.roundingStep - numbers::kTolerance) * billing.roundingStep;
    return weight;
}

} // namespace fee
