#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>

// How a stored field is shown: by the type its column declares, so that a table
// made by another program with number or date columns reads as a person expects.
namespace fieldtext {

// The display text of a field value of the given type, trimmed: integers in decimal,
// truth values as "√" or "×", bytes as UTF-8 text, real numbers by numberDisplayText,
// dates and times by dateDisplayText, anything else as its text. A null value is empty.
QString displayText(QMetaType::Type type, const QVariant& value);

// A number shown from its text: trailing zeros of a fraction dropped ("1.50" gives
// "1.5"), a value without fraction in its shortest form ("3.00" gives "3").
QString numberDisplayText(const QString& text);

// A date as yyyy-MM-dd, or only its time as HH:mm:ss when it falls on 1899-12-30 or
// 1900-01-01, the days that stand for "no date" in a time of day.
QString dateDisplayText(const QDateTime& value);

} // namespace fieldtext
