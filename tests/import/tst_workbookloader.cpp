/*
 * Drives a WorkbookLoader through the controls it is given: a button that opens the file dialog, a
 * combo box of sheet names, a report list, and fake prompts that answer the dialog. Each test
 * builds a fresh Window and picks fixture files by queuing them in the prompts and clicking the
 * button. It then watches the sheetRead and readFailed signals through spies. Reads can end after
 * the call that starts them returns, so the checks wait on those spies before looking at the combo
 * box and the list, either through choose or through QTRY_COMPARE.
 */
#include "FakePrompts.h"

#include "import/PreviewColumns.h"
#include "import/WorkbookLoader.h"
#include "ui/ReportList.h"

#include <QComboBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "TestHelpers.h"
#include <QUrl>

namespace {

// Collects the combo box entries in order, so a whole sheet list can be compared in one QCOMPARE.
QStringList items(const QComboBox& box) {
    QStringList result;
    for (int i = 0; i < box.count(); ++i)
        result << box.itemText(i);
    return result;
}

// The controls of one window around a loader.
struct Window {
    QPushButton button;
    QComboBox sheets;
    ReportList list;
    FakePrompts prompts;
    // Members are built in declaration order, so the loader must come after the controls it takes,
    // and the spies after the loader they watch.
    WorkbookLoader loader{&button, &sheets, list, 50, prompts};
    QSignalSpy read{&loader, &WorkbookLoader::sheetRead};
    QSignalSpy failed{&loader, &WorkbookLoader::readFailed};

    // Chooses a file in the dialog and waits for the read to end.
    bool choose(const QString& file) {
        prompts.nextFiles << fixture(file);
        // Both outcomes are counted together so that a failed read also ends the wait. Taking the
        // count before the click lets choose be called again on the same window.
        const qsizetype before = read.size() + failed.size();
        button.click();
        // Gives up after 120000 ms and returns false, which the callers turn into a failed
        // QVERIFY.
        return QTest::qWaitFor([&] { return read.size() + failed.size() > before; }, 120000);
    }
};

} // namespace

class WorkbookLoaderTest : public QObject {
    Q_OBJECT

private slots:
    void choosingShowsTheFirstSheet() {
        Window window;
        QVERIFY(window.choose(QStringLiteral("prices.xls")));
        // The dialog must have been opened with the loader's workbook filter.
        QCOMPARE(window.prompts.lastFilter, workbookFileFilter());
        QCOMPARE(items(window.sheets),
                 (QStringList{QStringLiteral("价目表"), QStringLiteral("表头"),
                              QStringLiteral("日期")}));
        QCOMPARE(window.sheets.currentIndex(), 0);
        // Five columns are the ID column that showSheet puts first plus the four price headers.
        // Three rows remain because the fixture's empty row is left out.
        QCOMPARE(window.list.columnCount(), 5);
        QCOMPARE(window.list.rowCount(), 3);
        QCOMPARE(window.loader.workbookPath(), fixture(QStringLiteral("prices.xls")));
        // Once the read has ended, the button is usable again.
        QVERIFY(window.button.isEnabled());
    }

    void cancellingBeforeAnyWorkbookChangesNothing() {
        Window window;
        // Nothing is queued in prompts.nextFiles, so the dialog comes back with no file and no
        // read starts.
        window.button.click();
        QVERIFY(!window.loader.isReading());
        QCOMPARE(window.sheets.count(), 0);
        QCOMPARE(window.list.columnCount(), 0);
        QCOMPARE(window.read.size() + window.failed.size(), 0);
    }

    void secondWorkbookReplacesTheSheets() {
        Window window;
        QVERIFY(window.choose(QStringLiteral("prices.xls")));
        QVERIFY(window.choose(QStringLiteral("prices-gbk.csv")));
        // A CSV file has one sheet, named after the file without its extension.
        QCOMPARE(items(window.sheets), QStringList{QStringLiteral("prices-gbk")});
        QCOMPARE(window.list.cell(0, 1), QStringLiteral("南京"));
    }

    void anotherSheetRebuildsTheList() {
        Window window;
        QVERIFY(window.choose(QStringLiteral("prices.xls")));
        // Whatever matchRegions does to the list must be replaced when another sheet is shown.
        matchRegions(window.list);
        window.sheets.setCurrentIndex(1);
        // The second sheetRead belongs to sheet 1, the header-only sheet. Its blank second header
        // shows as F2, and it has no rows.
        QTRY_COMPARE(window.read.size(), 2);
        QCOMPARE(window.list.columnTitles(),
                 (QStringList{QStringLiteral("ID"), QStringLiteral("地区"), QStringLiteral("F2"),
                              QStringLiteral("备注")}));
        QCOMPARE(window.list.rowCount(), 0);
    }

    // Opening reads the sheet list and the first sheet; another sheet is read in the
    // background when it is first chosen, and kept for the next time.
    void sheetsAreReadWhenChosen() {
        Window window;
        QSignalSpy reading(&window.loader, &WorkbookLoader::readingChanged);
        QVERIFY(window.choose(QStringLiteral("prices.xls")));
        // Opening the file emits readingChanged twice: once when reading starts and once when it
        // ends.
        QCOMPARE(reading.size(), 2);
        window.sheets.setCurrentIndex(2);
        // Sheet 2 has not been read yet, so choosing it starts a read, and the combo box stays
        // disabled until the read ends.
        QVERIFY(window.loader.isReading());
        QVERIFY(!window.sheets.isEnabled());
        QTRY_COMPARE(window.read.size(), 2);
        QCOMPARE(window.list.cell(0, 1), QStringLiteral("上海"));
        // Sheets 0 and 2 are both kept by now. Switching between them emits sheetRead at once
        // without waiting, and readingChanged stays at 4 because no new read starts.
        window.sheets.setCurrentIndex(0);
        window.sheets.setCurrentIndex(2);
        QCOMPARE(reading.size(), 4);
        QCOMPARE(window.read.size(), 4);
        QCOMPARE(window.list.cell(0, 1), QStringLiteral("上海"));
    }

    void failedReadKeepsWhatWasShown_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("corrupt") << "corrupt.xlsx";
        QTest::newRow("not a workbook") << "not-a-workbook.xls";
        QTest::newRow("gone") << "missing.xlsx";
    }
    void failedReadKeepsWhatWasShown() {
        QFETCH(QString, file);
        Window window;
        QVERIFY(window.choose(QStringLiteral("prices.xls")));
        QVERIFY(window.choose(file));
        QCOMPARE(window.failed.size(), 1);
        // The first argument of the first readFailed emission is the message, and it must name the
        // chosen file.
        QVERIFY(window.failed.first().first().toString().contains(file));
        QCOMPARE(window.sheets.count(), 3);
        QCOMPARE(window.list.rowCount(), 3);
        QCOMPARE(window.loader.workbookPath(), fixture(QStringLiteral("prices.xls")));
        // The failure is only signalled; nothing is shown through the prompts.
        QVERIFY(window.prompts.messages.isEmpty());
    }

    void refusedSheetEmptiesTheList() {
        Window window;
        QVERIFY(window.choose(QStringLiteral("prices.xls")));
        // The first sheet of xfd-rows.xlsx is 16384 columns wide and is refused. Its sheet names
        // still replace the old ones, but the list is emptied.
        QVERIFY(window.choose(QStringLiteral("xfd-rows.xlsx")));
        QCOMPARE(window.failed.size(), 1);
        QVERIFY(window.failed.first().first().toString().contains(QStringLiteral("16384 列")));
        QCOMPARE(items(window.sheets),
                 (QStringList{QStringLiteral("价目表"), QStringLiteral("其他")}));
        QCOMPARE(window.list.columnCount(), 0);

        // The other sheet of the same workbook still reads: one row under three headers.
        window.sheets.setCurrentIndex(1);
        QTRY_COMPARE(window.list.rowCount(), 1);
        QCOMPARE(
            window.list.columnTitles(),
            (QStringList{QStringLiteral("ID"), QStringLiteral("名称"), QStringLiteral("备注")}));
    }

    void droppedWorkbookIsRead() {
        Window window;
        QWidget area;
        // After this call, the plain widget takes drops on behalf of the loader.
        window.loader.acceptDropsOn(&area);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(fixture(QStringLiteral("prices.ods")))});
        QDragEnterEvent enter({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&area, &enter);
        // A drag carrying a local file URL must be accepted on entry, or no drop would follow.
        QVERIFY(enter.isAccepted());
        QDropEvent drop({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&area, &drop);
        // The drop starts a read just as choosing does; this waits up to 120 s for its sheetRead.
        QVERIFY(window.read.wait(120000));
        QCOMPARE(items(window.sheets),
                 (QStringList{QStringLiteral("价目表"), QStringLiteral("其他")}));
    }
};

QTEST_MAIN(WorkbookLoaderTest)
#include "tst_workbookloader.moc"
