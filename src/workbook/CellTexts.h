#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QTime>

// The texts the readers give for cell values that are not plain text: numbers in
// their shortest form, dates as yyyy-MM-dd, times as HH:mm:ss, elapsed times as the
// spreadsheet shows them (255:10:10), booleans as TRUE and FALSE.
namespace workbook {

// A date with its time of day: yyyy-MM-dd at midnight, HH:mm:ss for a null date,
// else both joined by a blank.
QString dateTimeText(const QDate& date, const QTime& time);

// How a number format shows a number.
struct NumberShape {
    enum Kind : quint8 { Plain, DateTime, Elapsed };
    // The units of an elapsed time.
    enum Unit : quint8 { Hours, Minutes, Seconds };

    Kind kind = Plain;
    // For an elapsed time: the unit in brackets, counted without bound, and the
    // smallest unit shown ([h]:mm:ss: hours to seconds).
    Unit largest = Hours;
    Unit smallest = Seconds;
    // The digits the largest unit takes at least: 2 for [hh].
    quint8 digits = 1;

    quint32 key() const {
        return quint32(kind) << 24 | quint32(largest) << 16 | quint32(smallest) << 8 | digits;
    }
};

// The shape of an Excel number format: one of the built-in date, time or elapsed
// formats, or a format code that uses a day, month, year, hour, minute or second
// outside quoted text, escapes and [colour] sections. A bracketed hour, minute or
// second ([h]:mm:ss) makes an elapsed time.
NumberShape numberShape(int formatId, QStringView code);

// An ISO 8601 date, with or without its time (2024-03-05, 2024-03-05T13:45:00), as
// dateTimeText() writes it; a text that is no such date stays as it is.
QString isoDateText(QStringView value);

QString booleanText(bool value);

// The error values a formula can give, by their code in .xls files.
struct ErrorValue {
    quint8 code;
    const char16_t* text;
};
inline constexpr ErrorValue kErrorValues[] = {
    {0x00, u"#NULL!"}, {0x07, u"#DIV/0!"}, {0x0F, u"#VALUE!"}, {0x17, u"#REF!"},
    {0x1D, u"#NAME?"}, {0x24, u"#NUM!"},   {0x2A, u"#N/A"},
};
bool isErrorText(QStringView text);

// The text with every UTF-16 surrogate that has no partner replaced by U+FFFD:
// such a text cannot be written as UTF-8, and other programs could not read it.
QString withoutLoneSurrogates(QString text);

// The texts of the number cells of one workbook: a number shown as a date and time
// or an elapsed time where its cell format shows one (days since the 1900 or the
// 1904 origin), else in its shortest form. Price lists repeat the same few amounts
// thousands of times: each distinct text is made once and then shared.
class NumberTexts {
public:
    explicit NumberTexts(bool dates1904)
        : dates1904(dates1904) {}

    QString text(double value, NumberShape shape);

private:
    // Beyond this many distinct numbers, texts are made anew each time.
    static constexpr qsizetype kMaxShared = 65536;

    bool dates1904;
    QHash<std::pair<double, quint32>, QString> made;
};

} // namespace workbook
