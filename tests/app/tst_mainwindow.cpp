/*
 * Drives a whole MainWindow, built on a temporary database with fake prompts and a fake keyring,
 * and checks its frame, its 设置 menu, its four tabs and how every page keeps in step with the
 * templates stored in the database. Each test builds its own database and window, so the only
 * state that passes between tests is the shared FakeKeyring member and the QSettings store, which
 * the billing-weight test clears before and after use. Controls are looked up by object name with
 * control<>, and user actions are made with QTest clicks, key presses or signals emitted directly.
 * Asynchronous work, such as opening a workbook or a batch run, is awaited with QSignalSpy::wait
 * or the QTRY_ macros.
 */
#include "FakeKeyring.h"
#include "FakePrompts.h"
#include "TestDatabase.h"

#include "app/MainWindow.h"
#include "batch/BatchPage.h"
#include "core/Texts.h"
#include "fee/FeeQueryPage.h"
#include "import/NewTemplatePage.h"
#include "maintain/MaintenancePage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include "TestHelpers.h"
#include <QTimer>

namespace {

// Flattens a combo box into "text=data" strings, so that one QCOMPARE checks both the shown names
// and the value stored with each item. For example, an item with data 1 gives "name=1". An empty
// box gives an empty list.
QStringList comboItems(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i) + QLatin1Char('=') + box->itemData(i).toString();
    return items;
}

// Records the addresses the program asks the desktop to open.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    // Every address in the order it arrived, so tests can compare by index.
    QList<QUrl> urls;

public slots:
    // Called by QDesktopServices in place of opening the address, once this object is registered
    // with setUrlHandler. The slot's name must match the string passed there.
    void open(const QUrl& url) { urls << url; }
};

} // namespace

// QTest builds one object of this class and runs its private slots in order, so the keyring member
// outlives every test.
class MainWindowTest : public QObject {
    Q_OBJECT

    FakeKeyring keyring;

private slots:
    // The settings (the billing weight) go to a folder of the tests, not the user's.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void createsMissingDatabaseAndShowsNoTemplates() {
        QTemporaryDir dir;
        // The path lies in an empty folder, so the window itself must create the file. An empty
        // new database then yields no templates and no message.
        const QString path = dir.filePath(QStringLiteral("kuaidishuju.mdb"));
        FakePrompts prompts;
        MainWindow window(path, prompts, keyring);
        QVERIFY(QFile::exists(path));
        QCOMPARE(control<QComboBox>(window, "组合框3")->count(), 0);
        QVERIFY(window.feeQueryPage()->catalogue().isEmpty());
        QVERIFY(prompts.messages.isEmpty());
    }

    void frameHasItsControlsAndCaptions() {
        TestDatabase db;
        FakePrompts prompts;
        MainWindow window(db.path(), prompts, keyring);
        QCOMPARE(window.windowTitle(), QStringLiteral("岚舟快递费用查询计算助手"));
        // The same size is the "first" size checked in the page layout tests.
        QCOMPARE(window.size(), QSize(825, 682));

        const QList<QAction*> menus = window.menuBar()->actions();
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus[0]->text(), QStringLiteral("设置"));
        const QList<QAction*> items = menus[0]->menu()->actions();
        QStringList itemTexts;
        for (const QAction* item : items)
            itemTexts << item->text();
        // The order matters: aboutShowsVersionAndDatabase triggers the last item of this menu to
        // reach 关于.
        QCOMPARE(itemTexts, (QStringList{QStringLiteral("数据库…"), QStringLiteral("检查更新"),
                                         QStringLiteral("教程视频"), QStringLiteral("计费重量"),
                                         QStringLiteral("关于")}));

        auto* tabs = control<QTabWidget>(window, "选择夹1");
        QVERIFY(tabs);
        // Taller than the 616 of the layout: Qt's tab bar and frame take more room than
        // the 21 pixels the pages were placed for, and the pages must not be clipped.
        QCOMPARE(tabs->geometry(), QRect(8, 8, 600, 640));
        // The window is shown and exposed so the layouts have run before the pages' heights are
        // measured.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (QWidget* page :
             std::initializer_list<QWidget*>{window.feeQueryPage(), window.newTemplatePage(),
                                             window.maintenancePage(), window.batchPage()}) {
            // Each page sits inside the tab's own widget, so the tab is selected through the
            // page's parent. The check requires that no child reaches the page's bottom edge, and
            // it names the page's class on failure.
            tabs->setCurrentWidget(page->parentWidget());
            QVERIFY2(page->childrenRect().bottom() < page->height(),
                     page->metaObject()->className());
        }
        QCOMPARE(tabs->count(), 4);
        QCOMPARE(tabs->tabText(0), QStringLiteral("快递费用查询和计算"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("新建快递公司运费模板"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("修改快递公司运费模板"));
        QCOMPARE(tabs->tabText(3), QStringLiteral("批量计算与对账"));

        QCOMPARE(control<QGroupBox>(window, "分组框15")->title(), QStringLiteral("增值功能"));
        QCOMPARE(control<QAbstractButton>(window, "按钮19")->text(),
                 QStringLiteral("淘宝网店快递模板快速编辑器"));
        QVERIFY(control<QLabel>(window, "超级链接框5")
                    ->text()
                    .contains(QStringLiteral("使用演示教程视频")));
        // A null pixmap would mean the picture was never loaded.
        QVERIFY(!control<QLabel>(window, "图片框2")->pixmap().isNull());
        for (const char* link : {"超级链接框2", "超级链接框3", "超级链接框4"})
            QVERIFY(control<QLabel>(window, link));
        QVERIFY(control<QLabel>(window, "透明标签43")->text().startsWith(QStringLiteral("说明：")));
        QVERIFY(control<QLineEdit>(window, "编辑框_目的地")->text().isEmpty());
    }

    void catalogueFillsPickerWithPositions() {
        TestDatabase db;
        db.createTemplate(QStringLiteral("申通快递"));
        db.createTemplate(QStringLiteral("汇通快递"));
        FakePrompts prompts;
        MainWindow window(db.path(), prompts, keyring);
        auto* picker = control<QComboBox>(window, "组合框3");
        // Each item's data is its 1-based position in the order the database lists the tables.
        QCOMPARE(comboItems(picker),
                 (QStringList{QStringLiteral("申通快递=1"), QStringLiteral("汇通快递=2")}));
        // Filling the picker must not select anything.
        QCOMPARE(picker->currentIndex(), -1);
        QCOMPARE(window.feeQueryPage()->catalogue(),
                 (QStringList{QStringLiteral("申通快递"), QStringLiteral("汇通快递")}));
    }

    // A table made by another program shows at the next page change, not before,
    // and every page change leaves the picker without a selection.
    void pageChangeRefreshesCatalogue() {
        TestDatabase db;
        db.createTemplate(QStringLiteral("申通快递"));
        FakePrompts prompts;
        MainWindow window(db.path(), prompts, keyring);
        auto* picker = control<QComboBox>(window, "组合框3");
        auto* tabs = control<QTabWidget>(window, "选择夹1");
        // A selection is made first, so the later check shows that a page change clears it.
        picker->setCurrentIndex(0);

        // An external sqlite3 process adds a table while the window is open. The sqlite3 command
        // must be on PATH; if it cannot start, waitForFinished returns false and the test fails.
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"),
                     {db.path(), QStringLiteral("create table 汇通快递 (ID TEXT)")});
        QVERIFY(sqlite.waitForFinished());
        // The new table is not picked up without a page change.
        QCOMPARE(picker->count(), 1);

        // Switching to tab 2 is what reloads the catalogue and clears the selection.
        tabs->setCurrentIndex(2);
        QCOMPARE(comboItems(picker),
                 (QStringList{QStringLiteral("申通快递=1"), QStringLiteral("汇通快递=2")}));
        QCOMPARE(picker->currentIndex(), -1);
        QCOMPARE(window.feeQueryPage()->catalogue().size(), 2);

        picker->setCurrentIndex(1);
        // Going back to tab 0 clears the selection again, so each page change does this, not only
        // the first.
        tabs->setCurrentIndex(0);
        QCOMPARE(picker->currentIndex(), -1);
    }

    // A template deleted on the maintenance page leaves every page's list of
    // templates at once, without a page change.
    void deletedTemplateLeavesEveryPage() {
        TestDatabase db;
        db.createTemplate(QStringLiteral("申通快递"));
        db.createTemplate(QStringLiteral("汇通快递"));
        FakePrompts prompts;
        MainWindow window(db.path(), prompts, keyring);
        auto* picker = control<QComboBox>(window, "组合框3");
        picker->setCurrentIndex(0);
        // setCurrentIndex does not emit activated. The Down key does, as a user's choice would, so
        // the maintenance page loads the second template before the delete.
        QTest::keyClick(picker, Qt::Key_Down);
        QCOMPARE(picker->currentText(), QStringLiteral("汇通快递"));
        QTest::mouseClick(control<QPushButton>(window, "按钮_删除模板"), Qt::LeftButton);
        // The database keeps only the first table, so the deleted one is the template chosen by
        // the key press.
        QCOMPARE(db.tables(), QStringList{QStringLiteral("申通快递")});
        QCOMPARE(window.feeQueryPage()->catalogue(), QStringList{QStringLiteral("申通快递")});
        // The batch page's bill template list shrinks as well, with no page change in between.
        QCOMPARE(control<QComboBox>(window, "组合框_账单模板")->count(), 1);
    }

    // A batch result priced with templates that changed since goes, whichever page
    // or seat changed them, and cannot be exported.
    void changedTemplatesClearTheBatchResult_data() {
        QTest::addColumn<QString>("change");
        // Each row names a kind of change that the test body applies in a branch: deleting,
        // renaming, the "level" button, or a direct SQL write by another program.
        QTest::newRow("template deleted") << QStringLiteral("delete");
        QTest::newRow("template renamed") << QStringLiteral("rename");
        QTest::newRow("prices of every row") << QStringLiteral("level");
        QTest::newRow("another seat") << QStringLiteral("seat");
    }
    void changedTemplatesClearTheBatchResult() {
        QFETCH(QString, change);
        TestDatabase db;
        // Both templates share the same single row, so the orders fixture can be priced while
        // either one still exists.
        for (const QString& name : {QStringLiteral("申通快递"), QStringLiteral("圆通快递")})
            db.createTemplate(name, {templateRow(QStringLiteral("1"), QStringLiteral("江苏"),
                                                 QStringLiteral("8"), QStringLiteral("4"))});
        FakePrompts prompts;
        MainWindow window(db.path(), prompts, keyring);
        auto* batchPage = window.findChild<BatchPage*>();
        // The spy exists before openWorkbook, so an emission that comes quickly is not missed.
        QSignalSpy shown(batchPage, &BatchPage::sheetShown);
        batchPage->openWorkbook(fixture(QStringLiteral("orders.csv")));
        QVERIFY(shown.wait());
        QSignalSpy ended(batchPage, &BatchPage::workEnded);
        QTest::mouseClick(control<QPushButton>(window, "按钮_开始计算"), Qt::LeftButton);
        QVERIFY(ended.wait());
        auto* exportButton = control<QPushButton>(window, "按钮_导出");
        // Export is enabled after a finished run, so its later disabling can only come from the
        // template change.
        QVERIFY(exportButton->isEnabled());

        // The template changed is not the one a bill would be checked against.
        auto* picker = control<QComboBox>(window, "组合框3");
        picker->setCurrentIndex(1);
        // setCurrentIndex emits no activated signal, so the test emits it itself to load the
        // second template as a user's pick would.
        emit picker->activated(1);
        if (change == QLatin1String("delete")) {
            QTest::mouseClick(control<QPushButton>(window, "按钮_删除模板"), Qt::LeftButton);
        } else if (change == QLatin1String("rename")) {
            control<QLineEdit>(window, "编辑框14")->setText(QStringLiteral("韵达快递"));
            // The new name is typed into 编辑框14 and applied with 按钮8.
            QTest::mouseClick(control<QPushButton>(window, "按钮8"), Qt::LeftButton);
        } else if (change == QLatin1String("level")) {
            // The "level" row clicks 按钮10, which the row's title describes as changing the prices
            // of every row.
            QTest::mouseClick(control<QPushButton>(window, "按钮10"), Qt::LeftButton);
        } else {
            // Another program changes a price; the fee page's next read finds it.
            db.exec(QStringLiteral("UPDATE \"圆通快递\" SET 首重价格 = '9'"));
            // Typing one character into the destination box prompts the fee page to read the
            // templates again.
            QTest::keyClicks(control<QLineEdit>(window, "编辑框_目的地"), QStringLiteral("江"));
        }
        // QTRY_VERIFY polls for up to its default five seconds, because the clearing may follow
        // queued or asynchronous work.
        QTRY_VERIFY(!exportButton->isEnabled());
        // The summary box is emptied along with the result.
        QCOMPARE(control<QPlainTextEdit>(window, "编辑框_汇总")->toPlainText(), QString());
    }

    void fileThatIsNoDatabaseGivesEmptyLists() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kuaidishuju.mdb"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Bytes that SQLite cannot read as a database, with a known content so they can be checked
        // afterwards.
        file.write("not a database at all, kept as it is");
        file.close();
        FakePrompts prompts;
        MainWindow window(path, prompts, keyring);
        QCOMPARE(control<QComboBox>(window, "组合框3")->count(), 0);
        // Exactly one failure message is raised, carrying the connect-failed text, the
        // not-a-database reason and SQLite's own error string as its detail.
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].kind, QStringLiteral("failure"));
        QCOMPARE(prompts.messages[0].text, texts::kConnectFailed);
        QCOMPARE(prompts.messages[0].reason, texts::kReasonNotDatabase);
        QCOMPARE(prompts.messages[0].detail, QStringLiteral("file is not a database"));
        // The window must leave the file's bytes untouched rather than overwrite them with a new
        // database.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("not a database at all, kept as it is"));
    }

    void browserEngineIsNotLoadedAtStart() {
        TestDatabase db;
        FakePrompts prompts;
        MainWindow window(db.path(), prompts, keyring);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // /proc/self/maps lists every file mapped into the process, so no "WebEngine" there means
        // the library is not loaded after the window is shown. This only works on Linux.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(!maps.readAll().contains("WebEngine"));
    }

    // Both help items of the menu open the same help page of the program; the links
    // open its parts.
    void menuAndLinksOpenTheHelpPage() {
        TestDatabase db;
        FakePrompts prompts;
        MainWindow window(db.path(), prompts, keyring);
        UrlRecorder recorder;
        // Local file addresses now go to the recorder. The handler is removed at 279, before the
        // checks, because the recorder is a stack object.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
        for (const char* item : {"actionCheckUpdate", "actionTutorial"})
            window.findChild<QAction*>(QString::fromLatin1(item))->trigger();
        // Emitting linkActivated with only a fragment checks that the window resolves the link
        // against the help page.
        emit control<QLabel>(window, "超级链接框3")->linkActivated(QStringLiteral("#excel"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

        QCOMPARE(recorder.urls.size(), 3);
        QCOMPARE(recorder.urls[0], recorder.urls[1]);
        QCOMPARE(recorder.urls[0].fileName(), QStringLiteral("help.html"));
        // The help page must really exist on disk, not just be named.
        QVERIFY(QFile::exists(recorder.urls[0].toLocalFile()));
        QCOMPARE(recorder.urls[2].fragment(), QStringLiteral("excel"));
    }

    // 设置 → 数据库… starts on the database in use; another one chosen there gets
    // the window replaced.
    void databaseMenuChoosesAnotherDatabase() {
        TestDatabase db;
        FakePrompts prompts;
        MainWindow window(db.path(), prompts, keyring);
        const QString other = db.folder() + QStringLiteral("/另一个.mdb");
        QSignalSpy chosen(&window, &MainWindow::databaseChosen);
        QString shownFile;
        // trigger() below blocks in the dialog's own event loop. This zero-delay timer is queued
        // first and runs inside that loop, where the dialog is the active modal widget. If no
        // dialog shows, the lambda does nothing and the checks below fail on the empty shownFile.
        QTimer::singleShot(0, &window, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto* file = control<QLineEdit>(*dialog, "编辑框_数据库文件");
            shownFile = file->text();
            file->setText(other);
            control<QDialogButtonBox>(*dialog, "按钮框_数据库")
                ->button(QDialogButtonBox::Ok)
                ->click();
        });
        window.findChild<QAction*>(QStringLiteral("actionDatabase"))->trigger();
        QCOMPARE(shownFile, db.path());
        QCOMPARE(chosen.size(), 1);
        // The signal carries the chosen path, which is the path the window hands on.
        QCOMPARE(chosen[0][0].toString(), other);
        // The chosen file exists after the choice is accepted.
        QVERIFY(QFile::exists(other));
    }

    // 设置 → 关于 names the version and the database file in use.
    void aboutShowsVersionAndDatabase() {
        TestDatabase db;
        FakePrompts prompts;
        MainWindow window(db.path(), prompts, keyring);
        // 关于 is reached as the last item of the first menu, which relies on the item order checked
        // in frameHasItsControlsAndCaptions.
        window.menuBar()->actions().first()->menu()->actions().last()->trigger();
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].kind, QStringLiteral("information"));
        QCOMPARE(prompts.messages[0].title, QStringLiteral("关于"));
        QCOMPARE(prompts.messages[0].text,
                 QStringLiteral("岚舟快递费用查询计算助手\n版本：" KUAIDI_VERSION "\n数据库：") +
                     db.path());
    }

    // A billing weight chosen in the 设置 menu prices the fee page's parcels and is
    // there again in the next window.
    void billingWeightOfTheMenuPricesParcels() {
        // Clearing first means a choice left by an earlier run cannot decide which items are
        // checked. Test mode from initTestCase keeps this away from the user's own settings.
        QSettings().clear();
        TestDatabase db;
        db.createTemplate(QStringLiteral("申通快递"),
                          {templateRow(QStringLiteral("1"), QStringLiteral("南京"),
                                       QStringLiteral("8"), QStringLiteral("4"))});
        FakePrompts prompts;
        {
            MainWindow window(db.path(), prompts, keyring);
            QMenu* billing = window.menuBar()->actions()[0]->menu()->findChild<QMenu*>(
                QStringLiteral("menuBillingWeight"));
            for (QAction* action : billing->actions())
                if (action->text() == QStringLiteral("重量向上取整到 1KG"))
                    action->trigger();
            control<QLineEdit>(window, "编辑框_目的地")->setText(QStringLiteral("南京"));
            control<QLineEdit>(window, "编辑框_货物重量")->setText(QStringLiteral("1.2"));
            QTest::mouseClick(control<QAbstractButton>(window, "按钮17"), Qt::LeftButton);
            // Charged as 2 KG: 8 + 4, once the page has read the rows.
            const QAbstractItemModel* results = control<QTreeView>(window, "超级列表框6")->model();
            QTRY_COMPARE(results->index(0, 2).data().toString(), QStringLiteral("12"));
        }
        // A new window with the same database reads the billing weight back from QSettings.
        MainWindow again(db.path(), prompts, keyring);
        QMenu* billing = again.menuBar()->actions()[0]->menu()->findChild<QMenu*>(
            QStringLiteral("menuBillingWeight"));
        QStringList checked;
        for (const QAction* action : billing->actions())
            if (action->isChecked())
                checked << action->text();
        // 不计体积重量 was never triggered here, so after the clear it is checked by default, alongside
        // the chosen rounding.
        QCOMPARE(checked, (QStringList{QStringLiteral("重量向上取整到 1KG"),
                                       QStringLiteral("不计体积重量")}));
        // The settings are cleared again so later tests start from the defaults.
        QSettings().clear();
    }

    void closingMainWindowEndsEventLoop() {
        TestDatabase db;
        FakePrompts prompts;
        MainWindow window(db.path(), prompts, keyring);
        window.show();
        // The close is queued so that it runs after exec() has started its loop. exec() returns 0
        // when closing the last window ends the loop.
        QTimer::singleShot(0, &window, &QWidget::close);
        QCOMPARE(QApplication::exec(), 0);
    }
};

// Creates the application object the widgets need and runs each private slot, feeding each test
// from its _data slot first.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
