#pragma once

#include <QString>
#include <optional>

// How the weight a parcel is charged for follows from its weight and volume. A
// courier may round the weight up to a step and charge a bulky parcel by its
// volume; both are off by default, and then the weight charged is the weight.
namespace fee {

struct BillingWeight {
    double roundingStep = 0; // 0: no rounding; else up to a multiple of 0.5 or 1 KG
    int volumeDivisor = 0;   // 0: no volumetric weight; else 6000 or 8000
    bool operator==(const BillingWeight&) const = default;
};

// The rounding steps and volume divisors a seller can choose, "off" first.
inline constexpr double kRoundingSteps[] = {0, 0.5, 1};
inline constexpr int kVolumeDivisors[] = {0, 6000, 8000};

// The volume of a parcel in cubic metres, as typed or read from a sheet, read as the
// weight box reads a weight (full-width digits, blanks around, a unit 立方米, 方 or m3
// after it): 0 for an empty text, nothing when the text is no number.
std::optional<double> readVolume(const QString& text);

// The weight charged, in KG: the larger of the weight and, with a divisor, the
// volumetric weight (cubic metres × 1,000,000 ÷ divisor, rounded up to 0.01 KG),
// rounded up to the step.
double chargedWeight(double kilograms, double cubicMetres, const BillingWeight& billing);

// The seller's words for a choice of the billing weight, as the 设置 menu shows them.
QString roundingText(double roundingStep);
QString volumeText(int volumeDivisor);

} // namespace fee
