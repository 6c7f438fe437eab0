/*
 * Turns typed weights and prices into numbers. asciiForms first folds full-width characters and
 * the ideographic space to ASCII. A unit pattern is then stripped from the end, and readDecimal
 * checks what is left against a decimal pattern before converting it with std::from_chars.
 * readWeight keeps the infinity that readDecimal gives for an overflowing number. typedNumber,
 * shared by readTypedPrice, checkedTypedPrice and readPrice, rejects any value that is not finite.
 */
#include "core/WeightText.h"

#include "core/NumberText.h"
#include "core/StorageError.h"
#include "core/Texts.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace fee {

QString asciiForms(const QString& typed) {
    constexpr char16_t kFirstFullWidth = u'！';
    constexpr char16_t kLastFullWidth = u'～';
    // The full-width block U+FF01..U+FF5E lines up one-to-one with '!'..'~', so one subtraction
    // maps it: '５' (U+FF15) minus 0xFEE0 gives '5' (U+0035).
    constexpr char16_t kFullWidthOffset = u'！' - u'!';
    QString text = typed;
    for (QChar& c : text) {
        const char16_t code = c.unicode();
        if (code >= kFirstFullWidth && code <= kLastFullWidth)
            c = QChar(char16_t(code - kFullWidthOffset));
        else if (code == u'\u3000')
            c = QLatin1Char(' ');
    }
    return text;
}

namespace {

QString withoutUnit(const QString& text, const QRegularExpression& unit) {
    QString number = text;
    number.remove(unit);
    return number;
}

// The decimal number of a text without its unit (not empty), or nothing.
std::optional<double> readDecimal(const QString& number) {
    static const QRegularExpression decimal(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!decimal.match(number).hasMatch())
        return std::nullopt;
    const std::string digits = number.toStdString();
    // std::from_chars accepts a leading '-' but not a '+', so a '+' that the pattern allowed is
    // skipped here.
    const char* first = digits.data() + (digits.front() == '+' ? 1 : 0);
    double value = 0;
    const auto [end, error] = std::from_chars(first, digits.data() + digits.size(), value);
    // Out-of-range numbers are sorted by form: "1e999" has no "e-" and no leading fraction, so it
    // becomes infinity; "1e-999" and "0.1e-400" become 0. The sign is applied afterwards.
    if (error == std::errc::result_out_of_range) {
        // Too large a number is above every weight limit; too small a one is nothing.
        const QString magnitudeText = number.mid(number.front().isDigit() ? 0 : 1);
        const bool large = !number.contains(QLatin1String("e-"), Qt::CaseInsensitive) &&
                           !magnitudeText.startsWith(QLatin1String("0.")) &&
                           !magnitudeText.startsWith(QLatin1Char('.'));
        const double magnitude = large ? std::numeric_limits<double>::infinity() : 0.0;
        value = digits.front() == '-' ? -magnitude : magnitude;
    } else if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<Weight> readWeight(const QString& typed) {
    static const QRegularExpression unit(QStringLiteral("\\s*(kg|公斤|千克)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Folding comes before the unit is removed, so "５ＫＧ" becomes "5KG" and its unit matches
    // case-insensitively, and an ideographic space becomes an ASCII blank that trimmed() can
    // remove.
    const QString number = withoutUnit(asciiForms(typed).trimmed(), unit).trimmed();
    // An empty box, or a unit alone such as "kg", reads as weight 0 with empty text rather than
    // failing.
    if (number.isEmpty())
        return Weight{0.0, number};
    const std::optional<double> value = readDecimal(number);
    if (!value)
        return std::nullopt;
    return Weight{*value, number};
}

namespace {

// A typed price without its unit: the number as read, in ASCII digits, and its
// value; an empty number for an empty box. Nothing when it is no finite number.
std::optional<std::pair<QString, double>> typedNumber(const QString& typed) {
    static const QRegularExpression unit(QStringLiteral("\\s*元$"));
    const QString number = withoutUnit(asciiForms(typed).trimmed(), unit).trimmed();
    if (number.isEmpty())
        return std::pair(number, 0.0);
    const std::optional<double> value = readDecimal(number);
    // Unlike readWeight, an overflowing number such as "1e999" is refused here, because
    // readDecimal turned it into infinity.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return std::pair(number, *value);
}

} // namespace

std::optional<QString> readTypedPrice(const QString& typed) {
    const auto number = typedNumber(typed);
    // An empty string is a valid result and stands for an empty box; only text that is not a
    // number gives nothing.
    return number ? std::optional(number->first) : std::nullopt;
}

QString checkedTypedPrice(const QString& columnName, const QString& typed) {
    const std::optional<QString> price = readTypedPrice(typed);
    if (!price)
        throw StorageError(texts::kPriceNotANumber.arg(columnName, typed));
    return *price;
}

std::optional<double> readPrice(const QString& text) {
    // The usual plain number is read without the full-width and unit handling.
    if (const std::optional<double> plain = numbers::parseNumber(text))
        return std::isfinite(*plain) ? plain : std::nullopt;
    const auto number = typedNumber(text);
    // An empty box counts as no price here, although readTypedPrice accepts it as empty text.
    if (!number || number->first.isEmpty())
        return std::nullopt;
    return number->second;
}

} // namespace fee
