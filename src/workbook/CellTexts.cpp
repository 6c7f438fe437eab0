#include "workbook/CellTexts.h"

#include "core/NumberText.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <optional>

namespace workbook {

namespace {

// Serial days beyond year 9999 are no date any spreadsheet program shows; an
// elapsed time that long is no time anybody keeps in a price list.
constexpr double kLastSerialDay = 2958465;

QString dateText(double value, bool dates1904) {
    const double days = std::floor(value);
    const QTime time = QTime(0, 0).addSecs(int(std::lround((value - days) * 86400.0)) % 86400);
    // A time of day alone is stored as a fraction of the first day.
    if (days == 0 && time != QTime(0, 0))
        return dateTimeText({}, time);
    // The 1900 system counts a 29 February 1900 that never was: serial 1 is
    // 1900-01-01, and only from serial 61 (1900-03-01) on do the days run true.
    constexpr double kFirstTrueSerial = 61;
    const QDate origin = dates1904                 ? QDate(1904, 1, 1)
                         : days < kFirstTrueSerial ? QDate(1899, 12, 31)
                                                   : QDate(1899, 12, 30);
    return dateTimeText(origin.addDays(qint64(days)), time);
}

constexpr qint64 secondsOf(NumberShape::Unit unit) {
    return unit == NumberShape::Hours ? 3600 : unit == NumberShape::Minutes ? 60 : 1;
}

// An elapsed time as the spreadsheet programs show it: the value rounded to whole
// seconds, then cut to the smallest unit shown (123.45 days as [h] is 2962, not
// 2963); the largest unit counted without bound, the smaller ones two digits each
// (255:10:10). A value that rounds to no second shows no sign.
QString elapsedText(double value, const NumberShape& shape) {
    const qint64 seconds = std::llround(std::abs(value) * 86400.0);
    const qint64 total = seconds / secondsOf(shape.smallest);
    const qint64 perLargest = secondsOf(shape.largest) / secondsOf(shape.smallest);
    QString text = value < 0 && seconds != 0 ? QStringLiteral("-") : QString();
    text += QString::number(total / perLargest).rightJustified(shape.digits, u'0');
    for (int unit = shape.largest + 1; unit <= shape.smallest; ++unit) {
        const qint64 per = secondsOf(NumberShape::Unit(unit)) / secondsOf(shape.smallest);
        text += u':' + QString::number(total / per % 60).rightJustified(2, u'0');
    }
    return text;
}

QString numberCellText(double value, NumberShape shape, bool dates1904) {
    if (shape.kind == NumberShape::Plain || !std::isfinite(value) ||
        std::abs(value) > kLastSerialDay)
        return numbers::numberText(value);
    if (shape.kind == NumberShape::Elapsed)
        return elapsedText(value, shape);
    return value < 0 ? numbers::numberText(value) : dateText(value, dates1904);
}

// The unit a letter of a format code stands for in an elapsed time.
std::optional<NumberShape::Unit> timeUnit(char16_t letter) {
    switch (letter) {
    case u'h':
    case u'H':
        return NumberShape::Hours;
    case u'm':
    case u'M':
        return NumberShape::Minutes;
    case u's':
    case u'S':
        return NumberShape::Seconds;
    default:
        return std::nullopt;
    }
}

// A bracketed section that counts an elapsed time: [h], [hh], [mm], [ss].
std::optional<NumberShape::Unit> elapsedUnit(QStringView section) {
    if (section.isEmpty())
        return std::nullopt;
    const std::optional<NumberShape::Unit> unit = timeUnit(section.front().unicode());
    const bool same = std::all_of(section.begin(), section.end(), [&](QChar c) {
        return c.toLower() == section.front().toLower();
    });
    return same ? unit : std::nullopt;
}

} // namespace

QString dateTimeText(const QDate& date, const QTime& time) {
    const QString timeText = time.toString(QStringLiteral("HH:mm:ss"));
    if (date.isNull())
        return timeText;
    const QString dateText = date.toString(QStringLiteral("yyyy-MM-dd"));
    return time == QTime(0, 0) ? dateText : dateText + QLatin1Char(' ') + timeText;
}

NumberShape numberShape(int formatId, QStringView code) {
    constexpr int kElapsedHours = 46; // [h]:mm:ss
    if (formatId == kElapsedHours)
        return {NumberShape::Elapsed, NumberShape::Hours, NumberShape::Seconds, 1};
    if ((formatId >= 14 && formatId <= 22) || (formatId >= 27 && formatId <= 36) ||
        formatId == 45 || formatId == 47 || (formatId >= 50 && formatId <= 58))
        return {NumberShape::DateTime};
    NumberShape shape;
    bool dated = false;
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const char16_t c = code[i].unicode();
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i);
            const QStringView section = code.sliced(i + 1, (end < 0 ? code.size() : end) - i - 1);
            if (const std::optional<NumberShape::Unit> unit = elapsedUnit(section)) {
                shape = {NumberShape::Elapsed, *unit, *unit, quint8(section.size())};
            }
            i = end < 0 ? code.size() : end;
        } else if (QStringView(u"dDyY").contains(QChar(c))) {
            dated = true;
        } else if (const std::optional<NumberShape::Unit> unit = timeUnit(c)) {
            dated = true;
            if (shape.kind == NumberShape::Elapsed)
                shape.smallest = std::max(shape.smallest, *unit);
        }
    }
    if (shape.kind == NumberShape::Elapsed)
        return shape;
    return dated ? NumberShape{NumberShape::DateTime} : NumberShape{};
}

QString NumberTexts::text(double value, NumberShape shape) {
    const std::pair key{value, shape.key()};
    const auto found = made.constFind(key);
    if (found != made.cend())
        return *found;
    QString text = numberCellText(value, shape, dates1904);
    if (made.size() < kMaxShared)
        made.insert(key, text);
    return text;
}

QString isoDateText(QStringView value) {
    const QString text = value.toString();
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (moment.isValid())
        return dateTimeText(moment.date(), moment.time());
    const QDate date = QDate::fromString(text, Qt::ISODate);
    return date.isValid() ? dateTimeText(date, QTime(0, 0)) : text;
}

QString booleanText(bool value) {
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

bool isErrorText(QStringView text) {
    return std::any_of(std::begin(kErrorValues), std::end(kErrorValues),
                       [&](const ErrorValue& error) { return text == QStringView(error.text); });
}

QString withoutLoneSurrogates(QString text) {
    const auto isSurrogate = [](QChar c) { return c.isSurrogate(); };
    if (std::none_of(text.cbegin(), text.cend(), isSurrogate))
        return text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair)
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace workbook
