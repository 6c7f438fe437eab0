/*
 * Tests listing::displayText and listing::listQuery. displayText turns a field value into the text
 * shown for the field's declared type. listQuery reads a whole table into a ReportList whose
 * columns are already set. It replaces the list's rows with one row per record in the given field
 * order, changes nothing stored, and sets each row's item value from the ID field when one is
 * passed. A table that cannot be read makes it return false, with the old rows removed all the
 * same.
 */
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/QueryListing.h"
#include "db/TemplateLayout.h"
#include "ui/ReportList.h"

#include <QDateTime>
#include <QTest>

namespace {

// The tests set up the columns beforehand because listQuery adds rows only; the width of 50 has no
// effect on the results.
void addColumns(ReportList& list, const QStringList& titles) {
    for (const QString& title : titles)
        list.appendColumn(title, 50);
}

} // namespace

class QueryListingTest : public QObject {
    Q_OBJECT

private slots:
    void displayTextFollowsTheFieldType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << int(QMetaType::Int) << QVariant(-42) << QStringLiteral("-42");
        // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the integer must be printed
        // without passing through a floating-point value.
        QTest::newRow("big integer")
            << int(QMetaType::LongLong) << QVariant(qlonglong(9007199254740993))
            << QStringLiteral("9007199254740993");
        // This is the largest unsigned 64-bit value, which a signed conversion would turn
        // negative.
        QTest::newRow("unsigned big integer")
            << int(QMetaType::ULongLong) << QVariant(qulonglong(18446744073709551615u))
            << QStringLiteral("18446744073709551615");
        // For an Int field, the text " 7 " is read as the number 7 with its blanks dropped.
        QTest::newRow("integer read from text")
            << int(QMetaType::Int) << QVariant(QStringLiteral(" 7 ")) << QStringLiteral("7");
        // Boolean fields show "√" for true and "×" for false, and the integer 1 counts as true.
        QTest::newRow("true") << int(QMetaType::Bool) << QVariant(qlonglong(1))
                              << QStringLiteral("√");
        QTest::newRow("false") << int(QMetaType::Bool) << QVariant(false) << QStringLiteral("×");
        // Byte values are read as UTF-8 text and trimmed.
        QTest::newRow("bytes") << int(QMetaType::QByteArray)
                               << QVariant(QStringLiteral(" 江苏 ").toUtf8())
                               << QStringLiteral("江苏");
        // Real fields print in their shortest form: 2.5 stays "2.5" and 3.0 becomes "3".
        QTest::newRow("real with fraction")
            << int(QMetaType::Double) << QVariant(2.5) << QStringLiteral("2.5");
        QTest::newRow("real without fraction")
            << int(QMetaType::Double) << QVariant(3.0) << QStringLiteral("3");
        // A Double field given as text is parsed first, so "1.50" shows as "1.5", "3.00" as "3"
        // and "-2.50" as "-2.5".
        QTest::newRow("real as text with zeros")
            << int(QMetaType::Double) << QVariant(QStringLiteral("1.50")) << QStringLiteral("1.5");
        QTest::newRow("real as text, integral")
            << int(QMetaType::Double) << QVariant(QStringLiteral("3.00")) << QStringLiteral("3");
        QTest::newRow("negative real as text")
            << int(QMetaType::Double) << QVariant(QStringLiteral("-2.50"))
            << QStringLiteral("-2.5");
        // Dates show as yyyy-MM-dd, and a date with a time of day shows only its date.
        QTest::newRow("date") << int(QMetaType::QDate) << QVariant(QDate(2015, 3, 7))
                              << QStringLiteral("2015-03-07");
        QTest::newRow("date and time")
            << int(QMetaType::QDateTime) << QVariant(QDateTime(QDate(2015, 3, 7), QTime(9, 5)))
            << QStringLiteral("2015-03-07");
        QTest::newRow("time of day")
            << int(QMetaType::QTime) << QVariant(QTime(8, 5, 9)) << QStringLiteral("08:05:09");
        // Counting 1899-12-30 as day 0, as the row names do, a date-time on day 0 or day 2 shows
        // only its time of day, while one on day 1 shows as a date.
        QTest::newRow("time on day 0") << int(QMetaType::QDateTime)
                                       << QVariant(QDateTime(QDate(1899, 12, 30), QTime(13, 0, 1)))
                                       << QStringLiteral("13:00:01");
        QTest::newRow("time on day 2")
            << int(QMetaType::QDateTime) << QVariant(QDateTime(QDate(1900, 1, 1), QTime(23, 59)))
            << QStringLiteral("23:59:00");
        QTest::newRow("day 1 is a date")
            << int(QMetaType::QDateTime) << QVariant(QDateTime(QDate(1899, 12, 31), QTime(12, 0)))
            << QStringLiteral("1899-12-31");
        // String fields are trimmed but never reformatted, so "1.50" keeps its trailing zero.
        QTest::newRow("text, trimmed")
            << int(QMetaType::QString) << QVariant(QStringLiteral("  南京 "))
            << QStringLiteral("南京");
        QTest::newRow("text keeps zeros")
            << int(QMetaType::QString) << QVariant(QStringLiteral("1.50"))
            << QStringLiteral("1.50");
        // A null Int value gives a null string rather than "0".
        QTest::newRow("null") << int(QMetaType::Int) << QVariant(QMetaType(QMetaType::Int))
                              << QString();
    }
    void displayTextFollowsTheFieldType() {
        QFETCH(int, type);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(listing::displayText(QMetaType::Type(type), value), text);
    }

    void listsEveryRowWithItsIdAsItemValue() {
        TestDatabase db;
        db.createTemplate(QStringLiteral("汇通快递"),
                          {templateRow(QStringLiteral("7"), QStringLiteral(" 南京 "),
                                       QStringLiteral("8"), QStringLiteral("1.50")),
                           templateRow(QStringLiteral("x"), QStringLiteral("上海"),
                                       QStringLiteral("9"), QStringLiteral("2"))});
        ReportList list;
        addColumns(list, layout::columnNames());
        list.appendRow({QStringLiteral("old row")});
        const Connection connection(db.path());
        // kIdColumn names the field whose value becomes each row's item value.
        QVERIFY(listing::listQuery(list, connection, QStringLiteral("汇通快递"),
                                   layout::columnNames(), layout::kIdColumn));
        // The "old row" added before the call is gone, leaving the two table rows only.
        QCOMPARE(list.rowCount(), 2);
        QCOMPARE(list.columnCount(), layout::kColumnCount);
        QCOMPARE(list.rowCells(0).size(), layout::kColumnCount);
        QCOMPARE(list.cell(0, layout::kId), QStringLiteral("7"));
        // The ID "7" gives item value 7, and the non-numeric ID "x" gives item value 0.
        QCOMPARE(list.itemValue(0), 7);
        QCOMPARE(list.cell(0, layout::kRegion), QStringLiteral("南京"));
        // The extra weight column holds text, so "1.50" keeps its zero.
        QCOMPARE(list.cell(0, layout::kExtraWeight), QStringLiteral("1.50"));
        QCOMPARE(list.cell(1, layout::kId), QStringLiteral("x"));
        QCOMPARE(list.itemValue(1), 0);
        // The stored region still holds its blanks; trimming happens only in the shown text.
        QCOMPARE(db.rows(QStringLiteral("汇通快递"))[0][layout::kRegion], QStringLiteral(" 南京 "));
    }

    void typedColumnsShowByTheirType() {
        TestDatabase db;
        // The declared column types pick how each value is shown: integer, real, boolean, blob as
        // UTF-8 text, and trimmed text.
        db.exec(QStringLiteral("CREATE TABLE t (n INTEGER, r REAL, b BOOLEAN, y BLOB, s TEXT)"));
        db.exec(QStringLiteral("INSERT INTO t VALUES (7, 2.50, 1, x'616263', ' a ')"));
        db.exec(QStringLiteral("INSERT INTO t VALUES (-3, 4.0, 0, NULL, '1.50')"));
        const QStringList fields{QStringLiteral("n"), QStringLiteral("r"), QStringLiteral("b"),
                                 QStringLiteral("y"), QStringLiteral("s")};
        ReportList list;
        addColumns(list, fields);
        QVERIFY(listing::listQuery(list, Connection(db.path()), QStringLiteral("t"), fields));
        QCOMPARE(list.rowCells(0),
                 (QStringList{QStringLiteral("7"), QStringLiteral("2.5"), QStringLiteral("√"),
                              QStringLiteral("abc"), QStringLiteral("a")}));
        // In the second row, REAL 4.0 shows as "4", 0 shows as "×", the NULL blob gives a null
        // string and the TEXT '1.50' keeps its zeros.
        QCOMPARE(list.rowCells(1),
                 (QStringList{QStringLiteral("-3"), QStringLiteral("4"), QStringLiteral("×"),
                              QString(), QStringLiteral("1.50")}));
    }

    void emptyTableGivesNoRows() {
        TestDatabase db;
        db.createTemplate(QStringLiteral("汇通快递"));
        ReportList list;
        addColumns(list, layout::columnNames());
        QVERIFY(listing::listQuery(list, Connection(db.path()), QStringLiteral("汇通快递"),
                                   layout::columnNames(), layout::kIdColumn));
        // A table with no rows still counts as success.
        QCOMPARE(list.rowCount(), 0);
    }

    void missingTableLeavesNoRows() {
        TestDatabase db;
        db.createTemplate(QStringLiteral("汇通快递"),
                          {templateRow(QStringLiteral("1"), QStringLiteral("南京"),
                                       QStringLiteral("8"), QStringLiteral("2"))});
        ReportList list;
        addColumns(list, layout::columnNames());
        list.appendRow({QStringLiteral("old row")});
        // Asking for a table that does not exist returns false, and the old row is removed anyway,
        // so no stale rows stay in the list.
        QVERIFY(!listing::listQuery(list, Connection(db.path()), QStringLiteral("圆通快递"),
                                    layout::columnNames(), layout::kIdColumn));
        QCOMPARE(list.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(QueryListingTest)
#include "tst_querylisting.moc"
