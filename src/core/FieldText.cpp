/*
 * Turns a database field value into the text a person reads, choosing the rendering by the
 * column's declared type: displayText drops nulls, untrimmedText dispatches by type, and real
 * numbers and dates go through numberDisplayText and dateDisplayText, which callers may also use
 * alone.
 */
#include "core/FieldText.h"

#include "core/NumberText.h"

#include <cmath>

namespace fieldtext {

namespace {

// The text of a real number as the database reports it: a text when the driver keeps
// the precision, else the number itself.
QString realText(const QVariant& value) {
    // A string value keeps its digits as the driver wrote them, so numberDisplayText can keep the
    // fraction's own text.
    return value.metaType().id() == QMetaType::QString ? value.toString()
                                                       : numbers::numberText(value.toDouble());
}

QString untrimmedText(QMetaType::Type type, const QVariant& value) {
    switch (type) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        // Signed types widen to long long and unsigned ones to unsigned long long, so no value of
        // any listed width is cut.
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return QString::number(value.toULongLong());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("√") : QStringLiteral("×");
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    case QMetaType::Double:
    case QMetaType::Float:
        return numberDisplayText(realText(value));
    case QMetaType::QDate:
        return dateDisplayText(QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QTime:
        // A time alone is placed on 1899-12-30, the day dateDisplayText shows as HH:mm:ss only.
        return dateDisplayText(QDateTime(QDate(1899, 12, 30), value.toTime()));
    case QMetaType::QDateTime:
        return dateDisplayText(value.toDateTime());
    default:
        return value.toString();
    }
}

} // namespace

QString displayText(QMetaType::Type type, const QVariant& value) {
    if (value.isNull())
        return {};
    return untrimmedText(type, value).trimmed();
}

QString numberDisplayText(const QString& text) {
    const double value = numbers::toNumber(text);
    // True only for a positive value with a fraction beyond the tolerance: "2.50" keeps its own
    // text as "2.5", while "3.00" and negative values go to numberText.
    if (std::trunc(value) - value < -numbers::kTolerance) {
        QString kept = text;
        while (kept.endsWith(QLatin1Char('0')))
            kept.chop(1);
        return kept;
    }
    return numbers::numberText(value);
}

QString dateDisplayText(const QDateTime& value) {
    const QDate date = value.date();
    if (date == QDate(1899, 12, 30) || date == QDate(1900, 1, 1))
        return value.time().toString(QStringLiteral("HH:mm:ss"));
    return QString::number(date.year()) + date.toString(QStringLiteral("-MM-dd"));
}

} // namespace fieldtext
