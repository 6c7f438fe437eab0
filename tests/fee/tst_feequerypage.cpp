/*
 * Widget tests for the courier fee query page, driving it only through its named child controls
 * the way a seller would: typing a destination, weight and volume, choosing a level, clicking 计算
 * or pressing Enter, right-clicking a result and clicking 复制. The shared templates are written
 * once in initTestCase, while init builds a fresh page over them before every test and waits until
 * its catalogue is read, so no page state carries from one test to the next. Tests that need other
 * template contents build their own database and page. Message boxes go to FakePrompts, whose
 * record lets each test check that a note line, not a dialog, explained the outcome.
 */
#include "FakePrompts.h"
#include "FeeFixtures.h"

#include "core/Texts.h"
#include "fee/FeeQueryPage.h"
#include "ui/ReportView.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "TestHelpers.h"

namespace {

// Collects the display text of one column for every row, in the order the view's model reports
// them; after a header click that is the sorted order, which is what the sort checks rely on.
QStringList columnTexts(const ReportView* view, int column) {
    QStringList texts;
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

// Sends a context-menu event straight to the viewport at the centre of the row's first cell,
// because a simulated right mouse click alone does not produce a QContextMenuEvent; the row must
// exist in the model for its rectangle to be meaningful.
void rightClickRow(ReportView* view, int row) {
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
}

// Clicks the middle of a header section: sectionViewportPosition is the section's left edge in
// viewport coordinates, so a section starting at 100 and 80 wide is clicked at x = 140, halfway
// down the header.
void clickHeader(ReportView* view, int column) {
    QHeaderView* header = view->header();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// Starts from the fixture row for the given id and region and overwrites only the first-weight
// cell, so every other price in the row stays the fixture's.
QStringList rowWithFirstPrice(const QString& id, const QString& region, const QString& first) {
    QStringList row = exampleRow(id, region);
    row[layout::kFirstWeight] = first;
    return row;
}

// Types the destination and the weight on a page and clicks 计算.
void priceParcel(FeeQueryPage& page, const QString& destination, const QString& weight) {
    // Controls are found by object name, so renaming a widget on the page breaks every helper and
    // test that names it here.
    control<QLineEdit>(page, "编辑框_目的地")->setText(destination);
    control<QLineEdit>(page, "编辑框_货物重量")->setText(weight);
    QTest::mouseClick(control<QPushButton>(page, "按钮17"), Qt::LeftButton);
}

} // namespace

// Each private slot below is one test function; QtTest runs initTestCase once, then init before
// each test, and the _data slots feed their matching test one row at a time.
class FeeQueryPageTest : public QObject {
    Q_OBJECT

private:
    TestDatabase db;
    // Records every message the page would have shown in a dialog, with its kind and text; cleared
    // in init so counts start from zero in each test.
    FakePrompts prompts;
    // Replaced in init, which destroys the previous test's page before the next one is built.
    std::unique_ptr<FeeQueryPage> page;

private slots:
    // 申通快递 prices 南京 at 47 and 济南 at 57 (5 KG, 一星客户), 圆通快递 南京 at 42.
    void initTestCase() {
        // Two rows per template, four in all, which is why the starting match list in
        // showsItsControls holds two entries for each courier.
        db.createTemplate(
            QStringLiteral("申通快递"),
            {exampleRow(),
             rowWithFirstPrice(QStringLiteral("2"), QStringLiteral("济南"), QStringLiteral("20"))});
        db.createTemplate(
            QStringLiteral("圆通快递"),
            {rowWithFirstPrice(QStringLiteral("1"), QStringLiteral("北京"), QStringLiteral("9")),
             rowWithFirstPrice(QStringLiteral("2"), QStringLiteral("南京"), QStringLiteral("5"))});
    }

    // Runs before every test function and every data row.
    void init() {
        prompts.clear();
        page = std::make_unique<FeeQueryPage>(db.path(), prompts);
        // catalogueRead must succeed before anything is typed, otherwise lookups would race the
        // page's background read; tests that study that race use a page of their own.
        QVERIFY(catalogueRead(*page, db.tables()));
        // Brings the destination box back to its starting state before the page is shown.
        page->resetDestination();
        page->show();
        // Geometry checks and simulated clicks rely on the page being shown and laid out, so the
        // test waits until the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }

    // The rectangles are exact pixel positions, so any change to the page's layout has to be
    // matched here.
    void showsItsControls() {
        QCOMPARE(control<QGroupBox>(*page, "分组框13")->geometry(), QRect(6, 21, 578, 563));
        QCOMPARE(control<QLineEdit>(*page, "编辑框_货物重量")->geometry(), QRect(71, 8, 56, 24));
        QCOMPARE(control<QLineEdit>(*page, "编辑框_目的地")->geometry(), QRect(404, 8, 166, 24));
        QVERIFY(control<QLineEdit>(*page, "编辑框_货物体积"));
        const QList<std::pair<const char*, const char*>> labels{
            {"透明标签38", "货物重量"},
            {"透明标签36", "KG"},
            {"透明标签37", "货物体积"},
            {"透明标签35", "立方米"},
            {"透明标签34", "目的地"},
            {"透明标签39", "收费级别"},
            {"透明标签3", "鼠标右键单击左侧表格项，试试"}};
        // Each label is found by object name and its text compared with the UTF-8 literal.
        for (const auto& [name, text] : labels)
            QCOMPARE(control<QLabel>(*page, name)->text(), QString::fromUtf8(text));
        QCOMPARE(control<QPushButton>(*page, "按钮17")->text(), QStringLiteral("计算"));
        QCOMPARE(control<QPushButton>(*page, "按钮17")->geometry(), QRect(476, 38, 97, 24));
        QCOMPARE(control<QPushButton>(*page, "按钮4")->text(), QStringLiteral("复制"));
        QCOMPARE(control<QGroupBox>(*page, "分组框14")->title(), QStringLiteral("备注"));

        // The level choices must be exactly layout::levelNames(), in that order, with the first
        // one selected at start.
        auto* levels = control<QComboBox>(*page, "组合框4");
        QStringList items;
        for (int i = 0; i < levels->count(); ++i)
            items << levels->itemText(i);
        QCOMPARE(items, layout::levelNames());
        QCOMPARE(levels->currentIndex(), 0);

        auto* resultTabs = control<QTabWidget>(*page, "选择夹2");
        QCOMPARE(resultTabs->geometry(), QRect(8, 88, 306, 264));
        QCOMPARE(resultTabs->count(), 1);
        QCOMPARE(resultTabs->tabText(0), QStringLiteral("下面显示已计算出的快递价格"));
        // The result list has to sit inside the result tab and the match list inside the match
        // tab, not merely exist somewhere on the page.
        QVERIFY(resultTabs->isAncestorOf(control<ReportView>(*page, "超级列表框6")));
        auto* matchTabs = control<QTabWidget>(*page, "选择夹3");
        QCOMPARE(matchTabs->geometry(), QRect(8, 366, 561, 189));
        QCOMPARE(matchTabs->tabText(0), QStringLiteral("快递信息展示栏目"));
        QVERIFY(matchTabs->isAncestorOf(control<ReportView>(*page, "超级列表框5")));

        // The start lists every row of every template; the results are empty.
        QCOMPARE(columnTexts(control<ReportView>(*page, "超级列表框5"), fee::kMatchTemplateColumn),
                 (QStringList{QStringLiteral("申通快递"), QStringLiteral("申通快递"),
                              QStringLiteral("圆通快递"), QStringLiteral("圆通快递")}));
        // Nothing is priced before 计算 is clicked.
        QCOMPARE(control<ReportView>(*page, "超级列表框6")->model()->rowCount(), 0);
    }

    // The page reads the rows on a thread of its own: until they are in, its note
    // line says so, and a destination typed meanwhile is looked up once they are.
    void destinationTypedBeforeTheRowsAreInIsLookedUpAfter() {
        // A page built here without catalogueRead, so the template rows are still being read when
        // the destination is typed.
        FeeQueryPage ownPage(db.path(), prompts);
        // setCatalogue starts the read and returns without waiting for it, unlike catalogueRead in
        // init.
        ownPage.setCatalogue(db.tables());
        auto* note = control<QLabel>(ownPage, "calculationNote");
        auto* matches = control<ReportView>(ownPage, "超级列表框5")->model();
        control<QLineEdit>(ownPage, "编辑框_目的地")->setText(QStringLiteral("南京"));
        // Straight after typing, the lookup cannot run yet: the note shows the reading text and
        // the match list is still empty.
        QCOMPARE(note->text(), texts::kReadingTemplates);
        QCOMPARE(matches->rowCount(), 0);
        // QTRY_COMPARE keeps the event loop running until the deferred lookup fills in the two 南京
        // rows, one per template, or the wait times out.
        QTRY_COMPARE(matches->rowCount(), 2);
        QVERIFY(note->text().isEmpty());
    }

    // 复制 with no breakdown in the box says what to do and leaves the clipboard alone.
    void copyWithoutABreakdownSaysWhatToDo_data() {
        // One row per way the detail box can hold no breakdown: untouched, reset by an input
        // change after a right-click, or emptied by hand.
        QTest::addColumn<QString>("before");
        QTest::newRow("the hint at start") << QString();
        QTest::newRow("the hint after an input change") << QStringLiteral("weight");
        QTest::newRow("a box the seller emptied") << QStringLiteral("empty");
    }
    void copyWithoutABreakdownSaysWhatToDo() {
        QFETCH(QString, before);
        auto* detailBox = control<QPlainTextEdit>(*page, "编辑框4");
        // The hint is stored with CRLF breaks, but QPlainTextEdit returns LF, so the expected text
        // is converted before comparing.
        QCOMPARE(detailBox->toPlainText(),
                 QString(texts::kDetailHint).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // Pricing and right-clicking fills the box with a breakdown; changing the weight
        // afterwards must put the hint back, so 复制 finds nothing to copy.
        if (before == QLatin1String("weight")) {
            priceParcel(*page, QStringLiteral("南京"), QStringLiteral("5"));
            rightClickRow(control<ReportView>(*page, "超级列表框6"), 0);
            control<QLineEdit>(*page, "编辑框_货物重量")->setText(QStringLiteral("6"));
        } else if (before == QLatin1String("empty")) {
            // Select-all then Delete leaves the box really empty, a different case from it still
            // showing the hint.
            detailBox->selectAll();
            QTest::keyClick(detailBox, Qt::Key_Delete);
        }
        // A sentinel on the clipboard shows that 复制 left it untouched rather than overwriting it
        // with the hint or an empty string.
        const QString held = QStringLiteral("剪切板上原有的文字");
        QGuiApplication::clipboard()->setText(held);
        QTest::mouseClick(control<QPushButton>(*page, "按钮4"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), held);
        // Exactly one information message, carrying the nothing-to-copy text, and no other prompt.
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].kind, QStringLiteral("information"));
        QCOMPARE(prompts.messages[0].text, texts::kNothingToCopy);
    }

    // Type 南, price 5 KG for 一星客户, sort by fee, right-click the cheapest and copy.
    void pricesExplainsAndCopies() {
        // keyClicks() types Latin-1 only; a key event carries the Chinese character.
        QTest::sendKeyEvent(QTest::Click, control<QLineEdit>(*page, "编辑框_目的地"),
                            Qt::Key_unknown, QStringLiteral("南"), Qt::NoModifier);
        // The match list keeps rows whose region contains the typed 南 anywhere, so 济南 matches as
        // well as both 南京 rows.
        auto* matches = control<ReportView>(*page, "超级列表框5");
        QCOMPARE(
            columnTexts(matches, layout::kRegion),
            (QStringList{QStringLiteral("南京"), QStringLiteral("济南"), QStringLiteral("南京")}));
        // The weight is plain ASCII, so keyClicks works for it.
        QTest::keyClicks(control<QLineEdit>(*page, "编辑框_货物重量"), QStringLiteral("5"));
        control<QComboBox>(*page, "组合框4")->setCurrentIndex(kStarOne);
        QTest::mouseClick(control<QPushButton>(*page, "按钮17"), Qt::LeftButton);

        auto* results = control<ReportView>(*page, "超级列表框6");
        // Before sorting, the results follow the order of the match list above: 申通 南京, 申通 济南, 圆通
        // 南京.
        QCOMPARE(columnTexts(results, fee::result::kFee),
                 (QStringList{QStringLiteral("47"), QStringLiteral("57"), QStringLiteral("42")}));
        // A first click on the fee header sorts ascending by numeric value.
        clickHeader(results, fee::result::kFee);
        QCOMPARE(columnTexts(results, fee::result::kFee),
                 (QStringList{QStringLiteral("42"), QStringLiteral("47"), QStringLiteral("57")}));
        // Whole rows move with the sort: the 42 row is 圆通's.
        QCOMPARE(columnTexts(results, fee::result::kCourier),
                 (QStringList{QStringLiteral("圆通快递"), QStringLiteral("申通快递"),
                              QStringLiteral("申通快递")}));

        // The right-click also makes the clicked row current, which the next check relies on.
        rightClickRow(results, 0);
        QCOMPARE(results->currentRow(), 0);
        // The breakdown for the cheapest row, with CRLF line breaks as the page builds it.
        const QString detail = QStringLiteral("物流快递名称：圆通快递   送达地点：南京\r\n\r\n"
                                              "首重价格：6元   续重价格：8.5元\r\n\r\n"
                                              "货物重量为：5KG\r\n\r\n"
                                              "其他手续费增加2元\r\n\r\n"
                                              "总费用为：42元\r\n\r\n"
                                              "联系方式为：电话 025-1234\r\n\r\n"
                                              "送达时间为：2");
        auto* detailBox = control<QPlainTextEdit>(*page, "编辑框4");
        QCOMPARE(detailBox->toPlainText(),
                 QString(detail).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QTest::mouseClick(control<QPushButton>(*page, "按钮4"), Qt::LeftButton);
        // While the box still holds the breakdown as the page wrote it, the clipboard receives the
        // CRLF form, not the LF text the box displays.
        QCOMPARE(QGuiApplication::clipboard()->text(), detail);
        // One prompt, carrying the copied text.
        QCOMPARE(prompts.texts(), QStringList{texts::kCopied});

        // A second click on the header turns the order round.
        clickHeader(results, fee::result::kFee);
        QCOMPARE(columnTexts(results, fee::result::kFee),
                 (QStringList{QStringLiteral("57"), QStringLiteral("47"), QStringLiteral("42")}));

        // What the seller adds to the box is copied with it.
        detailBox->moveCursor(QTextCursor::End);
        QTest::keyClicks(detailBox, QStringLiteral("!"));
        QTest::mouseClick(control<QPushButton>(*page, "按钮4"), Qt::LeftButton);
        // Once edited, the clipboard gets the box's text as it stands, including the added
        // character.
        QCOMPARE(QGuiApplication::clipboard()->text(), detailBox->toPlainText());
        QVERIFY(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("送达时间为：2!")));
    }

    // No fee for the weight or no level: the results go and a note beside the
    // button says why, without a message box.
    void explainsWhyNoFeeIsShown() {
        auto* weight = control<QLineEdit>(*page, "编辑框_货物重量");
        auto* levels = control<QComboBox>(*page, "组合框4");
        auto* calculate = control<QPushButton>(*page, "按钮17");
        auto* note = control<QLabel>(*page, "calculationNote");
        auto* results = control<ReportView>(*page, "超级列表框6");
        // 京 occurs in three regions across both templates (申通's 南京, 圆通's 北京 and 南京), so three
        // results are expected.
        control<QLineEdit>(*page, "编辑框_目的地")->setText(QStringLiteral("京"));
        weight->setText(QStringLiteral("5"));
        QTest::mouseClick(calculate, Qt::LeftButton);
        QCOMPARE(results->model()->rowCount(), 3);
        QVERIFY(note->text().isEmpty());

        // 60 KG is above what these templates price, so the earlier results are removed and the
        // note names the limit.
        weight->setText(QStringLiteral("60"));
        QTest::mouseClick(calculate, Qt::LeftButton);
        QCOMPARE(results->model()->rowCount(), 0);
        QCOMPARE(note->text(), texts::kWeightAboveLimit);

        weight->setText(QStringLiteral("5"));
        // Index -1 leaves the combo box with no level at all.
        levels->setCurrentIndex(-1);
        QTest::mouseClick(calculate, Qt::LeftButton);
        QCOMPARE(results->model()->rowCount(), 0);
        QCOMPARE(note->text(), texts::kNoLevelChosen);

        // Picking a level again prices normally and empties the note.
        levels->setCurrentIndex(0);
        QTest::mouseClick(calculate, Qt::LeftButton);
        QCOMPARE(results->model()->rowCount(), 3);
        QVERIFY(note->text().isEmpty());

        // A comma is not read as a decimal point, so "1,5" counts as no number.
        weight->setText(QStringLiteral("1,5"));
        QTest::mouseClick(calculate, Qt::LeftButton);
        QCOMPARE(results->model()->rowCount(), 0);
        QCOMPARE(note->text(), texts::kWeightNotANumber);
        // None of the failures above produced a dialog.
        QVERIFY(prompts.messages.isEmpty());
    }

    // A weight as an input method types it prices as the plain number, and Enter in
    // either box prices as 计算 does; the detail shows the number read.
    void typedWeightsPriceAsTheirNumber_data() {
        // The same input is priced twice, once by pressing Enter in each box.
        QTest::addColumn<QString>("box");
        QTest::newRow("Enter in the weight") << QStringLiteral("编辑框_货物重量");
        QTest::newRow("Enter in the destination") << QStringLiteral("编辑框_目的地");
    }
    void typedWeightsPriceAsTheirNumber() {
        QFETCH(QString, box);
        auto* weight = control<QLineEdit>(*page, "编辑框_货物重量");
        auto* results = control<ReportView>(*page, "超级列表框6");
        control<QLineEdit>(*page, "编辑框_目的地")->setText(QStringLiteral("南京"));
        control<QComboBox>(*page, "组合框4")->setCurrentIndex(kStarOne);
        // A full-width digit followed by a space and a unit, as an input method may type it, must
        // price exactly like 5.
        weight->setText(QStringLiteral("５ kg"));
        QTest::keyClick(control<QLineEdit>(*page, box), Qt::Key_Return);
        // The same two fees as a plain 5 KG parcel for this level, in the order of the 南京 matches.
        QCOMPARE(columnTexts(results, fee::result::kFee),
                 (QStringList{QStringLiteral("47"), QStringLiteral("42")}));
        rightClickRow(results, 0);
        // The detail states the weight as it was read, 5KG, not the raw text that was typed.
        QVERIFY(control<QPlainTextEdit>(*page, "编辑框4")
                    ->toPlainText()
                    .contains(QStringLiteral("货物重量为：5KG")));
    }

    // Once priced, the results follow every input: a change prices them again at
    // once, and the detail of a row priced before goes, so that 复制 cannot copy it.
    void inputChangesPriceAgainAndClearTheDetail_data() {
        // input is an object name or "billing"; value is what it is set to; fees and note are what
        // the page must show afterwards without another click on 计算.
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("fees");
        QTest::addColumn<QString>("note");
        // Priced first at 4.5 KG for 一星客户 in 南京: 42.75 and 37.75.
        QTest::newRow("weight") << QStringLiteral("编辑框_货物重量") << QStringLiteral("5")
                                << QStringList{QStringLiteral("47"), QStringLiteral("42")}
                                << QString();
        // The level is set by its item text rather than by index.
        QTest::newRow("level") << QStringLiteral("组合框4") << QStringLiteral("原参数价格")
                               << QStringList{QStringLiteral("40"), QStringLiteral("35")}
                               << QString();
        // Handled separately in the test: "billing" calls setBillingWeight with the value as its
        // first field, which here gives the same fees as 5 KG.
        QTest::newRow("billing weight")
            << QStringLiteral("billing") << QStringLiteral("1")
            << QStringList{QStringLiteral("47"), QStringLiteral("42")} << QString();
        // A volume that is no number clears the results and is explained only in the note.
        QTest::newRow("volume that is no number")
            << QStringLiteral("编辑框_货物体积") << QStringLiteral("abc") << QStringList()
            << texts::kVolumeNotANumber;
        // Widening the destination to 京 brings in a third match, so three fees come back.
        QTest::newRow("destination")
            << QStringLiteral("编辑框_目的地") << QStringLiteral("京")
            << QStringList{QStringLiteral("42.75"), QStringLiteral("41.75"),
                           QStringLiteral("37.75")}
            << QString();
        QTest::newRow("destination that matches nothing")
            << QStringLiteral("编辑框_目的地") << QStringLiteral("火星") << QStringList()
            << QStringLiteral("没有找到目的地“火星”的价格");
        QTest::newRow("no destination") << QStringLiteral("编辑框_目的地") << QString()
                                        << QStringList() << QStringLiteral("请先输入目的地");
    }
    // Every row starts from the same priced state and an open breakdown, so each single input
    // change can be checked against it.
    void inputChangesPriceAgainAndClearTheDetail() {
        QFETCH(QString, input);
        QFETCH(QString, value);
        QFETCH(QStringList, fees);
        QFETCH(QString, note);
        auto* results = control<ReportView>(*page, "超级列表框6");
        auto* detailBox = control<QPlainTextEdit>(*page, "编辑框4");
        control<QLineEdit>(*page, "编辑框_目的地")->setText(QStringLiteral("南京"));
        control<QLineEdit>(*page, "编辑框_货物重量")->setText(QStringLiteral("4.5"));
        control<QComboBox>(*page, "组合框4")->setCurrentIndex(kStarOne);
        QTest::mouseClick(control<QPushButton>(*page, "按钮17"), Qt::LeftButton);
        QCOMPARE(columnTexts(results, fee::result::kFee),
                 (QStringList{QStringLiteral("42.75"), QStringLiteral("37.75")}));
        rightClickRow(results, 0);
        // The breakdown of row 0 is open before the change, so the test can see that the change
        // removes it.
        QVERIFY(detailBox->toPlainText().contains(QStringLiteral("总费用为：42.75元")));

        // Combo boxes are told apart from line edits by findChild on the object name; every other
        // name is treated as a line edit.
        if (input == QLatin1String("billing"))
            page->setBillingWeight({value.toDouble(), 0});
        else if (auto* box = page->findChild<QComboBox*>(input))
            box->setCurrentText(value);
        else
            control<QLineEdit>(*page, input)->setText(value);

        // There is no click on 计算 here: setting the input alone must have priced again.
        QCOMPARE(columnTexts(results, fee::result::kFee), fees);
        QCOMPARE(control<QLabel>(*page, "calculationNote")->text(), note);
        // Whatever changed, the breakdown priced under the old inputs gives way to the hint.
        QCOMPARE(detailBox->toPlainText(),
                 QString(texts::kDetailHint).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // 复制 then reports that there is nothing to copy instead of copying the stale breakdown.
        QTest::mouseClick(control<QPushButton>(*page, "按钮4"), Qt::LeftButton);
        QCOMPARE(prompts.texts(), QStringList{texts::kNothingToCopy});
    }

    // Enter prices nothing it cannot price, and the note line says why.
    void saysWhyNothingIsPriced_data() {
        // divisor is the second field passed to setBillingWeight; rows is how many results Enter
        // must yield; note is the expected note text.
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("volume");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("note");
        QTest::newRow("no destination")
            << QString() << QString() << 0 << 0 << QStringLiteral("请先输入目的地");
        // A destination of only spaces counts as no destination.
        QTest::newRow("blank destination")
            << QStringLiteral("  ") << QString() << 0 << 0 << QStringLiteral("请先输入目的地");
        QTest::newRow("destination that matches nothing")
            << QStringLiteral("火星") << QString() << 0 << 0
            << QStringLiteral("没有找到目的地“火星”的价格");
        QTest::newRow("volume that is no number")
            << QStringLiteral("南京") << QStringLiteral("abc") << 0 << 0
            << QStringLiteral("货物体积请填数字，例如 0.02 或 0.02立方米");
        // A volume priced without volumetric weight: the note says it is not used and
        // where to turn it on.
        QTest::newRow("volume unused")
            << QStringLiteral("南京") << QStringLiteral("0.1") << 0 << 2
            << QStringLiteral("货物体积未计入运费：体积重量未开启，可在 设置→计费重量 中开启");
        // Full-width digits and a trailing 立方米 are read as the same number as plain 0.1, so the
        // same unused-volume note follows.
        QTest::newRow("volume in full-width digits, unused")
            << QStringLiteral("南京") << QStringLiteral("０．１") << 0 << 2 << texts::kVolumeUnused;
        QTest::newRow("volume with its unit, unused")
            << QStringLiteral("南京") << QStringLiteral("0.1立方米") << 0 << 2
            << texts::kVolumeUnused;
        // A volume of 0 needs no note even with a divisor of 0.
        QTest::newRow("volume of 0")
            << QStringLiteral("南京") << QStringLiteral("0") << 0 << 2 << QString();
        // With a divisor of 6000, the same small volume is priced and no note is given.
        QTest::newRow("volume used")
            << QStringLiteral("南京") << QStringLiteral("0.01") << 6000 << 2 << QString();
        QTest::newRow("volume used, in full-width digits")
            << QStringLiteral("南京") << QStringLiteral("０．０１") << 6000 << 2 << QString();
    }
    void saysWhyNothingIsPriced() {
        QFETCH(QString, destination);
        QFETCH(QString, volume);
        QFETCH(int, divisor);
        QFETCH(int, rows);
        QFETCH(QString, note);
        // Set before any input so the later Enter is priced under this divisor.
        page->setBillingWeight({0, divisor});
        auto* destinationBox = control<QLineEdit>(*page, "编辑框_目的地");
        destinationBox->setText(destination);
        control<QLineEdit>(*page, "编辑框_货物重量")->setText(QStringLiteral("5"));
        control<QLineEdit>(*page, "编辑框_货物体积")->setText(volume);
        // Enter in the destination box does the pricing; the test never clicks 计算.
        QTest::keyClick(destinationBox, Qt::Key_Return);
        QCOMPARE(control<ReportView>(*page, "超级列表框6")->model()->rowCount(), rows);
        QCOMPARE(control<QLabel>(*page, "calculationNote")->text(), note);
        // Every outcome, failure or not, stays out of dialogs.
        QVERIFY(prompts.messages.isEmpty());
    }

    // A template dropped behind the page's back: the next keystroke asks the store,
    // and the page goes on with the templates that are left, no failure shown.
    void droppedTemplateIsLeftOut() {
        // A database of its own, so dropping a table cannot affect the templates the other tests
        // share.
        TestDatabase own;
        own.createTemplate(QStringLiteral("申通快递"), {exampleRow()});
        own.createTemplate(QStringLiteral("圆通快递"), {exampleRow()});
        FeeQueryPage ownPage(own.path(), prompts);
        // Both templates hold only the fixture row, so each contributes one match for 南.
        QVERIFY(catalogueRead(ownPage, own.tables()));
        auto* destination = control<QLineEdit>(ownPage, "编辑框_目的地");
        auto* note = control<QLabel>(ownPage, "calculationNote");
        auto* matches = control<ReportView>(ownPage, "超级列表框5");
        destination->setText(QStringLiteral("南"));
        QCOMPARE(matches->model()->rowCount(), 2);

        // The table is removed directly in the store, without the page being told.
        own.exec(QStringLiteral("DROP TABLE 申通快递"));
        // The next keystroke makes the page look in the store again; the answer comes back
        // asynchronously, hence QTRY_COMPARE.
        destination->setText(QStringLiteral("南京"));
        QTRY_COMPARE(matches->model()->rowCount(), 1);
        // Only 圆通快递 is left, and no error appears in the note or as a message.
        QCOMPARE(matches->model()->index(0, fee::kMatchTemplateColumn).data().toString(),
                 QStringLiteral("圆通快递"));
        QVERIFY(note->text().isEmpty());
        QVERIFY(prompts.messages.isEmpty());
    }

    // A first-weight price that is empty or no number prices nothing: the fee column
    // says so, and so does the detail. Prices read as the weight box reads.
    void missingPriceSaysSo_data() {
        // Each row sets only 申通's first-weight cell; fee is what its result must show.
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("fee");
        const QString missing = texts::kPriceMissing;
        // Words meaning no price, an empty cell and other text all give the missing-price marker
        // instead of a fee.
        QTest::newRow("空") << QStringLiteral("空") << missing;
        QTest::newRow("未填") << QStringLiteral("未填") << missing;
        QTest::newRow("empty") << QString() << missing;
        QTest::newRow("text") << QStringLiteral("见附表") << missing;
        // A plain 8, 8 with 元 and a full-width ８ all price the same, 42, so prices are read the
        // way the weight box is.
        QTest::newRow("plain number") << QStringLiteral("8") << QStringLiteral("42");
        QTest::newRow("with 元") << QStringLiteral("8元") << QStringLiteral("42");
        QTest::newRow("full-width") << QStringLiteral("８") << QStringLiteral("42");
    }
    void missingPriceSaysSo() {
        QFETCH(QString, price);
        QFETCH(QString, fee);
        TestDatabase own;
        // 申通 comes first, so its result is row 0, ahead of 圆通's fixture row, which prices at 44
        // throughout.
        own.createTemplate(QStringLiteral("申通快递"),
                           {rowWithFirstPrice(QStringLiteral("1"), QStringLiteral("南京"), price)});
        own.createTemplate(QStringLiteral("圆通快递"), {exampleRow()});
        FeeQueryPage ownPage(own.path(), prompts);
        QVERIFY(catalogueRead(ownPage, own.tables()));
        auto* results = control<ReportView>(ownPage, "超级列表框6");
        priceParcel(ownPage, QStringLiteral("南京"), QStringLiteral("5"));
        QCOMPARE(columnTexts(results, fee::result::kFee), (QStringList{fee, QStringLiteral("44")}));
        rightClickRow(results, 0);
        // The breakdown's total shows the missing-price marker exactly when the fee column does,
        // and otherwise does not.
        QCOMPARE(control<QPlainTextEdit>(ownPage, "编辑框4")
                     ->toPlainText()
                     .contains(QStringLiteral("总费用为：") + texts::kPriceMissing),
                 fee == texts::kPriceMissing);
    }

    // A destination that a template has no row for shows the template's row for the
    // destination's city, else its province's row, marked, after the rows that name
    // the destination.
    void showsProvinceRowsOfTemplatesWithoutTheDestination_data() {
        // couriers, places and fees are the result columns in display order; an empty list means
        // no results.
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QStringList>("couriers");
        QTest::addColumn<QStringList>("places");
        QTest::addColumn<QStringList>("fees");
        // Turns UTF-8 literals into a QStringList so each row's expectations can be written
        // inline.
        const auto names = [](std::initializer_list<const char*> items) {
            QStringList list;
            for (const char* item : items)
                list << QString::fromUtf8(item);
            return list;
        };
        // 韵达 names 苏州 and comes first; the other two have no 苏州 row and fall back to their 江苏
        // rows, labelled (按省).
        QTest::newRow("city of a province row")
            << QStringLiteral("苏州") << names({"韵达快递", "申通快递", "圆通快递"})
            << names({"苏州", "江苏（按省）", "江苏（按省）"}) << names({"41", "42", "43"});
        // 申通 names 南京 itself, so only 圆通 falls back to its province row.
        QTest::newRow("row naming the city")
            << QStringLiteral("南京") << names({"申通快递", "圆通快递"})
            << names({"南京", "江苏（按省）"}) << names({"40", "43"});
        // Naming the province matches the 江苏 rows directly, so they are not labelled; 韵达 has no 江苏
        // row and is left out.
        QTest::newRow("province rows named")
            << QStringLiteral("江苏") << names({"申通快递", "圆通快递"}) << names({"江苏", "江苏"})
            << names({"42", "43"});
        // No row names the whole string, so every template contributes its fallback, and 韵达's 苏州
        // row comes after the two province rows.
        QTest::newRow("province written in full")
            << QStringLiteral("江苏省苏州市") << names({"申通快递", "圆通快递", "韵达快递"})
            << names({"江苏（按省）", "江苏（按省）", "苏州"}) << names({"42", "43", "41"});
        // A pasted address names no row: each template gives the row batch quoting
        // takes, its city's row before its province's.
        QTest::newRow("pasted address")
            << QStringLiteral("江苏省南京市鼓楼区中山路1号") << names({"申通快递", "圆通快递"})
            << names({"南京", "江苏（按省）"}) << names({"40", "43"});
        QTest::newRow("pasted address of a city with its own template row")
            << QStringLiteral("江苏省苏州市吴中区") << names({"申通快递", "圆通快递", "韵达快递"})
            << names({"江苏（按省）", "江苏（按省）", "苏州"}) << names({"42", "43", "41"});
        // No template has a row for 杭州 or its province, so nothing is shown.
        QTest::newRow("province without a row")
            << QStringLiteral("杭州") << QStringList() << QStringList() << QStringList();
    }
    // Across these templates each fee is the first-weight price plus 34 at 5 KG: 6→40, 7→41, 8→42,
    // 9→43.
    void showsProvinceRowsOfTemplatesWithoutTheDestination() {
        QFETCH(QString, destination);
        QFETCH(QStringList, couriers);
        QFETCH(QStringList, places);
        QFETCH(QStringList, fees);
        TestDatabase own;
        own.createTemplate(
            QStringLiteral("申通快递"),
            {rowWithFirstPrice(QStringLiteral("1"), QStringLiteral("南京"), QStringLiteral("6")),
             rowWithFirstPrice(QStringLiteral("2"), QStringLiteral("江苏"), QStringLiteral("8"))});
        own.createTemplate(
            QStringLiteral("圆通快递"),
            {rowWithFirstPrice(QStringLiteral("1"), QStringLiteral("上海"), QStringLiteral("5")),
             rowWithFirstPrice(QStringLiteral("2"), QStringLiteral("江苏"), QStringLiteral("9"))});
        own.createTemplate(
            QStringLiteral("韵达快递"),
            {rowWithFirstPrice(QStringLiteral("1"), QStringLiteral("苏州"), QStringLiteral("7"))});
        FeeQueryPage ownPage(own.path(), prompts);
        QVERIFY(catalogueRead(ownPage, own.tables()));
        auto* results = control<ReportView>(ownPage, "超级列表框6");
        priceParcel(ownPage, destination, QStringLiteral("5"));
        QCOMPARE(columnTexts(results, fee::result::kCourier), couriers);
        QCOMPARE(columnTexts(results, fee::result::kDestination), places);
        QCOMPARE(columnTexts(results, fee::result::kFee), fees);
    }

    // A template with weight tiers prices by them on the page, and the detail names
    // the tier used.
    void pricesTemplatesWithTiers() {
        TestDatabase own;
        // Tier limits 0.5, 1, 2 and 3 KG, with one 南京 row pricing each tier.
        createTierTemplate(own, QStringLiteral("申通快递"), {0.5, 1, 2, 3},
                           {tierRow(QStringLiteral("南京"), {"2.8", "3.2", "4.5", "5.5"})});
        own.createTemplate(QStringLiteral("圆通快递"), {exampleRow()});
        FeeQueryPage ownPage(own.path(), prompts);
        QVERIFY(catalogueRead(ownPage, own.tables()));
        auto* results = control<ReportView>(ownPage, "超级列表框6");
        // 1.5 KG is above the 1 KG tier and within the 2 KG tier, so the 4.5 tier price is the one
        // named in the breakdown.
        priceParcel(ownPage, QStringLiteral("南京"), QStringLiteral("1.5"));
        // 申通's tiered fee comes first, then 圆通's fixture row.
        QCOMPARE(columnTexts(results, fee::result::kFee),
                 (QStringList{QStringLiteral("6.5"), QStringLiteral("16")}));
        rightClickRow(results, 0);
        QVERIFY(control<QPlainTextEdit>(ownPage, "编辑框4")
                    ->toPlainText()
                    .contains(QStringLiteral("2KG内价格 4.5元   续重价格：1.5元")));
    }
};

// QTEST_MAIN supplies main() and the application object that the widgets and clipboard need; the
// moc include below is required because the test class declares Q_OBJECT in this .cpp file.
QTEST_MAIN(FeeQueryPageTest)
#include "tst_feequerypage.moc"
