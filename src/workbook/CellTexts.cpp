#include "workbook/CellTexts.h"

#include "core/NumberText.h"

#include <QDateTime>
#include <cmath>

namespace workbook {

namespace {

QString numberCellText(double value, bool showsDate, bool dates1904) {
    // Serial days beyond year 9999 are no date any spreadsheet program shows.
    constexpr double kLastSerialDay = 2958465;
    if (!showsDate || !std::isfinite(value) || value < 0 || value > kLastSerialDay)
        return numbers::numberText(value);
    const double days = std::floor(value);
    const QTime time = QTime(0, 0).addSecs(int(std::lround((value - days) * 86400.0)) % 86400);
    // A time of day alone is stored as a fraction of the first day.
    if (days == 0 && time != QTime(0, 0))
        return dateTimeText({}, time);
    const QDate origin = dates1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    return dateTimeText(origin.addDays(qint64(days)), time);
}

} // namespace

QString dateTimeText(const QDate& date, const QTime& time) {
    const QString timeText = time.toString(QStringLiteral("HH:mm:ss"));
    if (date.isNull())
        return timeText;
    const QString dateText = date.toString(QStringLiteral("yyyy-MM-dd"));
    return time == QTime(0, 0) ? dateText : dateText + QLatin1Char(' ') + timeText;
}

bool isDateFormat(int formatId, QStringView code) {
    if ((formatId >= 14 && formatId <= 22) || (formatId >= 27 && formatId <= 36) ||
        (formatId >= 45 && formatId <= 47) || (formatId >= 50 && formatId <= 58))
        return true;
    bool quoted = false;
    bool bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const char16_t c = code[i].unicode();
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'\\' || c == u'_' || c == u'*')
            ++i;
        else if (c == u'[')
            bracket = true;
        else if (c == u']')
            bracket = false;
        else if (!bracket && QStringView(u"dDmMyYhHsS").contains(QChar(c)))
            return true;
    }
    return false;
}

QString NumberTexts::text(double value, bool showsDate) {
    const std::pair key{value, showsDate};
    const auto found = made.constFind(key);
    if (found != made.cend())
        return *found;
    QString text = numberCellText(value, showsDate, dates1904);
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

} // namespace workbook
