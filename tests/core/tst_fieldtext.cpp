/*
 * Checks fieldtext::displayText, which turns a value read from a table field into the text shown
 * for it. The form is chosen by the field's declared type, not by the type the value holds.
 * Integers, reals and booleans may arrive as text or as other number types and are converted
 * first. Dates, times and date-times shown on a date-time field follow rules tested in the rows on
 * day 0, day 1 and day 2.
 */
#include "core/FieldText.h"

#include <QDateTime>
#include <QTest>

class FieldTextTest : public QObject {
    Q_OBJECT

private slots:
    void displayTextFollowsTheFieldType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << int(QMetaType::Int) << QVariant(-42) << QStringLiteral("-42");
        // Integers past 2^53 must print every digit, so they cannot go through a double, where
        // 9007199254740993 would become 9007199254740992.
        QTest::newRow("big integer")
            << int(QMetaType::LongLong) << QVariant(qlonglong(9007199254740993))
            << QStringLiteral("9007199254740993");
        QTest::newRow("unsigned big integer")
            << int(QMetaType::ULongLong) << QVariant(qulonglong(18446744073709551615u))
            << QStringLiteral("18446744073709551615");
        // Text in an integer field is trimmed and read as a number.
        QTest::newRow("integer read from text")
            << int(QMetaType::Int) << QVariant(QStringLiteral(" 7 ")) << QStringLiteral("7");
        // A boolean field shows √ or ×, and an integer 1 counts as true.
        QTest::newRow("true") << int(QMetaType::Bool) << QVariant(qlonglong(1))
                              << QStringLiteral("√");
        QTest::newRow("false") << int(QMetaType::Bool) << QVariant(false) << QStringLiteral("×");
        // Bytes are decoded as UTF-8 and trimmed.
        QTest::newRow("bytes") << int(QMetaType::QByteArray)
                               << QVariant(QStringLiteral(" 江苏 ").toUtf8())
                               << QStringLiteral("江苏");
        QTest::newRow("real with fraction")
            << int(QMetaType::Double) << QVariant(2.5) << QStringLiteral("2.5");
        // A whole real loses its fraction, so 3.0 shows as 3.
        QTest::newRow("real without fraction")
            << int(QMetaType::Double) << QVariant(3.0) << QStringLiteral("3");
        // A real stored as text is reformatted and loses trailing zeros, while a text field keeps
        // them (see text keeps zeros).
        QTest::newRow("real as text with zeros")
            << int(QMetaType::Double) << QVariant(QStringLiteral("1.50")) << QStringLiteral("1.5");
        QTest::newRow("real as text, integral")
            << int(QMetaType::Double) << QVariant(QStringLiteral("3.00")) << QStringLiteral("3");
        QTest::newRow("negative real as text")
            << int(QMetaType::Double) << QVariant(QStringLiteral("-2.50"))
            << QStringLiteral("-2.5");
        QTest::newRow("date") << int(QMetaType::QDate) << QVariant(QDate(2015, 3, 7))
                              << QStringLiteral("2015-03-07");
        // A date-time shows only its date, dropping the time of day.
        QTest::newRow("date and time")
            << int(QMetaType::QDateTime) << QVariant(QDateTime(QDate(2015, 3, 7), QTime(9, 5)))
            << QStringLiteral("2015-03-07");
        QTest::newRow("time of day")
            << int(QMetaType::QTime) << QVariant(QTime(8, 5, 9)) << QStringLiteral("08:05:09");
        // A date-time on 1899-12-30 shows only its time, as does 1900-01-01 below. A date-time on
        // 1899-12-31 shows its date; these three rows fix that exact split.
        QTest::newRow("time on day 0") << int(QMetaType::QDateTime)
                                       << QVariant(QDateTime(QDate(1899, 12, 30), QTime(13, 0, 1)))
                                       << QStringLiteral("13:00:01");
        QTest::newRow("time on day 2")
            << int(QMetaType::QDateTime) << QVariant(QDateTime(QDate(1900, 1, 1), QTime(23, 59)))
            << QStringLiteral("23:59:00");
        QTest::newRow("day 1 is a date")
            << int(QMetaType::QDateTime) << QVariant(QDateTime(QDate(1899, 12, 31), QTime(12, 0)))
            << QStringLiteral("1899-12-31");
        QTest::newRow("text, trimmed")
            << int(QMetaType::QString) << QVariant(QStringLiteral("  南京 "))
            << QStringLiteral("南京");
        QTest::newRow("text keeps zeros")
            << int(QMetaType::QString) << QVariant(QStringLiteral("1.50"))
            << QStringLiteral("1.50");
        // A null value of the field's type shows as empty text, not as 0.
        QTest::newRow("null") << int(QMetaType::Int) << QVariant(QMetaType(QMetaType::Int))
                              << QString();
    }
    void displayTextFollowsTheFieldType() {
        QFETCH(int, type);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(fieldtext::displayText(QMetaType::Type(type), value), text);
    }
};

QTEST_GUILESS_MAIN(FieldTextTest)
#include "tst_fieldtext.moc"
