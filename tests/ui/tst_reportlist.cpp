/*
 * Tests ReportList, a table model of titled columns with widths, rows of text cells each with an
 * integer item value, optional check marks, and rows that can be shown from a shared RowSource by
 * key, together with ReportView, which displays it. Each test builds a list through its editing
 * calls and checks the result through the list's accessors or through a shown ReportView. A
 * QAbstractItemModelTester watches the model's signals while the edits run, so an edit that leaves
 * rows and columns out of step fails the test.
 */
#include "ui/ReportList.h"
#include "ui/ReportView.h"

#include <QAbstractItemModelTester>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

class ReportListTest : public QObject {
    Q_OBJECT

private slots:
    void columnsAndRowsStayRectangular() {
        ReportList list;
        // The tester checks every change signal the list emits during the edits below and reports
        // any inconsistency as a QtTest failure.
        QAbstractItemModelTester tester(&list,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.appendColumn(QStringLiteral("ID"), 40);
        list.appendColumn(QStringLiteral("地区"), 50);
        // With two columns the third cell is dropped; 7 becomes the row's item value, and the call
        // returns the new row's index.
        QCOMPARE(list.appendRow(
                     {QStringLiteral("1"), QStringLiteral("南京"), QStringLiteral("dropped")}, 7),
                 0);
        // A row given fewer cells than there are columns is padded with empty cells, as the later
        // rowCells checks show.
        QCOMPARE(list.appendRow({QStringLiteral("2")}), 1);

        // Inserting at 1 shifts "地区" to column 2 and gives every existing row an empty cell in the
        // new column.
        list.insertColumnAt(1, QStringLiteral("代码"), 0);
        list.insertColumnAt(99, QStringLiteral("到达时间"), 50); // beyond the end appends
        QCOMPARE(list.columnTitles(),
                 (QStringList{QStringLiteral("ID"), QStringLiteral("代码"), QStringLiteral("地区"),
                              QStringLiteral("到达时间")}));
        QCOMPARE(list.rowCells(0),
                 (QStringList{QStringLiteral("1"), QString(), QStringLiteral("南京"), QString()}));
        QCOMPARE(list.itemValue(0), 7);

        // Column 2 is "地区" here; the write to column 9 on the next line is past the last column
        // and leaves the row unchanged.
        list.setCell(1, 2, QStringLiteral("北京"));
        list.setCell(1, 9, QStringLiteral("ignored"));
        // Dropping "代码" moves "北京" from column 2 to column 1, so row 1 reads {"2", "北京", ""}.
        list.removeColumnAt(1);
        QCOMPARE(list.rowCells(1),
                 (QStringList{QStringLiteral("2"), QStringLiteral("北京"), QString()}));
        // A row past the end reads as an empty string rather than failing.
        QCOMPARE(list.cell(5, 0), QString());

        // The new row 0 is the old row 1; the item value 7 travels with its row to index 1.
        list.reorderRows({1, 0});
        QCOMPARE(list.cell(0, 1), QStringLiteral("北京"));
        QCOMPARE(list.itemValue(1), 7);
        list.removeRowAt(0);
        QCOMPARE(list.rowCount(), 1);
        // clear removes the columns as well as the rows, unlike clearRows.
        list.clear();
        QCOMPARE(list.columnCount(), 0);
        QCOMPARE(list.rowCount(), 0);
    }

    // Rows of a source show its cells without holding them; a change to such a row
    // gives it cells of its own, and the source is let go with its rows.
    void sourceRowsAreShownUntilChanged() {
        // Cells "key:column".
        struct Numbers : RowSource {
            // Each cell is derived from the row's key and the column, so key 9 in column 1 reads
            // "9:1".
            QString cell(qint64 key, int column) const override {
                return QStringLiteral("%1:%2").arg(key).arg(column);
            }
        };
        ReportList list;
        QAbstractItemModelTester tester(&list,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.setColumns({{QStringLiteral("A"), 40}, {QStringLiteral("B"), 40}});
        list.appendRow({QStringLiteral("own")});
        auto source = std::make_shared<Numbers>();
        // One row per key is appended after the list's own row, and each row's item value is its
        // key.
        list.showSourceRows(source, {7, 9});
        QCOMPARE(list.allRows(),
                 (QList<QStringList>{{QStringLiteral("own"), QString()},
                                     {QStringLiteral("7:0"), QStringLiteral("7:1")},
                                     {QStringLiteral("9:0"), QStringLiteral("9:1")}}));
        QCOMPARE(list.data(list.index(2, 1)).toString(), QStringLiteral("9:1"));
        QCOMPARE(list.itemValue(1), 7);

        // Row 1 now holds its own cells: column 0 takes the new text and column 1 keeps the
        // source's "7:1".
        list.setCell(1, 0, QStringLiteral("changed"));
        list.setItemValue(2, 0);
        list.insertColumnAt(0, QStringLiteral("new"), 40);
        QCOMPARE(list.rowCells(1),
                 (QStringList{QString(), QStringLiteral("changed"), QStringLiteral("7:1")}));
        QCOMPARE(list.rowCells(2),
                 (QStringList{QString(), QStringLiteral("9:0"), QStringLiteral("9:1")}));

        // The weak pointer shows when the list lets go of the first source.
        const std::weak_ptr<Numbers> held = source;
        source.reset();
        // Row 2 still shows the first source, so the list keeps it alive after the local pointer
        // is reset; this call appends row 3 with key 1 from a second source.
        list.showSourceRows(std::make_shared<Numbers>(), {1});
        QCOMPARE(list.cell(3, 1), QStringLiteral("1:1"));
        // Removing the rows drops the last row that refers to the first source, so it is released.
        list.clearRows();
        QVERIFY(held.expired());
    }

    void checkMarksBelongToRows() {
        ReportList list;
        // Check marks are shown through Qt::CheckStateRole only once the list is made checkable.
        list.setCheckable(true);
        list.appendColumn(QStringLiteral("ID"), 40);
        list.appendRow({QStringLiteral("1")});
        list.appendRow({QStringLiteral("2")});
        list.setChecked(1, true);
        QCOMPARE(list.data(list.index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        list.clearChecks();
        QVERIFY(!list.isChecked(1));
    }

    // Rows are one height whatever the first row holds, so that no row is clipped.
    void rowsKeepOneHeight() {
        QList<int> heights;
        // The layout runs twice, once with an empty first cell and once with "7", and the heights
        // of row 1 must match.
        for (const QString& first : {QString(), QStringLiteral("7")}) {
            ReportList list;
            list.setCheckable(true);
            list.appendColumn(QStringLiteral("ID"), 60);
            list.appendColumn(QStringLiteral("地区"), 60);
            list.appendRow({first});
            list.appendRow({QStringLiteral("8"), QStringLiteral("南京")});
            ReportView view;
            view.setModel(&list);
            view.resize(200, 120);
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            heights << view.visualRect(list.index(1, 1)).height();
        }
        QCOMPARE(heights[0], heights[1]);
        // A row must be at least as tall as one line of the default font.
        QVERIFY(heights[0] >= QFontMetrics(QFont()).height());
    }

    // The program sets the marks; a click on a box in the view does not.
    void clickingACheckBoxChangesNothing() {
        ReportList list;
        list.setCheckable(true);
        list.appendColumn(QStringLiteral("ID"), 60);
        list.appendRow({QStringLiteral("1")});
        list.appendRow({QStringLiteral("2")});
        ReportView view;
        view.setModel(&list);
        view.resize(200, 120);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        for (int row : {0, 1}) {
            const QRect cell = view.visualRect(list.index(row, 0));
            // Clicks go from 2 to 26 pixels past the cell's left edge, every 4 pixels, so 7 clicks
            // cover the cell's left part.
            for (int x = cell.left() + 2; x < cell.left() + 30; x += 4)
                QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                                  QPoint(x, cell.center().y()));
        }
        QVERIFY(!list.isChecked(0));
        QVERIFY(!list.isChecked(1));
    }

    void viewHidesZeroWidthColumnsAndReportsRightClicks() {
        ReportList list;
        list.appendColumn(QStringLiteral("ID"), 40);
        list.appendColumn(QStringLiteral("代码"), 0);
        list.appendColumn(QStringLiteral("地区"), 60);
        list.appendRow(
            {QStringLiteral("1"), QStringLiteral("J_City_320100"), QStringLiteral("南京")});
        list.appendRow({QStringLiteral("2"), QString(), QStringLiteral("北京")});
        ReportView view;
        view.setModel(&list);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // A column appended with width 0 is hidden in the header, and the others keep the widths
        // they were given.
        QVERIFY(view.header()->isSectionHidden(1));
        QCOMPARE(view.header()->sectionSize(2), 60);

        QSignalSpy clicked(&view, &ReportView::rowRightClicked);
        const QPoint at = view.visualRect(list.index(1, 0)).center();
        // A context menu event at the centre of row 1, sent to the viewport, stands in for a right
        // click.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
        QApplication::sendEvent(view.viewport(), &event);
        QCOMPARE(clicked.count(), 1);
        // The signal carries the row index, and the view makes that row current.
        QCOMPARE(clicked.first().first().toInt(), 1);
        QCOMPARE(view.currentRow(), 1);
    }
};

// QTEST_MAIN creates a GUI application, which the view tests need to show windows.
QTEST_MAIN(ReportListTest)
#include "tst_reportlist.moc"
