#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

class Connection;
class ReportList;

// Fills a report list from a query, each field turned into display text by its type.
namespace listing {

// Replaces the rows of `list` by the records of SELECT fields FROM table: cell j of a
// row is the display text of field j. With a key field, the key is selected after the
// fields and read as an integer into the row's item value; it is not shown. The
// caller sets up the columns. False, and the list left without rows, when the
// statement cannot be run.
bool listQuery(ReportList& list, const Connection& connection, const QString& table,
               const QStringList& fields, const QString& keyField = {});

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

} // namespace listing
