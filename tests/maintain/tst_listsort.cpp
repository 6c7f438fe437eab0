/*
 * Checks the report-list sorting functions on lists built by fill, where the second column records
 * each row's starting position, so reading that column after a sort shows the order the sort
 * produced. A data-driven case passes sortReportList a direction, a case rule and a SortKind. The
 * other cases call sortOnHeaderClick twice over equal keys, check that item values and check marks
 * move with their rows, and check that a column index outside the list is refused and the list is
 * left as it was.
 */
#include "ui/ListSort.h"
#include "ui/ReportList.h"

#include <QTest>

namespace {

// Converts UTF-8 literals, so the Chinese keys reach the QString intact.
QStringList words(std::initializer_list<const char*> items) {
    QStringList result;
    for (const char* item : items)
        result << QString::fromUtf8(item);
    return result;
}

// A list of two columns: the sort key and the row's starting position.
void fill(ReportList& list, const QStringList& keys) {
    list.appendColumn(QStringLiteral("key"), 50);
    list.appendColumn(QStringLiteral("row"), 50);
    for (int row = 0; row < keys.size(); ++row)
        list.appendRow({keys[row], QString::number(row)});
}

QStringList column(const ReportList& list, int column) {
    QStringList cells;
    for (int row = 0; row < list.rowCount(); ++row)
        cells << list.cell(row, column);
    return cells;
}

} // namespace

class ListSortTest : public QObject {
    Q_OBJECT

private slots:
    // Each case gives the keys in list order and the starting positions in sorted order.
    void sortsLikeTheSelectionPasses_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("order");
        // In every direction and kind, equal keys come out in reverse list order. In the first
        // case b (row 0) and B (row 1) tie once case is folded, so the ascending result is a, B,
        // b, which reads as 2, 1, 0.
        const int text = int(SortKind::Text);
        QTest::newRow("case folded, equal keys reversed")
            << words({"b", "B", "a"}) << true << false << text << words({"2", "1", "0"});
        QTest::newRow("case sensitive: upper case first")
            << words({"b", "B", "a"}) << true << true << text << words({"1", "2", "0"});
        // Compared as text, 100 sorts before 12 and 12 before 9, which gives 2, 0, 1.
        QTest::newRow("numbers as text")
            << words({"12", "9", "100"}) << true << false << text << words({"2", "0", "1"});
        QTest::newRow("GBK order, not Unicode order")
            << words({"上海", "北京", "广州"}) << true << false << text << words({"1", "2", "0"});
        QTest::newRow("prefix first")
            << words({"江苏南京", "江苏", "A"}) << true << false << text << words({"2", "1", "0"});
        QTest::newRow("descending, equal keys reversed")
            << words({"a", "c", "A", "b"}) << false << false << text << words({"1", "3", "2", "0"});
        QTest::newRow("one row") << words({"x"}) << true << false << text << words({"0"});
        // Compared as numbers, abc sorts first. 9.0 and 9 tie and come out reversed, 9.0 (row 4)
        // before 9 (row 1), followed by 12 and 100.
        QTest::newRow("numbers") << words({"12", "9", "100", "abc", "9.0"}) << true << false
                                 << int(SortKind::Number) << words({"3", "4", "1", "0", "2"});
        QTest::newRow("numbers descending") << words({"2", "10", "2"}) << false << false
                                            << int(SortKind::Number) << words({"1", "2", "0"});
        // The time-only key 12:00:00 sorts before both dates. The two equal 2015-03-07 keys come
        // out reversed, row 3 before row 0.
        QTest::newRow("dates and times")
            << words({"2015-03-07", "12:00:00", "2014-12-31 23:59:59", "2015-03-07"}) << true
            << false << int(SortKind::DateTime) << words({"1", "2", "3", "0"});
    }
    void sortsLikeTheSelectionPasses() {
        QFETCH(QStringList, keys);
        QFETCH(bool, ascending);
        QFETCH(bool, caseSensitive);
        QFETCH(int, kind);
        QFETCH(QStringList, order);
        ReportList list;
        fill(list, keys);
        // Sorts on column 0, the key, with ascending, case sensitivity and kind passed by
        // position.
        QVERIFY(sortReportList(list, 0, {ascending, caseSensitive, SortKind(kind)}));
        QCOMPARE(column(list, 1), order);
    }

    // The first click gives 北京, 南京 (row 2), 南京 (row 0), 上海. A second click on the same column
    // keeps that order, except that the two equal keys swap back.
    void secondSortSwapsEqualKeysBack() {
        ReportList list;
        fill(list, words({"南京", "上海", "南京", "北京"}));
        sortOnHeaderClick(list, 0);
        QCOMPARE(column(list, 1), words({"3", "2", "0", "1"}));
        sortOnHeaderClick(list, 0);
        QCOMPARE(column(list, 1), words({"3", "0", "2", "1"}));
    }

    // Row 0, key b, carries item value 20 and a check mark. After the sort it sits at row 1, and
    // both must have moved with it, leaving the new row 0 unchecked.
    void rowsKeepTheirItemValuesAndCheckMarks() {
        ReportList list;
        list.setCheckable(true);
        fill(list, words({"b", "a"}));
        list.setItemValue(0, 20);
        list.setChecked(0, true);
        sortOnHeaderClick(list, 0);
        QCOMPARE(column(list, 0), words({"a", "b"}));
        QCOMPARE(list.itemValue(1), 20);
        QVERIFY(list.isChecked(1));
        QVERIFY(!list.isChecked(0));
    }

    // Sorting on the row column while row 0's key is empty leaves the order at 0, 1, 2.
    void headerClickLeavesListWithEmptyFirstCell() {
        ReportList list;
        fill(list, words({"", "b", "a"}));
        sortOnHeaderClick(list, 1);
        QCOMPARE(column(list, 1), words({"0", "1", "2"}));
    }

    void columnOutsideTheListIsRefused_data() {
        QTest::addColumn<int>("column");
        QTest::newRow("negative") << -1;
        QTest::newRow("past the last") << 2;
    }
    // With two columns, both -1 and 2 lie outside the list. sortReportList must return false and
    // leave the keys as b, a.
    void columnOutsideTheListIsRefused() {
        QFETCH(int, column);
        ReportList list;
        fill(list, words({"b", "a"}));
        QVERIFY(!sortReportList(list, column));
        // The :: prefix reaches the helper function, because the fetched int named column hides
        // it.
        QCOMPARE(::column(list, 0), words({"b", "a"}));
    }
};

// No widget application is built, since only the list model is exercised here.
QTEST_GUILESS_MAIN(ListSortTest)
#include "tst_listsort.moc"
