/*
 * Drives the maintenance page over a temporary database the way a user does: pick a template,
 * right-click a row to load it into the editor, type through the input method, click buttons.
 * After each action a test compares three things: the messages FakePrompts collected, the rows
 * read back from the database, and the rows the list shows. Holding a row is central. A
 * right-click or a successful add makes a row held, while a delete or a template switch releases
 * it. Tests clear prompts just before the action they check, so earlier messages drop out.
 */
#include "FakePrompts.h"
#include "TestDatabase.h"

#include "core/TemplateLayout.h"
#include "core/TemplateStore.h"
#include "core/Texts.h"
#include "fee/DestinationLookup.h"
#include "fee/FeeCalculation.h"
#include "fee/FeeLists.h"
#include "maintain/MaintenancePage.h"
#include "ui/ReportList.h"
#include "ui/ReportView.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "TestHelpers.h"

namespace {

// PageDriver creates kTemplate with the rows it is given and creates kOther with no rows passed.
// Tests switch to kOther or use its name to cause clashes.
const QString kTemplate = QStringLiteral("汇通快递");
const QString kOther = QStringLiteral("申通快递");

// A row whose level increments tell where they are: "<column>.<id>".
QStringList rowWithIncrements(const QString& id, const QString& region, const QString& first) {
    // Starts from templateRow with an extra-weight price of 2. It then overwrites each increment
    // column before kArrival with its column number and the ID, so row ID 5 reads 20.5 in column
    // 20. A box that shows such text therefore proves which cell it was loaded from.
    QStringList row = templateRow(id, region, first, QStringLiteral("2"));
    for (int column = layout::kFirstIncrement; column < layout::kArrival; ++column)
        row[column] = QString::number(column) + QLatin1Char('.') + id;
    return row;
}

QList<QStringList> fiveRows() {
    // The IDs run 1, 2, 3, 5, 4, so list order and ID order differ and the largest ID, 5, sits at
    // index 3. First-weight prices run from 10 to 14 in list order.
    return {rowWithIncrements(QStringLiteral("1"), QStringLiteral("上海"), QStringLiteral("10")),
            rowWithIncrements(QStringLiteral("2"), QStringLiteral("北京"), QStringLiteral("11")),
            rowWithIncrements(QStringLiteral("3"), QStringLiteral("广州"), QStringLiteral("12")),
            rowWithIncrements(QStringLiteral("5"), QStringLiteral("南京"), QStringLiteral("13")),
            rowWithIncrements(QStringLiteral("4"), QStringLiteral("杭州"), QStringLiteral("14"))};
}

// Every row of a list, cells in column order.
QList<QStringList> listRows(const ReportList& list) {
    // Reads the model row by row. Tests compare the result with the stored rows to show that list
    // and table agree after an action.
    QList<QStringList> rows;
    for (int row = 0; row < list.rowCount(); ++row)
        rows << list.rowCells(row);
    return rows;
}

// Collects each row's ID cell in row order, without trimming.
QStringList ids(const QList<QStringList>& rows) {
    QStringList result;
    for (const QStringList& row : rows)
        result << row[layout::kId];
    return result;
}

// A template priced by weight tiers: its tier columns after the 41 and a note column
// of its own between them.
const QString kTiered = QStringLiteral("韵达快递");
// The titles and the editor box names of the three tiers, in tier order. Box i holds the tier
// whose column is kFirstTierColumn + i.
const QStringList kTierTitles{QStringLiteral("0.5KG内价格"), QStringLiteral("1KG内价格"),
                              QStringLiteral("3KG内价格")};
const QStringList kTierBoxes{QStringLiteral("编辑框_重量段_0.5KG内价格"),
                             QStringLiteral("编辑框_重量段_1KG内价格"),
                             QStringLiteral("编辑框_重量段_3KG内价格")};
// Skips the note column that follows the layout's own columns.
const int kFirstTierColumn = layout::kColumnCount + 1;

QList<QStringList> tieredRows() {
    QList<QStringList> rows;
    for (int id = 1; id <= 3; ++id) {
        const QString n = QString::number(id);
        // Each row is the layout's columns with region 江苏, an empty first weight and an extra
        // weight of 1.5, followed by a note and three tier prices. Row ID 2 therefore ends with
        // 备注2, 2.8, 2.2, 25.
        rows << templateRow(n, QStringLiteral("江苏"), {}, QStringLiteral("1.5")) +
                    QStringList{QStringLiteral("备注") + n, n + QStringLiteral(".8"),
                                n + QStringLiteral(".2"), n + QStringLiteral("5")};
    }
    return rows;
}

QStringList tieredColumns() {
    // Column titles that line up with tieredRows: the layout names, the note, then the tier
    // titles.
    return layout::columnNames() + QStringList{QStringLiteral("备注")} + kTierTitles;
}

// The maintenance page over a temporary database holding kTemplate (and kOther),
// driven as a seller drives it: picker, right-clicks, typing, buttons.
class PageDriver {
public:
    // The page receives the database path and the FakePrompts object, which tests read back
    // through texts() and messages and which answers confirmations from confirmAnswers. db and
    // prompts are declared before page, so both outlive it.
    explicit PageDriver(const QList<QStringList>& rows = fiveRows()) {
        db.createTemplate(kTemplate, rows);
        db.createTemplate(kOther);
        page = std::make_unique<MaintenancePage>(db.path(), prompts);
        // Fills the template picker from the database's table list. Tests call setCatalogue again
        // whenever tables change behind the page.
        page->setCatalogue(db.tables());
        page->resize(600, 620);
        page->show();
        // Waits until the page is on screen, so the geometry that rightClick and clickHeader rely
        // on comes from laid-out widgets.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }

    // Finds a child widget by object name through the shared helper.
    template <typename T> T* control(const QString& name) const {
        return ::control<T>(*page, name);
    }
    ReportView* view() const { return control<ReportView>(QStringLiteral("超级列表框1_公司模板")); }
    // The view's model is the ReportList whose rows, cells, item values and check marks the tests
    // inspect.
    ReportList& list() const { return *qobject_cast<ReportList*>(view()->model()); }

    // Chooses an item with the keyboard, as a user does, so the choice is reported
    // even when the item was chosen already.
    void chooseItem(const QString& comboName, int index) {
        // Setting index - 1 first and then pressing Down makes the final step a key press that
        // lands on index. For index 0 the combo starts at -1 with nothing chosen. The comparison
        // confirms the key reached index.
        QComboBox* combo = control<QComboBox>(comboName);
        combo->setCurrentIndex(index - 1);
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), index);
    }
    // Adds kTiered to the database and chooses it.
    void chooseTiered() {
        // Writes the tiered template directly through TemplateStore, then refreshes the picker so
        // that kTiered is listed before it is chosen.
        TemplateStore(db.path()).createTemplate(kTiered, tieredColumns(), tieredRows());
        page->setCatalogue(db.tables());
        choose(kTiered);
    }
    void choose(const QString& name = kTemplate) {
        // findText turns the template name into its position in the picker.
        chooseItem(QStringLiteral("组合框3"),
                   control<QComboBox>(QStringLiteral("组合框3"))->findText(name));
    }
    void chooseLevel(int level) { chooseItem(QStringLiteral("组合框2"), level); }

    void rightClick(int row) {
        // Aims at the row's ID cell.
        const QModelIndex index = list().index(row, layout::kId);
        // Scrolls first so that rows far down a long list have an on-screen rectangle to click.
        view()->scrollTo(index);
        const QPoint point = view()->visualRect(index).center();
        // The event carries the point in viewport coordinates and again in global coordinates, as
        // a real right-click does.
        QContextMenuEvent event(QContextMenuEvent::Mouse, point,
                                view()->viewport()->mapToGlobal(point));
        QApplication::sendEvent(view()->viewport(), &event);
    }
    void clickHeader(int column) {
        QHeaderView* header = view()->header();
        // The centre of the section in header viewport coordinates: its left edge plus half its
        // width, at half the header's height.
        const QPoint point(header->sectionViewportPosition(column) +
                               header->sectionSize(column) / 2,
                           header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, point);
    }
    // Replaces a box's text as a person does: select all, erase, then type through the
    // input method, which is how Chinese text arrives.
    void type(const QString& boxName, const QString& text) {
        QLineEdit* box = control<QLineEdit>(boxName);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        // An empty text commits nothing, so the box stays empty after the Backspace.
        QInputMethodEvent typing;
        typing.setCommitString(text);
        QApplication::sendEvent(box, &typing);
    }
    void click(const QString& buttonName) {
        QTest::mouseClick(control<QPushButton>(buttonName), Qt::LeftButton);
    }
    QString text(const QString& boxName) const { return control<QLineEdit>(boxName)->text(); }
    // Reads kTemplate back from the database itself, not from the list, so tests can compare the
    // two.
    QList<QStringList> rows() const { return db.rows(kTemplate); }

    TestDatabase db;
    FakePrompts prompts;
    std::unique_ptr<MaintenancePage> page;
};

// The row with the ID, or an empty row.
QStringList rowWithId(const QList<QStringList>& rows, const QString& id) {
    // Compares the ID text exactly, so " 3" and "3" do not match each other here.
    for (const QStringList& row : rows)
        if (row[layout::kId] == id)
            return row;
    return {};
}

// kEditorBoxes and kEditorColumns are parallel: box i edits column i, so tests loop over both with
// a single index.
const QStringList kEditorBoxes{
    QStringLiteral("编辑框_市区"),     QStringLiteral("编辑框_首重价格"),
    QStringLiteral("编辑框_续重价格"), QStringLiteral("编辑框_手续费1"),
    QStringLiteral("编辑框_手续费2"),  QStringLiteral("编辑框_其他手续费"),
    QStringLiteral("编辑框_联系方式"), QStringLiteral("编辑框_到达时间")};
const QList<int> kEditorColumns{layout::kRegion,    layout::kFirstWeight, layout::kExtraWeight,
                                layout::kFee20To30, layout::kFee30To50,   layout::kOtherFee,
                                layout::kContact,   layout::kArrival};

// The five increment boxes of whichever level is chosen. Box j edits layout::levelColumn(level,
// j).
const QStringList kIncrementBoxes{QStringLiteral("编辑框15"), QStringLiteral("编辑框16"),
                                  QStringLiteral("编辑框17"), QStringLiteral("编辑框18"),
                                  QStringLiteral("编辑框19")};

} // namespace

class MaintenancePageTest : public QObject {
    Q_OBJECT

private slots:
    void choosingListsTheTemplateEveryTime_data() {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::newRow("five rows") << fiveRows();
        QTest::newRow("no rows") << QList<QStringList>();
    }
    // Choosing the same template twice has to rebuild the list each time. Each choice reports
    // kSuccess, and the rows come back identical, also for a template with no rows.
    void choosingListsTheTemplateEveryTime() {
        QFETCH(QList<QStringList>, rows);
        PageDriver driver(rows);
        driver.choose();
        QCOMPARE(driver.list().columnTitles(), layout::columnNames());
        QCOMPARE(listRows(driver.list()), rows);
        // Each row carries its identity in the store, whatever its ID text.
        const StoredTable stored = TemplateStore(driver.db.path()).readTable(kTemplate);
        for (int row = 0; row < rows.size(); ++row)
            QCOMPARE(driver.list().itemValue(row), stored.rows[row].rowId);
        // The group box title and the rename box both take the chosen template's name.
        QCOMPARE(driver.control<QGroupBox>(QStringLiteral("分组框2"))->title(), kTemplate);
        QCOMPARE(driver.text(QStringLiteral("编辑框14")), kTemplate);
        driver.choose();
        QCOMPARE(driver.prompts.texts(), (QStringList{texts::kSuccess, texts::kSuccess}));
        QCOMPARE(listRows(driver.list()), rows);
    }

    void choosingAnUnreadableTemplateSaysSo_data() {
        QTest::addColumn<bool>("removeFile");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("reason");
        QTest::newRow("table gone")
            << false << QStringList{texts::kQueryFailed} << texts::kReasonNoSuchTable;
        QTest::newRow("file gone")
            << true << QStringList{texts::kConnectFailed} << QStringLiteral("找不到数据库文件");
    }
    // removeFile deletes the database file, otherwise the template's table is dropped. Either way
    // the page reports a failure whose reason names the cause, and it shows no rows.
    void choosingAnUnreadableTemplateSaysSo() {
        QFETCH(bool, removeFile);
        QFETCH(QStringList, messages);
        QFETCH(QString, reason);
        PageDriver driver;
        if (removeFile)
            QVERIFY(QFile::remove(driver.db.path()));
        else
            driver.db.exec(QStringLiteral("DROP TABLE 汇通快递"));
        // The choice comes after the damage, so the read itself is what fails.
        driver.choose();
        QCOMPARE(driver.prompts.texts(), messages);
        QVERIFY2(driver.prompts.messages[0].reason.contains(reason),
                 qPrintable(driver.prompts.messages[0].reason));
        QCOMPARE(driver.list().rowCount(), 0);
    }

    // The ID column fits the widest ID, also far down a long template.
    void idColumnFitsTheWidestId() {
        // 1200 rows put the four-digit ID far below the rows shown first, so the ID column must
        // fit an ID that starts out off screen.
        QList<QStringList> rows;
        for (int id = 1; id <= 1200; ++id)
            rows << templateRow(QString::number(id), QStringLiteral("南京"), QStringLiteral("8"),
                                QStringLiteral("5"));
        PageDriver driver(rows);
        driver.choose();
        // The width needed is the text width of 1200 plus the style's indicator width, which
        // leaves room for the row's check mark.
        const int needed = driver.view()->fontMetrics().horizontalAdvance(QStringLiteral("1200")) +
                           driver.view()->style()->pixelMetric(QStyle::PM_IndicatorWidth);
        QVERIFY2(driver.view()->columnWidth(layout::kId) > needed,
                 qPrintable(QString::number(driver.view()->columnWidth(layout::kId))));
    }

    void rightClickLoadsTheRowAndMarksIt() {
        PageDriver driver;
        driver.choose();
        // Right-clicking row 1 and then row 3 tests that the mark moves. Only the last row clicked
        // stays checked, and every editor box shows that row's cell.
        for (int row : {1, 3}) {
            driver.rightClick(row);
            for (int box = 0; box < kEditorBoxes.size(); ++box)
                QCOMPARE(driver.text(kEditorBoxes[box]),
                         driver.list().cell(row, kEditorColumns[box]));
            for (int other = 0; other < driver.list().rowCount(); ++other)
                QCOMPARE(driver.list().isChecked(other), other == row);
        }
    }

    void addStoresTheEditorRow_data() {
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("province");
        QTest::addColumn<QStringList>("stored");
        const QString n = layout::kNotFilled;
        // A region alone is enough to add a row. The other seven boxes are stored as kNotFilled,
        // and the province 江苏 is derived from 南京市.
        QTest::newRow("region only")
            << QStringList{QStringLiteral("南京市"), {}, {}, {}, {}, {}, {}, {}}
            << QStringLiteral("江苏") << QStringList{QStringLiteral("南京市"), n, n, n, n, n, n, n};
        const QStringList full{QStringLiteral("江苏南京"),
                               QStringLiteral("8"),
                               QStringLiteral("2"),
                               QStringLiteral("0.5"),
                               QStringLiteral("1"),
                               QStringLiteral("3"),
                               QStringLiteral("客服 '400' \"VIP\""),
                               QStringLiteral("2")};
        // Both kinds of quote in the contact are stored exactly as typed.
        QTest::newRow("every box, quotes as typed") << full << QStringLiteral("江苏") << full;
        // A region the page cannot place gets kUnknownRegion as its province.
        QTest::newRow("unknown region")
            << QStringList{QStringLiteral("火星"), QStringLiteral("8"), {}, {}, {}, {}, {}, {}}
            << layout::kUnknownRegion
            << QStringList{QStringLiteral("火星"), QStringLiteral("8"), n, n, n, n, n, n};
    }
    void addStoresTheEditorRow() {
        QFETCH(QStringList, boxes);
        QFETCH(QString, province);
        QFETCH(QStringList, stored);
        PageDriver driver;
        driver.choose();
        // Drops the message from choosing, so only the add's message is compared.
        driver.prompts.clear();
        for (int box = 0; box < kEditorBoxes.size(); ++box)
            driver.type(kEditorBoxes[box], boxes[box]);
        driver.click(QStringLiteral("按钮6"));

        // Every column the editor does not fill is stored as kEmptyCell, and the new row gets ID
        // 6. The boxes are rewritten with the stored values, so a box left empty now shows
        // kNotFilled.
        QStringList expected(layout::kColumnCount, layout::kEmptyCell);
        expected[layout::kId] = QStringLiteral("6");
        expected[layout::kProvince] = province;
        for (int box = 0; box < kEditorBoxes.size(); ++box) {
            expected[kEditorColumns[box]] = stored[box];
            QCOMPARE(driver.text(kEditorBoxes[box]), stored[box]);
        }
        QCOMPARE(driver.prompts.texts(), QStringList{texts::kAdded});
        QCOMPARE(driver.rows().size(), 6);
        QCOMPARE(driver.rows().last(), expected);
        QCOMPARE(listRows(driver.list()), driver.rows());
        // The added row becomes the current row and is checked, which makes it the row the editor
        // now holds.
        QCOMPARE(driver.view()->currentIndex().row(), 5);
        QVERIFY(driver.list().isChecked(5));
    }

    // After adding from row ID 1's editor, the editor holds the new row ID 6. The following modify
    // must change ID 6 and leave ID 1 as it was, and none of the first five rows may remain
    // checked.
    void addedRowIsTheOneTheEditorHolds() {
        PageDriver driver;
        driver.choose();
        driver.rightClick(0);
        driver.type(QStringLiteral("编辑框_市区"), QStringLiteral("苏州"));
        driver.click(QStringLiteral("按钮6"));
        driver.type(QStringLiteral("编辑框_首重价格"), QStringLiteral("9"));
        driver.click(QStringLiteral("按钮5"));
        QCOMPARE(rowWithId(driver.rows(), QStringLiteral("6"))[layout::kFirstWeight],
                 QStringLiteral("9"));
        QCOMPARE(rowWithId(driver.rows(), QStringLiteral("1")), fiveRows()[0]);
        QCOMPARE(listRows(driver.list()), driver.rows());
        for (int row = 0; row < 5; ++row)
            QVERIFY(!driver.list().isChecked(row));
    }

    void newIdsNeverRepeatAfterADeletion() {
        PageDriver driver;
        driver.choose();
        driver.rightClick(1); // ID 2
        driver.click(QStringLiteral("按钮7"));
        for (const char* region : {"苏州", "无锡"}) {
            driver.type(QStringLiteral("编辑框_市区"), QString::fromUtf8(region));
            driver.click(QStringLiteral("按钮6"));
        }
        // Deleting ID 2 frees that ID, yet the two adds take 6 and 7 and are appended after the
        // remaining rows.
        QCOMPARE(ids(driver.rows()),
                 (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5"),
                              QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("7")}));
        QCOMPARE(listRows(driver.list()), driver.rows());
    }

    void modifyWritesTheEditorIntoItsRow_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("stored");
        QTest::newRow("price") << QStringLiteral("编辑框_首重价格") << QStringLiteral("12.5")
                               << int(layout::kFirstWeight) << QStringLiteral("12.5");
        // An emptied region is stored as kEmptyCell, while an emptied arrival box is stored as an
        // empty string.
        QTest::newRow("empty region") << QStringLiteral("编辑框_市区") << QString()
                                      << int(layout::kRegion) << layout::kEmptyCell;
        QTest::newRow("empty arrival")
            << QStringLiteral("编辑框_到达时间") << QString() << int(layout::kArrival) << QString();
        QTest::newRow("quotes") << QStringLiteral("编辑框_联系方式")
                                << QStringLiteral("it's \"here\"") << int(layout::kContact)
                                << QStringLiteral("it's \"here\"");
    }
    void modifyWritesTheEditorIntoItsRow() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(int, column);
        QFETCH(QString, stored);
        PageDriver driver;
        driver.choose();
        driver.prompts.clear();
        driver.rightClick(2);
        driver.type(box, typed);
        driver.click(QStringLiteral("按钮5"));

        // Every empty cell but the last is stored as "空".
        QStringList expected = fiveRows()[2];
        for (int c = 0; c < layout::kArrival; ++c)
            if (expected[c].isEmpty())
                expected[c] = layout::kEmptyCell;
        // Modify writes the held row, ID 3 at index 2, back as a whole, so its untouched empty
        // cells change as well. Only the edited column takes the typed value.
        expected[column] = stored;
        QCOMPARE(driver.prompts.texts(), QStringList{texts::kSuccess});
        QCOMPARE(driver.rows()[2], expected);
        QCOMPARE(listRows(driver.list()), driver.rows());
    }

    // Rows carried over from older files may share an ID or pad it with blanks: each
    // button still changes the row the editor holds, and only that row.
    void changesReachOnlyTheHeldRow_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("column");
        QTest::newRow("modify") << QStringLiteral("按钮5") << QStringLiteral("编辑框_首重价格")
                                << int(layout::kFirstWeight);
        QTest::newRow("level") << QStringLiteral("按钮14") << QStringLiteral("编辑框15")
                               << layout::levelColumn(1, 0);
        QTest::newRow("contact") << QStringLiteral("按钮16") << QStringLiteral("编辑框_联系方式")
                                 << int(layout::kContact);
        QTest::newRow("delete") << QStringLiteral("按钮7") << QString() << -1;
    }
    void changesReachOnlyTheHeldRow() {
        QFETCH(QString, button);
        QFETCH(QString, box);
        QFETCH(int, column);
        // Indexes 1, 2 and 3 get the IDs 3, " 3" and 3, so the ID text would match several rows.
        // The held row is index 2, the padded one.
        QList<QStringList> rows = fiveRows();
        rows[1][layout::kId] = QStringLiteral("3");
        rows[2][layout::kId] = QStringLiteral(" 3");
        rows[3][layout::kId] = QStringLiteral("3");
        PageDriver driver(rows);
        driver.choose();
        // Level 1 is chosen so that the increment boxes are enabled for the level button.
        driver.chooseLevel(1);
        driver.rightClick(2);
        if (!box.isEmpty())
            driver.type(box, QStringLiteral("77"));
        driver.prompts.clear();
        driver.click(button);

        // A column of -1 marks the delete case, where only index 2 goes. Otherwise stored row 2
        // must hold 77 in the edited column, and the expected rows take that stored row whole,
        // because modify also rewrites its empty cells.
        if (column < 0) {
            QCOMPARE(driver.prompts.texts(), QStringList{texts::kDeleted});
            rows.removeAt(2);
        } else {
            QCOMPARE(driver.prompts.texts(), QStringList{texts::kSuccess});
            QCOMPARE(driver.rows()[2][column], QStringLiteral("77"));
            rows[2] = driver.rows()[2];
        }
        QCOMPARE(driver.rows(), rows);
        // The list shows the ID without its blanks.
        for (QStringList& row : rows)
            row[layout::kId] = row[layout::kId].trimmed();
        QCOMPARE(listRows(driver.list()), rows);
    }

    // A row deleted by another program is not "changed": the page says it failed, and why.
    void rowGoneBehindThePageFails() {
        PageDriver driver;
        driver.choose();
        driver.rightClick(1);
        // Removes ID 2, the held row, directly in the database while the page still shows it.
        driver.db.exec(QStringLiteral("DELETE FROM 汇通快递 WHERE ID = '2'"));
        driver.prompts.clear();
        driver.click(QStringLiteral("按钮5"));
        driver.click(QStringLiteral("按钮7"));
        QCOMPARE(driver.prompts.texts(), (QStringList{texts::kChangeFailed, texts::kDeleteFailed}));
        for (const FakePrompts::Message& message : driver.prompts.messages) {
            QCOMPARE(message.kind, QStringLiteral("failure"));
            QCOMPARE(message.reason, texts::kRowGone);
        }
        // The failed actions leave the list unchanged, so it still shows the vanished row.
        QCOMPARE(driver.list().rowCount(), 5);
    }

    void deleteRemovesTheHeldRowOnly() {
        PageDriver driver;
        driver.choose();
        driver.prompts.clear();
        driver.rightClick(1);
        driver.click(QStringLiteral("按钮7"));
        // The second delete fails because the first one released the held row.
        driver.click(QStringLiteral("按钮7"));
        QCOMPARE(driver.prompts.texts(), (QStringList{texts::kDeleted, texts::kDeleteFailed}));
        QList<QStringList> expected = fiveRows();
        expected.removeAt(1);
        QCOMPARE(driver.rows(), expected);
        QCOMPARE(listRows(driver.list()), expected);
    }

    void deletedRowIsNotHeldInAnotherTemplate() {
        PageDriver driver;
        // kOther is rebuilt with the same five rows, so it has a row identical to the deleted one.
        // Choosing it must still leave no row held, so modify fails there and kOther keeps its
        // rows.
        driver.db.exec(QStringLiteral("DROP TABLE 申通快递"));
        driver.db.createTemplate(kOther, fiveRows());
        driver.choose();
        driver.rightClick(1); // ID 2
        driver.click(QStringLiteral("按钮7"));
        driver.choose(kOther);
        driver.prompts.clear();
        driver.click(QStringLiteral("按钮5"));
        QCOMPARE(driver.prompts.texts(), QStringList{texts::kChangeFailed});
        QCOMPARE(driver.db.rows(kOther), fiveRows());
    }

    // Each button with the message it shows when the table refuses its statement.
    void refusedChangesLeaveListAndTableAlike_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("add") << QStringLiteral("按钮6") << texts::kSaveFailedDuplicate;
        QTest::newRow("modify") << QStringLiteral("按钮5") << texts::kChangeFailed;
        QTest::newRow("delete") << QStringLiteral("按钮7") << texts::kDeleteFailed;
        QTest::newRow("level, row") << QStringLiteral("按钮14") << texts::kChangeFailed;
        QTest::newRow("level, all rows") << QStringLiteral("按钮10") << texts::kChangeFailed;
        QTest::newRow("contact, row") << QStringLiteral("按钮16") << texts::kChangeFailed;
        QTest::newRow("contact, all rows") << QStringLiteral("按钮11") << texts::kChangeFailed;
    }
    void refusedChangesLeaveListAndTableAlike() {
        QFETCH(QString, button);
        QFETCH(QString, message);
        PageDriver driver;
        driver.choose();
        driver.chooseLevel(1);
        driver.rightClick(1);
        // Every box gets 7, a valid number, so only the database can refuse. With level 1 chosen,
        // the increment boxes are enabled.
        for (const QString& box : kEditorBoxes + kIncrementBoxes)
            driver.type(box, QStringLiteral("7"));
        driver.prompts.clear();
        // One trigger per statement kind aborts with the text "refused", which the message's
        // detail must carry.
        for (const char* change : {"INSERT", "UPDATE", "DELETE"})
            driver.db.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON 汇通快递 "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                               .arg(QLatin1String(change)));
        driver.click(button);
        // Add reports kSaveFailedDuplicate here, and the other buttons report kChangeFailed or
        // kDeleteFailed. Both the table and the list must still equal fiveRows, so the list never
        // changes for a refused statement, including the every-row buttons.
        QCOMPARE(driver.prompts.texts(), QStringList{message});
        QCOMPARE(driver.prompts.messages[0].detail, QStringLiteral("refused"));
        QCOMPARE(driver.rows(), fiveRows());
        QCOMPARE(listRows(driver.list()), fiveRows());
    }

    // A database file another program holds fails the action, named by its own
    // failure text, although the file opened; the reason says what happened.
    void heldDatabaseFailsTheAction_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("add") << QStringLiteral("按钮6") << texts::kSaveFailed;
        QTest::newRow("modify") << QStringLiteral("按钮5") << texts::kChangeFailed;
        QTest::newRow("delete") << QStringLiteral("按钮7") << texts::kDeleteFailed;
        QTest::newRow("contact, all rows") << QStringLiteral("按钮11") << texts::kChangeFailed;
    }
    void heldDatabaseFailsTheAction() {
        QFETCH(QString, button);
        QFETCH(QString, message);
        PageDriver driver;
        driver.choose();
        driver.rightClick(1);
        driver.type(QStringLiteral("编辑框_市区"), QStringLiteral("苏州"));
        driver.prompts.clear();
        {
            // The lock lives only for the click and is released at the end of the block, so the
            // checks below can read the database.
            const FileLock lock(driver.db.path());
            driver.click(button);
        }
        QCOMPARE(driver.prompts.texts(), QStringList{message});
        QCOMPARE(driver.prompts.messages[0].reason, texts::kReasonLocked);
        QCOMPARE(driver.prompts.messages[0].detail, QStringLiteral("database is locked"));
        QCOMPARE(driver.rows(), fiveRows());
        QCOMPARE(listRows(driver.list()), fiveRows());
    }

    void addWithoutDatabaseChangesNothing() {
        PageDriver driver;
        driver.choose();
        driver.prompts.clear();
        // The file is removed after the template was listed, so the add finds no database.
        QVERIFY(QFile::remove(driver.db.path()));
        driver.type(QStringLiteral("编辑框_市区"), QStringLiteral("苏州"));
        driver.click(QStringLiteral("按钮6"));
        QCOMPARE(driver.prompts.texts(), QStringList{texts::kConnectFailed});
        QCOMPARE(listRows(driver.list()), fiveRows());
    }

    void addWithoutRegionChangesNothing() {
        PageDriver driver;
        driver.choose();
        driver.prompts.clear();
        driver.type(QStringLiteral("编辑框_首重价格"), QStringLiteral("8"));
        driver.click(QStringLiteral("按钮6"));
        QCOMPARE(driver.prompts.texts(), QStringList{texts::kRegionMissing});
        // A refused add does not rewrite the editor, so the extra-weight box stays empty instead
        // of showing kNotFilled.
        QCOMPARE(driver.text(QStringLiteral("编辑框_续重价格")), QString());
        QCOMPARE(driver.rows(), fiveRows());
        QCOMPARE(listRows(driver.list()), fiveRows());
    }

    // Before any right-click, and after a delete, the editor holds no row.
    void changesWithoutAHeldRowChangeNothing_data() {
        QTest::addColumn<bool>("afterDelete");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        // Each button is tried twice: once before any row was ever held, and once right after the
        // held row was deleted.
        for (bool afterDelete : {false, true}) {
            const char* when = afterDelete ? "after delete" : "before right-click";
            QTest::addRow("%s: modify", when)
                << afterDelete << QStringLiteral("按钮5") << texts::kChangeFailed;
            QTest::addRow("%s: delete", when)
                << afterDelete << QStringLiteral("按钮7") << texts::kDeleteFailed;
            QTest::addRow("%s: level", when)
                << afterDelete << QStringLiteral("按钮14") << texts::kChangeFailed;
            QTest::addRow("%s: contact", when)
                << afterDelete << QStringLiteral("按钮16") << texts::kChangeFailed;
        }
    }
    void changesWithoutAHeldRowChangeNothing() {
        QFETCH(bool, afterDelete);
        QFETCH(QString, button);
        QFETCH(QString, message);
        PageDriver driver;
        driver.choose();
        // Level 2 enables the increment boxes, so the level button has values to write.
        driver.chooseLevel(2);
        if (afterDelete) {
            driver.rightClick(0);
            driver.click(QStringLiteral("按钮7"));
        }
        // Taken after the optional delete, so the check is that the refused click changes nothing
        // further.
        const QList<QStringList> before = driver.rows();
        for (const QString& box : kEditorBoxes + kIncrementBoxes)
            driver.type(box, QStringLiteral("7"));
        driver.prompts.clear();
        driver.click(button);
        QCOMPARE(driver.prompts.texts(), QStringList{message});
        QCOMPARE(driver.rows(), before);
        QCOMPARE(listRows(driver.list()), before);
    }

    // A template with weight tiers shows one box per tier, with the held row's prices;
    // one without shows none.
    void tierBoxesShowTheHeldRowsTiers() {
        PageDriver driver;
        driver.chooseTiered();
        // The weight tier group shows only for a template that has tier columns.
        QVERIFY(driver.control<QGroupBox>(QStringLiteral("分组框_重量段"))->isVisible());
        driver.rightClick(1);
        for (int tier = 0; tier < kTierBoxes.size(); ++tier)
            QCOMPARE(driver.text(kTierBoxes[tier]), tieredRows()[1][kFirstTierColumn + tier]);
        auto* tiers = driver.control<QComboBox>(QStringLiteral("组合框_重量段"));
        QCOMPARE(tiers->count(), kTierTitles.size());
        QCOMPARE(tiers->itemText(2), kTierTitles[2]);
        driver.choose();
        QVERIFY(!driver.control<QGroupBox>(QStringLiteral("分组框_重量段"))->isVisible());
        // The tier boxes are removed from the page, not just hidden.
        QVERIFY(!driver.page->findChild<QLineEdit*>(kTierBoxes[0]));
    }

    void modifyWritesTierPrices() {
        PageDriver driver;
        driver.chooseTiered();
        driver.rightClick(0);
        // Full-width digits with a trailing 元 are stored as 4.5, and an emptied tier box is stored
        // as kEmptyCell.
        driver.type(kTierBoxes[1], QStringLiteral("４.５元"));
        driver.type(kTierBoxes[2], QString());
        driver.prompts.clear();
        driver.click(QStringLiteral("按钮5"));
        QCOMPARE(driver.prompts.texts(), QStringList{texts::kSuccess});
        QList<QStringList> expected = tieredRows();
        // As with other modifies, the held row's empty cells before kArrival become kEmptyCell,
        // here the empty first weight.
        for (int c = 0; c < layout::kArrival; ++c)
            if (expected[0][c].isEmpty())
                expected[0][c] = layout::kEmptyCell;
        expected[0][kFirstTierColumn + 1] = QStringLiteral("4.5");
        expected[0][kFirstTierColumn + 2] = layout::kEmptyCell;
        QCOMPARE(driver.db.rows(kTiered), expected);
        QCOMPARE(listRows(driver.list()), expected);
    }

    void addStoresTierPrices() {
        PageDriver driver;
        driver.chooseTiered();
        driver.type(QStringLiteral("编辑框_市区"), QStringLiteral("苏州"));
        driver.type(kTierBoxes[0], QStringLiteral("3"));
        driver.prompts.clear();
        driver.click(QStringLiteral("按钮6"));
        QCOMPARE(driver.prompts.texts(), QStringList{texts::kAdded});
        const QStringList added = driver.db.rows(kTiered).last();
        // After the layout's columns: the note column stays an empty string, the typed tier holds
        // 3, and the two untyped tiers hold kNotFilled.
        QCOMPARE(
            added.mid(layout::kColumnCount),
            (QStringList{QString(), QStringLiteral("3"), layout::kNotFilled, layout::kNotFilled}));
        // The tiered template's IDs run from 1 to 3, so the new row gets 4.
        QCOMPARE(added.at(layout::kId), QStringLiteral("4"));
        QCOMPARE(driver.text(kTierBoxes[1]), layout::kNotFilled);
        QCOMPARE(listRows(driver.list()), driver.db.rows(kTiered));
    }

    // 全部修改 of a tier writes the chosen tier's box into every row, a number only.
    void tierUpdateForEveryRow_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("number") << QStringLiteral("5元") << QStringLiteral("5");
        QTest::newRow("no number") << QStringLiteral("五元") << QString();
    }
    void tierUpdateForEveryRow() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        PageDriver driver;
        driver.chooseTiered();
        // Picks tier index 1, so box 1 is the one whose text is written to every row.
        driver.chooseItem(QStringLiteral("组合框_重量段"), 1);
        driver.type(kTierBoxes[1], typed);
        driver.prompts.clear();
        driver.click(QStringLiteral("按钮_重量段全部修改"));
        QList<QStringList> expected = tieredRows();
        // 五元 contains no digits, so the page refuses with a message naming the tier title and the
        // typed text, and no row changes.
        if (stored.isEmpty()) {
            QCOMPARE(driver.prompts.texts(),
                     QStringList{texts::kPriceNotANumber.arg(kTierTitles[1], typed)});
        } else {
            QCOMPARE(driver.prompts.texts(), QStringList{texts::kSuccess});
            for (QStringList& row : expected)
                row[kFirstTierColumn + 1] = stored;
        }
        QCOMPARE(driver.db.rows(kTiered), expected);
        QCOMPARE(listRows(driver.list()), expected);
    }

    // The row editor's price, fee and tier boxes take a number, with full-width
    // digits and a trailing 元, or nothing; anything else is refused naming the box.
    void priceBoxesTakeOnlyNumbers_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("stored"); // empty: refused
        const QString firstWeight = QStringLiteral("编辑框_首重价格");
        const int first = layout::kFirstWeight;
        // Accepted forms: a trailing 元, blanks around the number and around 元, and full-width
        // digits and point. An empty box stores kEmptyCell.
        QTest::newRow("8元") << firstWeight << QStringLiteral("8元") << first
                             << QStringLiteral("8");
        QTest::newRow("blanks and 元")
            << firstWeight << QStringLiteral(" 12 元 ") << first << QStringLiteral("12");
        QTest::newRow("full-width")
            << firstWeight << QStringLiteral("８．５") << first << QStringLiteral("8.5");
        QTest::newRow("empty") << firstWeight << QString() << first << layout::kEmptyCell;
        // Refused forms: letters, the kNotFilled marker itself, 元 with digits after it, and a
        // comma as the decimal separator.
        QTest::newRow("abc") << firstWeight << QStringLiteral("abc") << first << QString();
        QTest::newRow("未填") << firstWeight << layout::kNotFilled << first << QString();
        QTest::newRow("元 inside") << firstWeight << QStringLiteral("8元5") << first << QString();
        QTest::newRow("comma") << firstWeight << QStringLiteral("1,5") << first << QString();
        QTest::newRow("续重价格") << QStringLiteral("编辑框_续重价格") << QStringLiteral("x")
                                  << int(layout::kExtraWeight) << QString();
        QTest::newRow("20-30") << QStringLiteral("编辑框_手续费1") << QStringLiteral("2元")
                               << int(layout::kFee20To30) << QStringLiteral("2");
        QTest::newRow("30-50") << QStringLiteral("编辑框_手续费2") << QStringLiteral("两元")
                               << int(layout::kFee30To50) << QString();
        QTest::newRow("other fee") << QStringLiteral("编辑框_其他手续费") << QStringLiteral("免")
                                   << int(layout::kOtherFee) << QString();
        QTest::newRow("tier") << kTierBoxes[2] << QStringLiteral("abc") << kFirstTierColumn + 2
                              << QString();
        QTest::newRow("tier, 元") << kTierBoxes[2] << QStringLiteral("9元") << kFirstTierColumn + 2
                                  << QStringLiteral("9");
        // Boxes of no price take any text.
        QTest::newRow("arrival") << QStringLiteral("编辑框_到达时间") << QStringLiteral("1-2天")
                                 << int(layout::kArrival) << QStringLiteral("1-2天");
    }
    void priceBoxesTakeOnlyNumbers() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(int, column);
        QFETCH(QString, stored);
        PageDriver driver;
        driver.chooseTiered();
        // The tiered template is used so that the tier boxes exist, with row 1 held.
        driver.rightClick(1);
        driver.type(box, typed);
        driver.prompts.clear();
        driver.click(QStringLiteral("按钮5"));
        if (stored.isEmpty()) {
            // The refusal names the list's title for the edited column and quotes the typed text,
            // and the table stays as tieredRows.
            QCOMPARE(driver.prompts.texts(), QStringList{texts::kPriceNotANumber.arg(
                                                 driver.list().columnTitle(column), typed)});
            QCOMPARE(driver.db.rows(kTiered), tieredRows());
        } else {
            QCOMPARE(driver.prompts.texts(), QStringList{texts::kSuccess});
            QCOMPARE(driver.db.rows(kTiered)[1][column], stored);
        }
        QCOMPARE(listRows(driver.list()), driver.db.rows(kTiered));
    }

    // 增加 refuses a price that is no number and adds nothing.
    void addRefusesAPriceThatIsNoNumber() {
        PageDriver driver;
        driver.choose();
        driver.type(QStringLiteral("编辑框_市区"), QStringLiteral("苏州"));
        driver.type(QStringLiteral("编辑框_其他手续费"), QStringLiteral("五"));
        driver.prompts.clear();
        driver.click(QStringLiteral("按钮6"));
        // The refusal names the other-fee column. The refused add leaves the first-weight box
        // empty rather than filling in kNotFilled.
        QCOMPARE(driver.prompts.texts(), QStringList{texts::kPriceNotANumber.arg(
                                             layout::kOtherFeeColumn, QStringLiteral("五"))});
        QCOMPARE(driver.text(QStringLiteral("编辑框_首重价格")), QString());
        QCOMPARE(driver.rows(), fiveRows());
        QCOMPARE(listRows(driver.list()), fiveRows());
    }

    // The level increments are prices too, for the held row and for every row.
    void levelBoxesTakeOnlyNumbers_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        // The held-row button and the every-row button validate the same way. -1 counts as a
        // number and is stored as typed.
        for (const char* button : {"按钮14", "按钮10"}) {
            QTest::addRow("%s 2元", button)
                << QString::fromUtf8(button) << QStringLiteral("2元") << QStringLiteral("2");
            QTest::addRow("%s -1", button)
                << QString::fromUtf8(button) << QStringLiteral("-1") << QStringLiteral("-1");
            QTest::addRow("%s abc", button)
                << QString::fromUtf8(button) << QStringLiteral("abc") << QString();
        }
    }
    void levelBoxesTakeOnlyNumbers() {
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        PageDriver driver;
        driver.choose();
        driver.chooseLevel(1);
        driver.rightClick(0);
        // At level 1, box 3 edits levelColumn(1, 3), and a refusal names that column's layout
        // title.
        driver.type(kIncrementBoxes[3], typed);
        driver.prompts.clear();
        driver.click(button);
        const int column = layout::levelColumn(1, 3);
        if (stored.isEmpty()) {
            QCOMPARE(driver.prompts.texts(), QStringList{texts::kPriceNotANumber.arg(
                                                 layout::columnNames()[column], typed)});
            QCOMPARE(driver.rows(), fiveRows());
        } else {
            QCOMPARE(driver.prompts.texts(), QStringList{texts::kSuccess});
            // Row 0 is the held row, so it changes with either button.
            QCOMPARE(driver.rows()[0][column], stored);
        }
        QCOMPARE(listRows(driver.list()), driver.rows());
    }

    void levelShowsTheHeldRowsIncrements() {
        PageDriver driver;
        driver.choose();
        driver.rightClick(3);
        driver.chooseLevel(2);
        for (int j = 0; j < kIncrementBoxes.size(); ++j) {
            // Row 3 has ID 5, and at level 2 box j reads (20 + j).5, meaning each box shows the
            // row's own cell and is enabled.
            QCOMPARE(driver.text(kIncrementBoxes[j]), QStringLiteral("%1.5").arg(20 + j));
            QVERIFY(driver.control<QLineEdit>(kIncrementBoxes[j])->isEnabled());
        }
        // Level 0 has no increments to edit, so each box shows kNoAmount and is disabled.
        driver.chooseLevel(0);
        for (const QString& box : kIncrementBoxes) {
            QCOMPARE(driver.text(box), layout::kNoAmount);
            QVERIFY(!driver.control<QLineEdit>(box)->isEnabled());
        }
    }

    void levelUpdateForTheHeldRow() {
        PageDriver driver;
        driver.choose();
        driver.rightClick(3); // ID 5
        driver.chooseLevel(1);
        const QStringList increments{QStringLiteral("1"), QStringLiteral("0.5"),
                                     QStringLiteral("0.1"), QStringLiteral("0.2"),
                                     QStringLiteral("1")};
        for (int j = 0; j < kIncrementBoxes.size(); ++j)
            driver.type(kIncrementBoxes[j], increments[j]);
        driver.prompts.clear();
        driver.click(QStringLiteral("按钮14"));

        // Only index 3, ID 5, takes the five typed increments.
        QList<QStringList> expected = fiveRows();
        for (int j = 0; j < increments.size(); ++j)
            expected[3][layout::levelColumn(1, j)] = increments[j];
        QCOMPARE(driver.prompts.texts(), QStringList{texts::kSuccess});
        QCOMPARE(driver.rows(), expected);
        QCOMPARE(listRows(driver.list()), expected);
    }

    // Rows whose ID is 0 or no number are updated too.
    void levelUpdateForEveryRow_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("increments");
        QTest::newRow("三星客户") << 3
                                  << QStringList{QStringLiteral("1"), QStringLiteral("2"),
                                                 QStringLiteral("3"), QStringLiteral("4"),
                                                 QStringLiteral("5.5")};
        QTest::newRow("原参数价格") << 0 << QStringList(5, layout::kNoAmount);
    }
    void levelUpdateForEveryRow() {
        QFETCH(int, level);
        QFETCH(QStringList, increments);
        QList<QStringList> rows = fiveRows();
        // Rows with ID 0 and with the non-numeric ID x join the five, and the every-row update
        // must reach them too.
        rows << rowWithIncrements(QStringLiteral("0"), QStringLiteral("苏州"), QStringLiteral("1"))
             << rowWithIncrements(QStringLiteral("x"), QStringLiteral("无锡"), QStringLiteral("1"));
        PageDriver driver(rows);
        driver.choose();
        driver.chooseLevel(level);
        // At level 0 the boxes are disabled and hold kNoAmount, so nothing is typed and kNoAmount
        // is what goes into each row's level-0 columns.
        if (level > 0)
            for (int j = 0; j < kIncrementBoxes.size(); ++j)
                driver.type(kIncrementBoxes[j], increments[j]);
        driver.prompts.clear();
        driver.click(QStringLiteral("按钮10"));

        for (QStringList& row : rows)
            for (int j = 0; j < increments.size(); ++j)
                row[layout::levelColumn(level, j)] = increments[j];
        QCOMPARE(driver.prompts.texts(), QStringList{texts::kSuccess});
        QCOMPARE(driver.rows(), rows);
        QCOMPARE(listRows(driver.list()), rows);
    }

    void contactUpdate_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("changedIds");
        // The held-row button changes only ID 5, while the every-row button changes all five IDs.
        QTest::newRow("held row") << QStringLiteral("按钮16") << QStringList{QStringLiteral("5")};
        QTest::newRow("every row") << QStringLiteral("按钮11") << ids(fiveRows());
    }
    void contactUpdate() {
        QFETCH(QString, button);
        QFETCH(QStringList, changedIds);
        PageDriver driver;
        driver.choose();
        driver.rightClick(3); // ID 5
        // Both kinds of quote must reach the table unchanged.
        const QString contact = QStringLiteral("汇通客服 '400' \"VIP\"");
        driver.type(QStringLiteral("编辑框_联系方式"), contact);
        driver.prompts.clear();
        driver.click(button);

        QList<QStringList> expected = fiveRows();
        for (QStringList& row : expected)
            if (changedIds.contains(row[layout::kId]))
                row[layout::kContact] = contact;
        QCOMPARE(driver.prompts.texts(), QStringList{texts::kSuccess});
        QCOMPARE(driver.rows(), expected);
        QCOMPARE(listRows(driver.list()), expected);
    }

    void rename_data() {
        QTest::addColumn<bool>("load");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("tables");
        // The confirmation text is this prefix followed by the trimmed new name.
        const QString confirm = QStringLiteral("原来模板名称为汇通快递要修改为");
        const QStringList unchanged{kTemplate, kOther, QStringLiteral("EMS")};
        QTest::newRow("renamed") << true << QStringLiteral("汇通快递2") << true
                                 << QStringList{confirm + QStringLiteral("汇通快递2"),
                                                texts::kRenamed}
                                 << QStringList{QStringLiteral("汇通快递2"), kOther,
                                                QStringLiteral("EMS")};
        QTest::newRow("quotes kept")
            << true << QStringLiteral("汇通\"快递'") << true
            << QStringList{confirm + QStringLiteral("汇通\"快递'"), texts::kRenamed}
            << QStringList{QStringLiteral("汇通\"快递'"), kOther, QStringLiteral("EMS")};
        QTest::newRow("cancelled")
            << true << QStringLiteral("汇通快递2") << false
            << QStringList{confirm + QStringLiteral("汇通快递2")} << unchanged;
        // Renaming to the same name still asks for confirmation and still reports kRenamed.
        QTest::newRow("same name")
            << true << kTemplate << true << QStringList{confirm + kTemplate, texts::kRenamed}
            << unchanged;
        QTest::newRow("another template's name")
            << true << kOther << true << QStringList{texts::kNameTaken.arg(kOther)} << unchanged;
        // Name clashes ignore Latin letter case, so ems clashes with EMS, and no confirmation is
        // asked.
        QTest::newRow("another template's name in other case")
            << true << QStringLiteral("ems") << true
            << QStringList{texts::kNameTaken.arg(QStringLiteral("ems"))} << unchanged;
        // Empty and all-blank names are refused before any confirmation.
        QTest::newRow("empty name")
            << true << QString() << true << QStringList{texts::kNameEmpty} << unchanged;
        QTest::newRow("blank name")
            << true << QStringLiteral("  ") << true << QStringList{texts::kNameEmpty} << unchanged;
        QTest::newRow("blanks around the name")
            << true << QStringLiteral(" 汇通快递2 ") << true
            << QStringList{confirm + QStringLiteral("汇通快递2"), texts::kRenamed}
            << QStringList{QStringLiteral("汇通快递2"), kOther, QStringLiteral("EMS")};
        // With no template chosen, the rename fails at once without asking.
        QTest::newRow("nothing loaded") << false << QStringLiteral("新模板") << true
                                        << QStringList{texts::kChangeFailed} << unchanged;
    }
    void rename() {
        QFETCH(bool, load);
        QFETCH(QString, newName);
        QFETCH(bool, answer);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, tables);
        PageDriver driver;
        // A third template, EMS, gives the case-insensitive clash something to hit.
        driver.db.createTemplate(QStringLiteral("EMS"));
        driver.page->setCatalogue(driver.db.tables());
        if (load)
            driver.choose();
        driver.prompts.clear();
        // The fake answers the single confirmation with answer.
        driver.prompts.confirmAnswers = {answer};
        driver.type(QStringLiteral("编辑框14"), newName);
        driver.click(QStringLiteral("按钮8"));

        QCOMPARE(driver.prompts.texts(), messages);
        QCOMPARE(driver.db.tables(), tables);
        QComboBox* picker = driver.control<QComboBox>(QStringLiteral("组合框3"));
        QStringList items;
        // The picker lists the names in db.tables() order, and each item's data is its 1-based
        // position.
        for (int i = 0; i < picker->count(); ++i) {
            items << picker->itemText(i);
            QCOMPARE(picker->itemData(i).toInt(), i + 1);
        }
        QCOMPARE(items, tables);
        // The template loaded stays chosen, under whichever name it has now.
        QCOMPARE(picker->currentIndex(), load ? 0 : -1);
        QCOMPARE(driver.control<QGroupBox>(QStringLiteral("分组框2"))->title(),
                 load ? tables[0] : texts::kUnnamedTemplate);
        // The template keeps its rows under whichever name it has now.
        QCOMPARE(driver.db.rows(tables[0]), fiveRows());
    }

    // A name no store can hold is refused by the store, and the page says why.
    void renameToANameNoStoreHoldsSaysWhy() {
        PageDriver driver;
        driver.choose();
        driver.prompts.clear();
        // A name made of 22 copies of one character, which the store refuses.
        driver.type(QStringLiteral("编辑框14"), QString(22, QChar(0x6C47)));
        driver.click(QStringLiteral("按钮8"));
        QCOMPARE(driver.prompts.messages.last().kind, QStringLiteral("failure"));
        QCOMPARE(driver.prompts.messages.last().text, texts::kChangeFailed);
        // The reason carries 21 and 63 as kNameTooLong's arguments, and no table is renamed.
        QCOMPARE(driver.prompts.messages.last().reason, texts::kNameTooLong.arg(21).arg(63));
        QCOMPARE(driver.db.tables(), (QStringList{kTemplate, kOther}));
    }

    // 删除模板 asks first, naming the template and its rows, then removes the template
    // loaded and nothing else; the picker and every page's lists follow.
    void deleteTemplate_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("goneBefore");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("tables");
        const QString quoted = QStringLiteral("汇通\"快递'");
        const QStringList all{kTemplate, kOther, quoted};
        // The confirmation names the template and its row count: 5 for kTemplate, and 1 for the
        // quoted name, which is created with one row.
        const QString confirm = texts::kDeleteTemplateConfirm.arg(kTemplate, QStringLiteral("5"));
        QTest::newRow("deleted") << kTemplate << false << true
                                 << QStringList{confirm, texts::kTemplateDeleted.arg(kTemplate)}
                                 << QStringList{kOther, quoted};
        QTest::newRow("quotes in the name")
            << quoted << false << true
            << QStringList{texts::kDeleteTemplateConfirm.arg(quoted, QStringLiteral("1")),
                           texts::kTemplateDeleted.arg(quoted)}
            << QStringList{kTemplate, kOther};
        QTest::newRow("cancelled") << kTemplate << false << false << QStringList{confirm} << all;
        QTest::newRow("nothing chosen")
            << QString() << false << true << QStringList{texts::kNoTemplateToDelete} << all;
        // Dropping the table after choosing it leads to kQueryFailed with no confirmation. Since
        // only two tables remain, the checks below also expect the signal once and the page reset.
        QTest::newRow("gone behind the page")
            << kTemplate << true << true << QStringList{texts::kQueryFailed}
            << QStringList{kOther, quoted};
    }
    void deleteTemplate() {
        QFETCH(QString, chosen);
        QFETCH(bool, goneBefore);
        QFETCH(bool, answer);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, tables);
        PageDriver driver;
        // A third template whose name contains both kinds of quote, holding one row.
        driver.db.createTemplate(QStringLiteral("汇通\"快递'"), {fiveRows().first()});
        driver.page->setCatalogue(driver.db.tables());
        // Counts how often the page emits catalogueChanged during the delete.
        QSignalSpy catalogueChanged(driver.page.get(), &MaintenancePage::catalogueChanged);
        if (!chosen.isEmpty())
            driver.choose(chosen);
        if (goneBefore)
            driver.db.exec(QStringLiteral("DROP TABLE 汇通快递"));
        driver.prompts.clear();
        driver.prompts.confirmAnswers = {answer};
        driver.click(QStringLiteral("按钮_删除模板"));

        QCOMPARE(driver.prompts.texts(), messages);
        // When a second message follows, the first is the confirmation, and it must carry the
        // warning title.
        if (messages.size() > 1)
            QCOMPARE(driver.prompts.messages[0].title, texts::kTitleWarning);
        QCOMPARE(driver.db.tables(), tables);
        QComboBox* picker = driver.control<QComboBox>(QStringLiteral("组合框3"));
        QStringList items;
        for (int i = 0; i < picker->count(); ++i)
            items << picker->itemText(i);
        QCOMPARE(items, tables);
        // Three templates exist at the start, so fewer tables means one was deleted. In that case
        // the signal fires once, the picker has no choice, the list is empty and the group box is
        // unnamed.
        const bool deleted = tables.size() < 3;
        QCOMPARE(catalogueChanged.size(), deleted ? 1 : 0);
        if (deleted) {
            QCOMPARE(picker->currentIndex(), -1);
            QCOMPARE(driver.list().rowCount(), 0);
            QCOMPARE(driver.control<QGroupBox>(QStringLiteral("分组框2"))->title(),
                     texts::kUnnamedTemplate);
        }
    }

    // A rename that changes only the case of Latin letters is a rename like any other.
    void caseOnlyRenameWorks() {
        PageDriver driver;
        // Renames the table to lower-case ems directly in the database. The page then renames ems
        // to EMS, which the case-insensitive clash check must not refuse as another template's
        // name.
        driver.db.exec(QStringLiteral("ALTER TABLE 汇通快递 RENAME TO ems"));
        driver.page->setCatalogue(driver.db.tables());
        driver.choose(QStringLiteral("ems"));
        driver.prompts.clear();
        driver.type(QStringLiteral("编辑框14"), QStringLiteral("EMS"));
        driver.click(QStringLiteral("按钮8"));
        QCOMPARE(driver.prompts.texts().last(), texts::kRenamed);
        QCOMPARE(driver.db.tables(), (QStringList{QStringLiteral("EMS"), kOther}));
        QCOMPARE(driver.db.rows(QStringLiteral("EMS")), fiveRows());
    }

    // A template another program removed: no confirmation, the failure says why; at
    // the next catalogue refresh the page lets go of it and says so.
    void templateGoneBehindThePage() {
        PageDriver driver;
        driver.choose();
        driver.rightClick(1);
        driver.db.exec(QStringLiteral("DROP TABLE 汇通快递"));
        driver.prompts.clear();
        driver.type(QStringLiteral("编辑框14"), QStringLiteral("新名"));
        // The rename finds the table gone and fails without asking, with kNoSuchTemplate as the
        // reason.
        driver.click(QStringLiteral("按钮8"));
        QCOMPARE(driver.prompts.texts(), QStringList{texts::kChangeFailed});
        QCOMPARE(driver.prompts.messages[0].reason, texts::kNoSuchTemplate.arg(kTemplate));

        // The refresh drops the vanished template: the list and the region box are empty, a note
        // label names the template, and the picker has no choice.
        driver.page->setCatalogue(driver.db.tables());
        QCOMPARE(driver.list().rowCount(), 0);
        QCOMPARE(driver.text(QStringLiteral("编辑框_市区")), QString());
        QCOMPARE(driver.control<QLabel>(QStringLiteral("templateNote"))->text(),
                 texts::kTemplateGone.arg(kTemplate));
        QCOMPARE(driver.control<QComboBox>(QStringLiteral("组合框3"))->currentIndex(), -1);
    }

    // A page change refills the picker: the template stays chosen and every change
    // still reaches it.
    void refreshKeepsTheTemplateChosen() {
        PageDriver driver;
        driver.choose();
        driver.rightClick(1);
        // Refreshing with the same tables keeps both the choice and the held row, so the contact
        // update reaches row 1.
        driver.page->setCatalogue(driver.db.tables());
        QCOMPARE(driver.control<QComboBox>(QStringLiteral("组合框3"))->currentText(), kTemplate);
        driver.prompts.clear();
        driver.type(QStringLiteral("编辑框_联系方式"), QStringLiteral("电话"));
        driver.click(QStringLiteral("按钮16"));
        QCOMPARE(driver.prompts.texts(), QStringList{texts::kSuccess});
        QCOMPARE(driver.rows()[1][layout::kContact], QStringLiteral("电话"));
    }

    // Choosing a template empties the row editor; the increments follow the row held,
    // or the first row when none is held.
    void editorFollowsTheTemplateAndTheRow() {
        PageDriver driver;
        driver.choose();
        driver.chooseLevel(2);
        // Before any right-click, the increment boxes show the first row's level-2 cells.
        QCOMPARE(driver.text(QStringLiteral("编辑框15")), fiveRows()[0][layout::levelColumn(2, 0)]);
        driver.rightClick(3);
        QCOMPARE(driver.text(QStringLiteral("编辑框15")), fiveRows()[3][layout::levelColumn(2, 0)]);
        QCOMPARE(driver.text(QStringLiteral("编辑框_市区")), fiveRows()[3][layout::kRegion]);
        // Switching templates empties the editor and releases the held row. The modify therefore
        // fails, and kTemplate's row 3 stays as it was.
        driver.choose(kOther);
        QCOMPARE(driver.text(QStringLiteral("编辑框_市区")), QString());
        driver.prompts.clear();
        driver.click(QStringLiteral("按钮5"));
        QCOMPARE(driver.prompts.texts(), QStringList{texts::kChangeFailed});
        QCOMPARE(driver.rows()[3], fiveRows()[3]);
    }

    void headerClickSortsAndTheEditorKeepsItsRow() {
        PageDriver driver;
        driver.choose();
        driver.rightClick(0);                // 上海, ID 1
        driver.clickHeader(layout::kRegion); // GBK order: 北京 广州 杭州 南京 上海
        QCOMPARE(ids(listRows(driver.list())),
                 (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                              QStringLiteral("5"), QStringLiteral("1")}));
        // The held row, ID 1, moves to index 4 and keeps its check mark. The modify follows it
        // there, while index 0, now ID 2, keeps its first weight of 11.
        QVERIFY(driver.list().isChecked(4));
        driver.type(QStringLiteral("编辑框_首重价格"), QStringLiteral("30"));
        driver.click(QStringLiteral("按钮5"));
        QCOMPARE(rowWithId(driver.rows(), QStringLiteral("1"))[layout::kFirstWeight],
                 QStringLiteral("30"));
        QCOMPARE(driver.list().cell(4, layout::kFirstWeight), QStringLiteral("30"));
        QCOMPARE(driver.list().cell(0, layout::kFirstWeight), QStringLiteral("11"));
    }

    // A seller changes a price on the page; the fee query then charges it.
    void changedPriceReachesTheFeeQuery() {
        PageDriver driver;
        driver.choose();
        driver.rightClick(3); // 南京, ID 5
        driver.type(QStringLiteral("编辑框_首重价格"), QStringLiteral("17.5"));
        driver.click(QStringLiteral("按钮5"));
        QCOMPARE(rowWithId(driver.rows(), QStringLiteral("5"))[layout::kFirstWeight],
                 QStringLiteral("17.5"));

        // Sets up the match list's columns, then looks up 南京 in kTemplate only, so the matches
        // include the row just changed.
        ReportList matches;
        fee::setUpMatchList(matches);
        fee::lookupDestination(driver.db.path(), {kTemplate}, QStringLiteral("南京"), matches);
        ReportList results;
        fee::setUpResultList(results);
        // Calculates for weight 1 over the matches into results, which must report
        // FeeOutcome::Calculated.
        QCOMPARE(fee::calculateFees(matches, QStringLiteral("1"), 0, results),
                 fee::FeeOutcome::Calculated);
        QCOMPARE(results.rowCount(), 1);
        // The new price plus the base level's first-weight increment of the row, 10.5.
        QCOMPARE(results.cell(0, fee::result::kFee), QStringLiteral("28"));
    }
};

// A full widget application is built, since the page is shown and driven through real events.
QTEST_MAIN(MaintenancePageTest)
#include "tst_maintenancepage.moc"
