#include "core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace numbers {

namespace {

// A plain decimal text of ASCII characters (the usual template value), read without
// the locale machinery of QString::toDouble(), which costs several times more.
std::optional<double> plainNumber(QStringView text) {
    char buffer[32];
    if (text.size() >= qsizetype(sizeof buffer))
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() >= 0x80)
            return std::nullopt;
        buffer[i] = char(text[i].unicode());
    }
    double value = 0;
    const auto [end, error] = std::from_chars(buffer, buffer + text.size(), value);
    if (error != std::errc() || end != buffer + text.size())
        return std::nullopt;
    return value;
}

// The text of a whole number of cents (every fee and most prices) without the
// general formatting, which costs several times more: 730 gives 7.3.
QString centsText(long long cents) {
    const bool negative = cents < 0;
    const unsigned long long magnitude = negative ? 0 - static_cast<unsigned long long>(cents)
                                                  : static_cast<unsigned long long>(cents);
    char buffer[32];
    char* end = buffer;
    if (negative)
        *end++ = '-';
    end = std::to_chars(end, buffer + sizeof buffer, magnitude / 100).ptr;
    const unsigned fraction = unsigned(magnitude % 100);
    if (fraction != 0) {
        *end++ = '.';
        *end++ = char('0' + fraction / 10);
        if (fraction % 10 != 0)
            *end++ = char('0' + fraction % 10);
    }
    return QString::fromLatin1(buffer, end - buffer);
}

} // namespace

std::optional<double> parseNumber(QStringView text) {
    const QStringView trimmed = text.trimmed();
    std::optional<double> value = plainNumber(trimmed);
    if (!value) {
        bool ok = false;
        value = trimmed.toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    return value;
}

double toNumber(const QString& text) {
    const std::optional<double> value = parseNumber(text);
    return value && std::isfinite(*value) ? *value : 0.0;
}

QString numberText(double value) {
    if (!std::isfinite(value) || value == 0.0)
        return QStringLiteral("0");
    // A value that is the double nearest a whole number of cents of at most 15 digits
    // reads, at 15 significant digits, as exactly that decimal.
    constexpr double kCentsPerUnit = 100;
    constexpr double kLargestCents = 1e15;
    const double cents = std::nearbyint(value * kCentsPerUnit);
    if (std::fabs(cents) < kLargestCents && cents / kCentsPerUnit == value)
        return centsText(static_cast<long long>(cents));
    // 15 significant digits drop the noise of binary fractions (0.30000000000000004);
    // without an exponent that text (printf's %.15g) is already the shortest form.
    char buffer[32];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    const QString significant = error == std::errc() ? QString::fromLatin1(buffer, end - buffer)
                                                     : QString::number(value, 'g', 15);
    if (!significant.contains(QLatin1Char('e')))
        return significant;
    // Written out in full, a figure beyond these would take more digits than the 15
    // kept (1e-300 takes 300): it keeps its exponent.
    constexpr double kSmallestPlain = 1e-15;
    constexpr double kLargestPlain = 1e15;
    const double rounded = significant.toDouble();
    if (std::fabs(rounded) < kSmallestPlain || std::fabs(rounded) >= kLargestPlain)
        return significant;
    QString text = QString::number(
        rounded, 'f', std::max(0, 14 - int(std::floor(std::log10(std::fabs(rounded))))));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

double roundToCents(double value) {
    if (!std::isfinite(value))
        return value;
    // The cents read at 15 significant digits drop the binary noise first: 2.675 × 100
    // is 267.49999999999997, its decimal value 267.5.
    constexpr double kCentsPerYuan = 100;
    // Binary noise can only move a value across half a cent when it lies within that
    // noise of one; any other value rounds as it stands.
    constexpr double kNoise = 1e-9;
    const double plain = value * kCentsPerYuan;
    if (std::fabs(plain - std::floor(plain) - 0.5) > kNoise * std::max(1.0, std::fabs(plain)))
        return std::round(plain) / kCentsPerYuan;
    char buffer[32];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, plain, std::chars_format::general, 15);
    double cents = plain;
    if (error == std::errc())
        std::from_chars(buffer, end, cents);
    return std::round(cents) / kCentsPerYuan;
}

QString sumText(const QString& a, const QString& b) {
    return numberText(toNumber(a) + toNumber(b));
}

} // namespace numbers
