/*
 * Qt Test cases for EditorWindow. init builds a fresh window before each test, over a database
 * holding two identical three-row templates and a FakePrompts that records every message. Tests
 * find controls by object name with control<T>, then drive them with setCurrentIndex, key presses,
 * mouse clicks or synthetic context-menu events. They check the editor list, the recorded prompts,
 * the status label and the embedded web page. The private helpers need an order of calls: openPage
 * loads an address first, then loadAndMatch picks the first template and a level before pressing
 * 按钮3, so the rows exist before matching fills their codes.
 */
#include "FakePrompts.h"
#include "RegionChooserPage.h"
#include "TestDatabase.h"
#include "TestHelpers.h"
#include "WebEngineTest.h"

#include "core/TemplateLayout.h"
#include "core/Texts.h"
#include "editor/BrowserProfile.h"
#include "editor/BrowserRendering.h"
#include "editor/EditorList.h"
#include "editor/EditorWindow.h"
#include "ui/ReportView.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <unistd.h>

namespace {

// Name of the first template created in init; later tests expect it at index 0 of 组合框3, with id 1.
const QString kTemplate = QStringLiteral("汇通快递");

// A template of three rows at base prices 8.50 and 3.00; level 一星客户 adds 1.
void createTemplate(TestDatabase& db, const QString& name) {
    // Each row's ID is rows.size() + 1, so the three rows get IDs 1, 2 and 3 in the order 江苏南京,
    // 火星, 广东.
    QList<QStringList> rows;
    for (const char* region : {"江苏南京", "火星", "广东"}) {
        QStringList row = templateRow(QString::number(rows.size() + 1), QString::fromUtf8(region),
                                      QStringLiteral("8.50"), QStringLiteral("3.00"));
        // Only this one level cell is set. The tests expect 9.5 and 3 for 一星客户, that is 8.50 + 1
        // and 3.00 unchanged.
        row[layout::levelColumn(1, 0)] = QStringLiteral("1");
        rows << row;
    }
    db.createTemplate(name, rows);
}

// Chooses an item of a drop-down the way the keyboard does, which counts as the
// seller's choice even when the item was chosen before.
void choose(QComboBox* box, const QString& text) {
    // Setting the index one above the target means the Down key lands on the target. The box then
    // sees a keyboard change even when the target was already current.
    box->setCurrentIndex(box->findText(text) - 1);
    QTest::keyClick(box, Qt::Key_Down);
}

void rightClickRow(ReportView* view, int row) {
    // The event is placed at the centre of the row's first cell, in viewport coordinates, with the
    // matching global position.
    const QPoint point = view->visualRect(view->model()->index(row, 0)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, view->viewport()->mapToGlobal(point));
    // sendEvent delivers synchronously, so the view has handled the right-click by the time this
    // returns.
    QApplication::sendEvent(view->viewport(), &event);
}

// Texts of all items, in their order in the box.
QStringList itemTexts(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// The controls a seller works with; each needs room of its own.
const char* const kControls[] = {
    "透明标签2",  "编辑框2",   "按钮4",           "超文本浏览框1", "透明标签_状态",
    "选择夹1",    "按钮3",     "超级列表框1",     "透明标签5",     "编辑框_首重价格",
    "透明标签20", "透明标签6", "编辑框_续重价格", "透明标签21"};

// True for a picture of a single colour, as a blank page is.
bool isOneColour(const QImage& image) {
    // Compares every pixel with the top-left one. An image with no pixels counts as one colour.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return false;
    return true;
}

// The page shown by the browser control 超文本浏览框1, used by the tests that wait on or inspect loaded
// pages.
QWebEnginePage& pageOf(EditorWindow& window) {
    return *control<QWebEngineView>(window, QStringLiteral("超文本浏览框1"))->page();
}

} // namespace

class EditorWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test. The window is built last, so it reads both templates, and prompts is
    // emptied so messages from earlier tests are not counted.
    void init() {
        db = &databaseKeptUntilExit();
        createTemplate(*db, kTemplate);
        createTemplate(*db, QStringLiteral("申通快递"));
        prompts.clear();
        window = std::make_unique<EditorWindow>(db->path(), prompts);
    }
    // Destroys the window after every test, so no state carries into the next one.
    void cleanup() { window.reset(); }

    // Each geometry is relative to the control's parent, which is why 选择夹1 and 按钮3 have small
    // offsets: they sit inside the panel and its group boxes. The window is not shown here.
    void hasDesignGeometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("address label") << QStringLiteral("透明标签2") << QRect(7, 16, 105, 24);
        QTest::newRow("address") << QStringLiteral("编辑框2") << QRect(115, 16, 277, 24);
        QTest::newRow("open") << QStringLiteral("按钮4") << QRect(397, 16, 56, 24);
        QTest::newRow("browser") << QStringLiteral("超文本浏览框1") << QRect(6, 48, 946, 592);
        QTest::newRow("panel") << QStringLiteral("分组框3") << QRect(976, 8, 384, 648);
        QTest::newRow("tabs") << QStringLiteral("选择夹1") << QRect(4, 14, 360, 72);
        QTest::newRow("matching box") << QStringLiteral("分组框1") << QRect(2, 84, 360, 40);
        QTest::newRow("matching") << QStringLiteral("按钮3") << QRect(2, 11, 118, 24);
        QTest::newRow("list") << QStringLiteral("超级列表框1") << QRect(984, 137, 368, 407);
        QTest::newRow("first weight")
            << QStringLiteral("编辑框_首重价格") << QRect(91, 552, 54, 24);
        QTest::newRow("additional weight")
            << QStringLiteral("编辑框_续重价格") << QRect(91, 590, 54, 24);
    }
    void hasDesignGeometry() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QCOMPARE(control(*window, name)->geometry(), geometry);
    }

    // Both drop-downs start with nothing chosen (index -1), so no template is loaded until the
    // seller chooses. Item data holds the template ids 1 and 2, in the order the templates were
    // created.
    void hasItsTextsAndChoices() {
        QCOMPARE(window->windowTitle(), texts::kEditorWindowTitle);
        QCOMPARE(control<QPushButton>(*window, QStringLiteral("按钮4"))->text(),
                 QStringLiteral("1.打开"));
        QCOMPARE(control<QPushButton>(*window, QStringLiteral("按钮1"))->text(),
                 QStringLiteral("2.选择excel文档"));
        QCOMPARE(control<QPushButton>(*window, QStringLiteral("按钮3"))->text(),
                 QStringLiteral("3.智能匹配"));
        QCOMPARE(control<QLabel>(*window, QStringLiteral("透明标签13"))->text(),
                 QStringLiteral("2.快递模板"));
        QCOMPARE(control<QLabel>(*window, QStringLiteral("透明标签1"))->text(),
                 QStringLiteral("选择表"));
        const QUrl address(control<QLineEdit>(*window, QStringLiteral("编辑框2"))->text());
        QVERIFY(address.host().endsWith(QStringLiteral(".taobao.com")));
        QCOMPARE(address.path(), QStringLiteral("/user/logis_tools.htm"));

        auto* tabs = control<QTabWidget>(*window, QStringLiteral("选择夹1"));
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QStringLiteral("第一种方法直接调用资料"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("第二种方法通过excel导入资料"));
        QVERIFY(control<QComboBox>(*window, QStringLiteral("组合框1"))->isEditable());

        auto* levels = control<QComboBox>(*window, QStringLiteral("组合框2"));
        QStringList levelItems;
        for (int i = 0; i < levels->count(); ++i)
            levelItems << levels->itemText(i);
        QCOMPARE(levelItems, layout::levelNames());
        QCOMPARE(levels->currentIndex(), -1);

        auto* templates = control<QComboBox>(*window, QStringLiteral("组合框3"));
        QCOMPARE(templates->count(), 2);
        QCOMPARE(templates->itemText(0), kTemplate);
        QCOMPARE(templates->itemData(0).toInt(), 1);
        QCOMPARE(templates->itemText(1), QStringLiteral("申通快递"));
        QCOMPARE(templates->itemData(1).toInt(), 2);
        QCOMPARE(templates->currentIndex(), -1);
    }

    // The controls inside the tabs lie wholly in their page, under the tab bar.
    void tabControlsAreNotClipped() {
        // The window is shown and exposed first, so the tab pages have their laid-out size before
        // their rects are compared; only direct children of each page are checked.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* tabs = control<QTabWidget>(*window, QStringLiteral("选择夹1"));
        for (int tab = 0; tab < tabs->count(); ++tab) {
            QWidget* page = tabs->widget(tab);
            for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                QVERIFY2(page->rect().contains(control->geometry()),
                         qPrintable(control->objectName()));
        }
    }

    // Whatever size the seller gives the window, down to the smallest it takes,
    // each control keeps its place inside the window, its room and its size.
    void controlsKeepTheirRoom_data() {
        // Sizes below the minimum are allowed: the window grows to its minimum size, which the
        // comparison below accounts for with expandedTo.
        QTest::addColumn<QSize>("size");
        QTest::newRow("as small as it goes") << QSize(1, 1);
        QTest::newRow("laid-out size") << QSize(1366, 692);
        QTest::newRow("wide and low") << QSize(1600, 1);
        QTest::newRow("narrow and tall") << QSize(1, 1000);
        QTest::newRow("large") << QSize(1920, 1080);
    }
    void controlsKeepTheirRoom() {
        QFETCH(QSize, size);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->resize(size);
        // QTRY because the window system may apply the resize after resize() returns.
        QTRY_COMPARE(window->size(), size.expandedTo(window->minimumSize()));
        QList<QRect> taken;
        for (const char* name : kControls) {
            const QWidget* widget = control(*window, name);
            // Positions are mapped into window coordinates because the controls have different
            // parents (the tabs, the panel). Their own geometry() values could not be compared
            // with each other.
            const QRect place(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
            QVERIFY2(window->rect().contains(place), name);
            // Each control is checked against every one placed before it, so any overlapping pair
            // fails under the later name.
            for (const QRect& other : taken)
                QVERIFY2(!place.intersects(other), name);
            taken << place;
        }
        // The browser and the list keep room to work in.
        QVERIFY(control(*window, "超文本浏览框1")->width() >= 300);
        auto* view = control<ReportView>(*window, QStringLiteral("超级列表框1"));
        // The list must stay at least eight text lines high in the view's font.
        QVERIFY(view->height() >= 8 * view->fontMetrics().height());
    }

    void opensInsideScreen() {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // availableGeometry leaves out areas the system reserves. frameGeometry includes the title
        // bar, so the whole window frame must fit.
        const QRect free = window->screen()->availableGeometry();
        QVERIFY(free.contains(window->frameGeometry()));
    }

    // Choosing a template alone does not load anything; loading waits until the level is chosen,
    // and it reports kTemplateRead once. The seven cells of row 0 hold the level prices 9.5 = 8.50
    // + 1 and 3 = 3.00.
    void choosingLevelLoadsChosenTemplate() {
        auto* templates = control<QComboBox>(*window, QStringLiteral("组合框3"));
        auto* levels = control<QComboBox>(*window, QStringLiteral("组合框2"));
        templates->setCurrentIndex(0);
        choose(levels, QStringLiteral("一星客户"));
        QCOMPARE(prompts.texts(), QStringList{texts::kTemplateRead});
        QCOMPARE(window->editorList().rowCount(), 3);
        QCOMPARE(window->editorList().rowCells(0),
                 (QStringList{QStringLiteral("1"), QString(), QStringLiteral("江苏南京"), QString(),
                              QString(), QStringLiteral("9.5"), QStringLiteral("3")}));

        // Another template alone keeps the list; choosing the level again loads it.
        db->exec(QStringLiteral("DELETE FROM \"申通快递\" WHERE \"ID\" <> '2'"));
        // Switching the template by index does not reload, so the three rows of the first template
        // stay.
        templates->setCurrentIndex(1);
        QCOMPARE(window->editorList().rowCount(), 3);
        // Choosing the level again reloads from 申通快递, giving its single row and a second
        // kTemplateRead prompt.
        choose(levels, QStringLiteral("一星客户"));
        QCOMPARE(window->editorList().rowCount(), 1);
        QCOMPARE(window->editorList().cell(0, editorlist::kRegion), QStringLiteral("火星"));
        QCOMPARE(prompts.texts().size(), 2);
    }

    // A level with no template chosen gives the seven-column header with no rows and no message.
    void levelWithoutTemplateGivesEmptyList() {
        choose(control<QComboBox>(*window, QStringLiteral("组合框2")),
               QStringLiteral("原参数价格"));
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(window->editorList().columnCount(), 7);
        QCOMPARE(window->editorList().rowCount(), 0);
    }

    void matchingFillsCodesAndReports() {
        // Matching with an empty list still reports kRegionsMatched.
        QTest::mouseClick(control<QPushButton>(*window, QStringLiteral("按钮3")), Qt::LeftButton);
        QCOMPARE(prompts.texts(), QStringList{texts::kRegionsMatched});

        control<QComboBox>(*window, QStringLiteral("组合框3"))->setCurrentIndex(0);
        choose(control<QComboBox>(*window, QStringLiteral("组合框2")),
               QStringLiteral("原参数价格"));
        QTest::mouseClick(control<QPushButton>(*window, QStringLiteral("按钮3")), Qt::LeftButton);
        // Codes expected after matching: 江苏南京 and 广东 get codes, 火星 stays empty.
        QStringList codes;
        for (int row = 0; row < window->editorList().rowCount(); ++row)
            codes << window->editorList().cell(row, editorlist::kCode);
        QCOMPARE(codes, (QStringList{QStringLiteral("J_City_320100"), QString(),
                                     QStringLiteral("J_Group_3")}));
        QCOMPARE(prompts.texts().last(), texts::kRegionsMatched);
    }

    void headerClickSortsList() {
        control<QComboBox>(*window, QStringLiteral("组合框3"))->setCurrentIndex(0);
        choose(control<QComboBox>(*window, QStringLiteral("组合框2")),
               QStringLiteral("原参数价格"));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* view = control<ReportView>(*window, QStringLiteral("超级列表框1"));
        QHeaderView* header = view->header();
        // Click point: five pixels into the region column's header section, in header viewport
        // coordinates.
        const QPoint regionHeader(header->sectionViewportPosition(editorlist::kRegion) + 5, 5);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, regionHeader);
        // Cells are read from the list model, not the view, so the sort must reorder the model
        // itself.
        QStringList regions;
        for (int row = 0; row < window->editorList().rowCount(); ++row)
            regions << window->editorList().cell(row, editorlist::kRegion);
        QCOMPARE(regions, (QStringList{QStringLiteral("广东"), QStringLiteral("火星"),
                                       QStringLiteral("江苏南京")}));
    }

    // Each right-click on a row with a code records one click on the page and ticks that row. The
    // second click on the same row records the same click again, and the page still shows only
    // J_City_320100 as chosen.
    void rightClickTicksRegionAndShowsPrices() {
        openRegionChooser();
        loadAndMatch(QStringLiteral("原参数价格"));
        auto* view = control<ReportView>(*window, QStringLiteral("超级列表框1"));
        rightClickRow(view, 0);
        const QString click = QStringLiteral("J_City_320100 true none");
        QTRY_COMPARE(recordedClicks(pageOf(*window)), QStringList{click});
        QCOMPARE(checkBoxStates(pageOf(*window)),
                 statesWithChosen(QStringLiteral("J_City_320100")));
        // With 原参数价格 the boxes show the template texts unchanged, 8.50 and 3.00. With 一星客户 they
        // show 9.5 and 3, as the next test expects.
        QCOMPARE(control<QLineEdit>(*window, QStringLiteral("编辑框_首重价格"))->text(),
                 QStringLiteral("8.50"));
        QCOMPARE(control<QLineEdit>(*window, QStringLiteral("编辑框_续重价格"))->text(),
                 QStringLiteral("3.00"));
        QVERIFY(window->editorList().isChecked(0));

        rightClickRow(view, 0);
        QTRY_COMPARE(recordedClicks(pageOf(*window)), (QStringList{click, click}));
        QCOMPARE(checkBoxStates(pageOf(*window)),
                 statesWithChosen(QStringLiteral("J_City_320100")));
    }

    // The row of 火星 has no code: its prices are shown and the page is left alone,
    // as the click on 广东 that follows shows.
    void rowWithoutCodeShowsPricesOnly() {
        // Row 0 is clicked, then row 1 (火星). The price boxes show row 1's prices, and only the
        // last row clicked stays checked.
        openRegionChooser();
        loadAndMatch(QStringLiteral("一星客户"));
        auto* view = control<ReportView>(*window, QStringLiteral("超级列表框1"));
        rightClickRow(view, 0);
        rightClickRow(view, 1);
        QCOMPARE(control<QLineEdit>(*window, QStringLiteral("编辑框_首重价格"))->text(),
                 QStringLiteral("9.5"));
        QCOMPARE(control<QLineEdit>(*window, QStringLiteral("编辑框_续重价格"))->text(),
                 QStringLiteral("3"));
        QVERIFY(!window->editorList().isChecked(0));
        QVERIFY(window->editorList().isChecked(1));

        // The recorded clicks hold only rows 0 and 2, so the click on 火星 sent nothing to the page.
        rightClickRow(view, 2);
        QTRY_COMPARE(recordedClicks(pageOf(*window)),
                     (QStringList{QStringLiteral("J_City_320100 true none"),
                                  QStringLiteral("J_Group_3 true none")}));
    }

    // Every sheet shown gets the hidden code column after its ID, so that matching
    // and the price boxes read the same columns as for a template.
    void workbookSheetGetsHiddenCodeColumn() {
        // Queues the path that FakePrompts returns when the window asks for a file.
        prompts.nextFiles << fixture(QStringLiteral("prices.xls"));
        QTest::mouseClick(control<QPushButton>(*window, QStringLiteral("按钮1")), Qt::LeftButton);
        const ReportList& list = window->editorList();
        // 代码 is inserted at index 1, after ID, and below it is given width 0 so it stays hidden.
        QTRY_COMPARE(list.columnTitles(),
                     (QStringList{QStringLiteral("ID"), QStringLiteral("代码"),
                                  QStringLiteral("地区"), QStringLiteral("首重价格"),
                                  QStringLiteral("续重价格"), QStringLiteral("到达时间")}));
        QList<int> widths;
        for (int column = 0; column < list.columnCount(); ++column)
            widths << list.columnWidth(column);
        QCOMPARE(widths, (QList<int>{40, 0, 80, 80, 80, 80}));

        QTest::mouseClick(control<QPushButton>(*window, QStringLiteral("按钮3")), Qt::LeftButton);
        // Matching writes the code into that hidden column of row 0.
        QCOMPARE(list.cell(0, editorlist::kCode), QStringLiteral("J_City_320100"));
        // The sheet's header names the price columns.
        rightClickRow(control<ReportView>(*window, QStringLiteral("超级列表框1")), 0);
        // These prices, 8 and 4, come from the workbook's own price columns, not from a template.
        QCOMPARE(control<QLineEdit>(*window, QStringLiteral("编辑框_首重价格"))->text(),
                 QStringLiteral("8"));
        QCOMPARE(control<QLineEdit>(*window, QStringLiteral("编辑框_续重价格"))->text(),
                 QStringLiteral("4"));

        // Picking the second sheet in 组合框1 replaces the columns. The code column is inserted after
        // ID again, before the sheet's own F2 and 备注.
        control<QComboBox>(*window, QStringLiteral("组合框1"))->setCurrentIndex(1);
        QTRY_COMPARE(list.columnTitles(), (QStringList{QStringLiteral("ID"), QStringLiteral("代码"),
                                                       QStringLiteral("地区"), QStringLiteral("F2"),
                                                       QStringLiteral("备注")}));
    }

    void unreadableWorkbookIsReported() {
        // A file that cannot be read gives one error message naming the file, and leaves the list
        // with no columns.
        prompts.nextFiles << fixture(QStringLiteral("not-a-workbook.xls"));
        QTest::mouseClick(control<QPushButton>(*window, QStringLiteral("按钮1")), Qt::LeftButton);
        QTRY_COMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].kind, QStringLiteral("error"));
        QVERIFY(prompts.messages[0].text.contains(QStringLiteral("not-a-workbook.xls")));
        QCOMPARE(window->editorList().columnCount(), 0);
    }

    // What the template drop-down offers after the window came back to the front,
    // with 申通快递 chosen before.
    void refillsTemplatesWhenBroughtBack_data() {
        // Each row gives a database change made while another window is active, the template names
        // then expected in 组合框3, and the text expected to be chosen. An empty text means no
        // choice.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("template added")
            << QStringLiteral("CREATE TABLE \"韵达快递\" (\"ID\" TEXT)")
            << QStringList{kTemplate, QStringLiteral("申通快递"), QStringLiteral("韵达快递")}
            << QStringLiteral("申通快递");
        QTest::newRow("another template renamed")
            << QStringLiteral("ALTER TABLE \"汇通快递\" RENAME TO \"百世快递\"")
            << QStringList{QStringLiteral("百世快递"), QStringLiteral("申通快递")}
            << QStringLiteral("申通快递");
        QTest::newRow("chosen template renamed")
            << QStringLiteral("ALTER TABLE \"申通快递\" RENAME TO \"申通速递\"")
            << QStringList{kTemplate, QStringLiteral("申通速递")} << QString();
        QTest::newRow("chosen template deleted")
            << QStringLiteral("DROP TABLE \"申通快递\"") << QStringList{kTemplate} << QString();
    }
    void refillsTemplatesWhenBroughtBack() {
        QFETCH(QString, change);
        QFETCH(QStringList, names);
        QFETCH(QString, chosen);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* templates = control<QComboBox>(*window, QStringLiteral("组合框3"));
        // Index 1 is 申通快递, the template every row expects to see kept, renamed away or dropped.
        templates->setCurrentIndex(1);
        // A second top-level widget takes activation, so that reactivating the editor window
        // brings it back to the front.
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());

        db->exec(change);
        window->activateWindow();
        QTRY_VERIFY(window->isActiveWindow());
        QCOMPARE(itemTexts(templates), names);
        QCOMPARE(templates->currentText(), chosen);
        // indexOf gives -1 for the empty text, which matches a box with nothing chosen. The result
        // is converted to int to compare with currentIndex.
        QCOMPARE(templates->currentIndex(), int(names.indexOf(chosen)));
        QVERIFY(prompts.messages.isEmpty());
    }

    // The template table is dropped after being chosen. Loading then reports a failure naming it,
    // removes it from the drop-down, clears the choice and leaves the list empty.
    void choosingGoneTemplateSaysSo() {
        auto* templates = control<QComboBox>(*window, QStringLiteral("组合框3"));
        templates->setCurrentIndex(1);
        db->exec(QStringLiteral("DROP TABLE \"申通快递\""));
        choose(control<QComboBox>(*window, QStringLiteral("组合框2")),
               QStringLiteral("原参数价格"));
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].kind, QStringLiteral("failure"));
        QCOMPARE(prompts.messages[0].text, texts::kTemplateGone.arg(QStringLiteral("申通快递")));
        QCOMPARE(itemTexts(templates), QStringList{kTemplate});
        QCOMPARE(templates->currentIndex(), -1);
        QCOMPARE(window->editorList().rowCount(), 0);
    }

    // The row of 江苏南京 has the code J_City_320100, the row of 火星 none.
    void statusLineTellsWhatRightClickDid_data() {
        // Status texts by case: about:blank has no box for the code, an empty address means no
        // page was opened, and row 1 (火星) has no code.
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("status");
        QTest::newRow("box ticked")
            << regionChooserUrl().toString() << 0 << QStringLiteral("已勾选 南京 (J_City_320100)");
        QTest::newRow("no such box on the page")
            << QStringLiteral("about:blank") << 0 << QStringLiteral("页面上没有找到 J_City_320100");
        QTest::newRow("no page opened") << QString() << 0 << QStringLiteral("页面尚未加载完成");
        QTest::newRow("row without a code") << regionChooserUrl().toString() << 1
                                            << texts::kRowWithoutCode.arg(QStringLiteral("火星"));
    }
    void statusLineTellsWhatRightClickDid() {
        QFETCH(QString, address);
        QFETCH(int, row);
        QFETCH(QString, status);
        // With no address the window is only shown, so no page has finished loading when the
        // right-click comes.
        if (address.isEmpty()) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        } else {
            openPage(address);
        }
        loadAndMatch(QStringLiteral("原参数价格"));
        rightClickRow(control<ReportView>(*window, QStringLiteral("超级列表框1")), row);
        QTRY_COMPARE(control<QLabel>(*window, QStringLiteral("透明标签_状态"))->text(), status);
    }

    // The sandbox is off for root only; the pages are drawn in software where the
    // program found no graphics hardware to use.
    void statusLineTellsSandboxAndDrawing() {
        // The expected status is built from the same two checks: the sandbox note when the
        // effective user id is 0, and the software-drawing note. The two are joined by
        // kStatusSeparator, and the text is empty when neither applies.
        QStringList notes;
        if (geteuid() == 0)
            notes << texts::kSandboxOff;
        if (drawInSoftwareWithoutHardware())
            notes << texts::kSoftwareDrawing;
        QCOMPARE(control<QLabel>(*window, QStringLiteral("透明标签_状态"))->text(),
                 notes.join(texts::kStatusSeparator));
    }

    // A page whose drawing process ended is blank: the status line says so, and a
    // page that ends normally says nothing.
    void statusLineTellsThePageCouldNotBeShown_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("told");
        QTest::newRow("crashed") << int(QWebEnginePage::CrashedTerminationStatus) << true;
        QTest::newRow("killed") << int(QWebEnginePage::KilledTerminationStatus) << true;
        QTest::newRow("abnormal") << int(QWebEnginePage::AbnormalTerminationStatus) << true;
        QTest::newRow("normal") << int(QWebEnginePage::NormalTerminationStatus) << false;
    }
    void statusLineTellsThePageCouldNotBeShown() {
        QFETCH(int, status);
        QFETCH(bool, told);
        auto* line = control<QLabel>(*window, QStringLiteral("透明标签_状态"));
        const QString before = line->text();
        // The page's own termination signal is emitted directly, with the status converted back to
        // the enum and 139 as the exit code. The label must change only for abnormal endings.
        emit pageOf(*window).renderProcessTerminated(
            QWebEnginePage::RenderProcessTerminationStatus(status), 139);
        QCOMPARE(line->text(), told ? texts::kPageNotShown : before);
    }

    // The region page is drawn, in software too: its pixels are not all one colour.
    void pageIsDrawn() {
        openRegionChooser();
        auto* view = control<QWebEngineView>(*window, QStringLiteral("超文本浏览框1"));
        // Grabs the view repeatedly, for up to 30 seconds, until it is no longer a single colour.
        QTRY_VERIFY_WITH_TIMEOUT(!isOneColour(view->grab().toImage()), 30000);
    }

    void browserKeepsCookiesBesideDatabase() {
        // The profile must be persistent, stored at browserProfileFolder of the database path and
        // in the database's folder, with cookies forced to persist.
        QWebEngineProfile* profile = pageOf(*window).profile();
        QVERIFY(!profile->isOffTheRecord());
        QCOMPARE(profile->persistentStoragePath(), browserProfileFolder(db->path()));
        QCOMPARE(QFileInfo(profile->persistentStoragePath()).absolutePath(),
                 QFileInfo(db->path()).absolutePath());
        QCOMPARE(profile->persistentCookiesPolicy(), QWebEngineProfile::ForcePersistentCookies);
    }

private:
    // Opens the region chooser page served for the tests, through the same path the seller uses.
    void openRegionChooser() { openPage(regionChooserUrl().toString()); }

    // Shows the window and opens the address as the seller does, with 按钮4.
    void openPage(const QString& address) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        control<QLineEdit>(*window, QStringLiteral("编辑框2"))->setText(address);
        // The spy is created before the click so a quick loadFinished is not missed. Its first
        // argument says whether loading succeeded.
        QSignalSpy loaded(&pageOf(*window), &QWebEnginePage::loadFinished);
        QTest::mouseClick(control<QPushButton>(*window, QStringLiteral("按钮4")), Qt::LeftButton);
        QVERIFY(loaded.wait(30000));
        QVERIFY(loaded.first().first().toBool());
    }

    // Order matters: the template first, then the level that loads it, then 按钮3, so the codes are
    // filled in for the loaded rows.
    void loadAndMatch(const QString& level) {
        control<QComboBox>(*window, QStringLiteral("组合框3"))->setCurrentIndex(0);
        choose(control<QComboBox>(*window, QStringLiteral("组合框2")), level);
        QTest::mouseClick(control<QPushButton>(*window, QStringLiteral("按钮3")), Qt::LeftButton);
    }

    // Shared database from databaseKeptUntilExit; the fixture does not own it.
    TestDatabase* db = nullptr;
    // Records every message the window shows and supplies queued file choices. It is declared
    // before window, so it is destroyed after it.
    FakePrompts prompts;
    // Rebuilt in init and destroyed in cleanup for every test.
    std::unique_ptr<EditorWindow> window;
};

int main(int argc, char* argv[]) {
    // Runs the test class through runWebEngineTest.
    return runWebEngineTest<EditorWindowTest>(argc, argv);
}
#include "tst_editorwindow.moc"
