#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QTime>

// The texts the readers give for cell values that are not plain text: numbers in
// their shortest form, dates as yyyy-MM-dd, times as HH:mm:ss, booleans as TRUE
// and FALSE.
namespace workbook {

// A date with its time of day: yyyy-MM-dd at midnight, HH:mm:ss for a null date,
// else both joined by a blank.
QString dateTimeText(const QDate& date, const QTime& time);

// Whether an Excel number format shows a date or a time: one of the built-in date
// formats, or a format code that uses a day, month, year, hour or second outside
// quoted text, escapes and [colour] sections.
bool isDateFormat(int formatId, QStringView code);

// An ISO 8601 date, with or without its time (2024-03-05, 2024-03-05T13:45:00), as
// dateTimeText() writes it; a text that is no such date stays as it is.
QString isoDateText(QStringView value);

QString booleanText(bool value);

// The texts of the number cells of one workbook: a number shown as a date and time
// where its cell format shows one (days since the 1900 or the 1904 origin), else in
// its shortest form. Price lists repeat the same few amounts thousands of times:
// each distinct text is made once and then shared.
class NumberTexts {
public:
    explicit NumberTexts(bool dates1904)
        : dates1904(dates1904) {}

    QString text(double value, bool showsDate);

private:
    // Beyond this many distinct numbers, texts are made anew each time.
    static constexpr qsizetype kMaxShared = 65536;

    bool dates1904;
    QHash<std::pair<double, bool>, QString> made;
};

} // namespace workbook
