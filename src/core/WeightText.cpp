#include "core/WeightText.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace fee {

namespace {

// Full-width forms, as a Chinese input method types them, in their ASCII form.
QString asciiForms(const QString& typed) {
    constexpr char16_t kFirstFullWidth = u'！';
    constexpr char16_t kLastFullWidth = u'～';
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

QString withoutUnit(const QString& text, const QRegularExpression& unit) {
    QString number = text;
    number.remove(unit);
    return number;
}

// A typed number with an optional unit after it, read as readWeight describes.
std::optional<Weight> readAmount(const QString& typed, const QRegularExpression& unit) {
    const QString number = withoutUnit(asciiForms(typed).trimmed(), unit).trimmed();
    if (number.isEmpty())
        return Weight{0.0, number};
    static const QRegularExpression decimal(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!decimal.match(number).hasMatch())
        return std::nullopt;
    const std::string digits = number.toStdString();
    const char* first = digits.data() + (digits.front() == '+' ? 1 : 0);
    double value = 0;
    const auto [end, error] = std::from_chars(first, digits.data() + digits.size(), value);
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
    return Weight{value, number};
}

} // namespace

std::optional<Weight> readWeight(const QString& typed) {
    static const QRegularExpression unit(QStringLiteral("\\s*(kg|公斤|千克)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return readAmount(typed, unit);
}

std::optional<QString> readPrice(const QString& typed) {
    static const QRegularExpression unit(QStringLiteral("\\s*元$"));
    const std::optional<Weight> amount = readAmount(typed, unit);
    if (!amount || !std::isfinite(amount->kilograms))
        return std::nullopt;
    return amount->text;
}

} // namespace fee
