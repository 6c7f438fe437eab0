#pragma once

#include <QString>
#include <optional>

// Every template value is text. Arithmetic reads a text as a number (a text that
// holds no number counts as 0) and writes results back in their shortest form.
namespace numbers {

// Tolerance of every comparison of real numbers.
inline constexpr double kTolerance = 0.0000001;

// The number a text holds, or 0 when it holds none.
double toNumber(const QString& text);
// The number a whole text (blanks around it allowed) holds, or nothing.
std::optional<double> parseNumber(QStringView text);

// Shortest decimal text without trailing zeros and without binary noise, at most
// 15 significant digits: 8.5, 10, 0.1 + 0.2 gives 0.3. A figure below 1e-15 or from
// 1e15 on keeps its exponent (1e-320, 1.5e+20) rather than hundreds of zeros.
QString numberText(double value);

// An amount of money rounded half up to 0.01 元 on its decimal value: 2.675 gives
// 2.68 (binary 2.675 lies below it), 16 stays 16, -2.675 gives -2.68.
double roundToCents(double value);

// The sum of two amounts held as texts, as text: a base price plus its increment.
QString sumText(const QString& a, const QString& b);

// a <= b within the tolerance.
inline bool atMost(double a, double b) {
    return a - b <= kTolerance;
}

} // namespace numbers
