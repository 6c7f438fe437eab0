/*
 * Drives a BatchPage widget by its named child controls, backed by a test database and fake
 * prompts, and checks column recognition, quoting and bill-checking runs, export, cancellation,
 * and the clearing of a result once the page's inputs change. The database templates are made once
 * in initTestCase, while init() builds a fresh page for each test. open() and runToEnd() block on
 * the page's sheetShown and workEnded signals, so a sheet's loading and a run's pricing are both
 * waited for in the event loop. Before a test clicks 导出 it queues the save names, filters and
 * confirmation answers in FakePrompts, then reads back the texts and messages it recorded.
 * shownRows() reads the result list from the ReportView's model.
 */
#include "BatchFixtures.h"
#include "FakePrompts.h"

#include "batch/BatchPage.h"
#include "import/WorkbookReader.h"
#include "ui/ReportView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "TestHelpers.h"

class BatchPageTest : public QObject {
    Q_OBJECT

private:
    // Shared by every test: its templates are written once in initTestCase, and each new page
    // reads them through db.path().
    TestDatabase db;
    // Cleared in init(), so a test sees only the texts and messages its own clicks produced.
    FakePrompts prompts;
    // Reassigned in init(), which destroys the previous test's page before the next test runs.
    std::unique_ptr<BatchPage> page;

    QList<QStringList> shownRows() const {
        // qobject_cast yields null if the view's model is not a ReportList; the empty list
        // returned then makes the comparisons fail instead of crashing.
        const auto* list = qobject_cast<const ReportList*>(
            control<ReportView>(*page, "超级列表框_批量结果")->model());
        return list ? list->allRows() : QList<QStringList>();
    }

    void open(const QString& fixtureName) {
        // The spy is made before the call, and QSignalSpy::wait only counts emissions that come
        // after it starts, so this needs sheetShown to arrive from the event loop.
        QSignalSpy shown(page.get(), &BatchPage::sheetShown);
        page->openWorkbook(fixture(fixtureName));
        QVERIFY(shown.wait());
    }

    void runToEnd() {
        QSignalSpy ended(page.get(), &BatchPage::workEnded);
        // Looked up before the click so its state can be read straight after it, before any event
        // is processed.
        auto* cancel = control<QPushButton>(*page, "按钮_取消");
        QTest::mouseClick(control<QPushButton>(*page, "按钮_开始计算"), Qt::LeftButton);
        // The work may be done already, but it ends in the event loop: until then it
        // can be cancelled.
        QVERIFY(cancel->isEnabled());
        QVERIFY(ended.wait());
        QVERIFY(!cancel->isEnabled());
    }

private slots:
    // Runs once before all tests, so the templates persist across the pages that init() makes.
    void initTestCase() { createBatchTemplates(db); }

    void init() {
        prompts.clear();
        page = std::make_unique<BatchPage>(db.path(), prompts);
        // Two templates by default; noTemplatesNoStart and the catalogue case of staleResultGoes
        // replace this list.
        page->setCatalogue({QStringLiteral("申通快递"), QStringLiteral("圆通快递")});
    }

    void recognisesTheColumns() {
        open(QStringLiteral("orders.csv"));
        QCOMPARE(control<QComboBox>(*page, "组合框_收货地址列")->currentText(),
                 QStringLiteral("收货地址"));
        QCOMPARE(control<QComboBox>(*page, "组合框_重量列")->currentText(),
                 QStringLiteral("重量(kg)"));
        QCOMPARE(control<QComboBox>(*page, "组合框_体积列")->currentText(),
                 QStringLiteral("体积(立方米)"));
        // orders.csv has no fee column, so the fee drop-down rests on its none entry.
        QCOMPARE(control<QComboBox>(*page, "组合框_运费列")->currentText(),
                 QStringLiteral("（无）"));
        // An empty hint together with an enabled start button means the sheet is usable as
        // recognised.
        QCOMPARE(control<QLabel>(*page, "标签_表格提示")->text(), QString());
        QVERIFY(control<QPushButton>(*page, "按钮_开始计算")->isEnabled());
    }

    void quotesEveryOrderAndExports() {
        open(QStringLiteral("orders.csv"));
        runToEnd();
        QCOMPARE(shownRows(), quoteRows());
        // The third line counts 5 orders while each template counts 3, so it counts orders that at
        // least one template can price.
        QCOMPARE(control<QPlainTextEdit>(*page, "编辑框_汇总")->toPlainText(),
                 QStringLiteral("申通快递：可计算订单数 3，运费合计 42\n"
                                "圆通快递：可计算订单数 3，运费合计 29.45\n"
                                "每单选最低运费快递：可计算订单数 5，运费合计 62.2"));

        // A name without an ending takes the type chosen in the dialog; the export
        // names the level and the billing weight it was priced with.
        QTemporaryDir dir;
        // Consumed by the next save dialog; since the name has no ending and no filter is queued,
        // the file is written as .xlsx.
        prompts.nextSaveFiles << dir.filePath(QStringLiteral("报价"));
        QTest::mouseClick(control<QPushButton>(*page, "按钮_导出"), Qt::LeftButton);
        const QString written = dir.filePath(QStringLiteral("报价.xlsx"));
        QCOMPARE(prompts.texts(), QStringList{QStringLiteral("已导出到 ") + written});
        const SheetData sheet = readSheet(written, QStringLiteral("批量计算"));
        QCOMPARE(sheet.rows.first(), quoteRows().first());
        // The conditions are the workbook's first sheet, and the reader takes a sheet's first line
        // as its titles, so the level pair shows up in headers.
        const SheetData conditions = readWorkbook(written).first();
        QCOMPARE(conditions.headers.mid(0, 2),
                 (QStringList{QStringLiteral("收费级别"), QStringLiteral("原参数价格")}));

        prompts.clear();
        prompts.nextSaveFiles << dir.filePath(QStringLiteral("报价"));
        // Choosing the CSV filter gives the same ending-less name a .csv ending.
        prompts.nextSaveFilters << QStringLiteral("CSV 文件 (*.csv)");
        QTest::mouseClick(control<QPushButton>(*page, "按钮_导出"), Qt::LeftButton);
        const QString csv = dir.filePath(QStringLiteral("报价.csv"));
        QCOMPARE(prompts.texts(), QStringList{QStringLiteral("已导出到 ") + csv});
        QVERIFY(fileBytes(csv).startsWith("\xEF\xBB\xBF收费级别,原参数价格\r\n"));

        // Replacing a file takes the dialog's confirmation; declined, nothing is written.
        prompts.clear();
        // Without a filter this is 报价.xlsx again, which the first export created, so the page asks
        // before replacing it; the false answer declines.
        prompts.nextSaveFiles << dir.filePath(QStringLiteral("报价"));
        prompts.confirmAnswers << false;
        QTest::mouseClick(control<QPushButton>(*page, "按钮_导出"), Qt::LeftButton);
        // The replace question is the only thing recorded: no 已导出到 text, because nothing was
        // written.
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].kind, QStringLiteral("replace"));
        QCOMPARE(prompts.messages[0].text, written);
    }

    // A result priced with other inputs than those on the page goes, and cannot be
    // exported, until the sheet is priced again.
    void staleResultGoes_data() {
        // Names the one input that each row changes after a finished quote run.
        QTest::addColumn<QString>("change");
        QTest::newRow("level") << QStringLiteral("level");
        QTest::newRow("billing weight") << QStringLiteral("billing");
        QTest::newRow("weight column") << QStringLiteral("column");
        QTest::newRow("mode") << QStringLiteral("mode");
        QTest::newRow("sheet") << QStringLiteral("sheet");
        QTest::newRow("cancelled run") << QStringLiteral("cancel");
        QTest::newRow("templates changed") << QStringLiteral("templates");
        QTest::newRow("template renamed") << QStringLiteral("catalogue");
    }
    void staleResultGoes() {
        QFETCH(QString, change);
        open(QStringLiteral("orders.csv"));
        runToEnd();
        auto* exportButton = control<QPushButton>(*page, "按钮_导出");
        QVERIFY(exportButton->isEnabled());
        QCOMPARE(shownRows(), quoteRows());

        if (change == QLatin1String("level")) {
            control<QComboBox>(*page, "组合框_收费级别")->setCurrentIndex(1);
        } else if (change == QLatin1String("billing")) {
            // Step 1, divisor 0: round up to whole KG with no volume weight, unlike the default
            // both-off weight.
            page->setBillingWeight({1, 0});
        } else if (change == QLatin1String("column")) {
            // Moves the volume column off the one recognised from orders.csv.
            control<QComboBox>(*page, "组合框_体积列")->setCurrentIndex(0);
        } else if (change == QLatin1String("mode")) {
            control<QRadioButton>(*page, "单选框_账单核对")->setChecked(true);
        } else if (change == QLatin1String("sheet")) {
            // Reopening even the same file counts as a new sheet.
            open(QStringLiteral("orders.csv"));
        } else if (change == QLatin1String("templates")) {
            page->templatesChanged();
        } else if (change == QLatin1String("catalogue")) {
            // 圆通快递 gives way to 韵达快递, so the catalogue the result was priced with no longer holds.
            page->setCatalogue({QStringLiteral("申通快递"), QStringLiteral("韵达快递")});
        } else {
            QSignalSpy ended(page.get(), &BatchPage::workEnded);
            // As runToEnd shows, the run ends only in the event loop, so 取消 is still enabled for
            // this second click.
            QTest::mouseClick(control<QPushButton>(*page, "按钮_开始计算"), Qt::LeftButton);
            QTest::mouseClick(control<QPushButton>(*page, "按钮_取消"), Qt::LeftButton);
            QVERIFY(ended.wait());
            QCOMPARE(control<QLabel>(*page, "标签_表格提示")->text(), QStringLiteral("已取消"));
        }
        // Whatever changed, the result is dropped in the same three ways: no export, no priced
        // rows in the list, and an empty summary.
        QVERIFY(!exportButton->isEnabled());
        QVERIFY(shownRows() != quoteRows());
        QCOMPARE(control<QPlainTextEdit>(*page, "编辑框_汇总")->toPlainText(), QString());
    }

    // While a long run prices its rows, the bar says how many are done of how many;
    // 取消 ends it with nothing of it shown, and nothing to export.
    void cancelledRunShowsNothing() {
        QTemporaryDir dir;
        // Large enough that the run reports progress several times before it ends, so the cancel
        // click can land mid-run.
        constexpr int kOrders = 20000;
        const QString orders = writeOrderSheet(dir.path(), kOrders);
        QSignalSpy shown(page.get(), &BatchPage::sheetShown);
        page->openWorkbook(orders);
        QVERIFY(shown.wait());

        // The click comes while the bar shows the rows done, before the run's end
        // is handled: whatever the worker has priced by then is not shown.
        auto* bar = control<QProgressBar>(*page, "进度条_批量");
        auto* cancel = control<QPushButton>(*page, "按钮_取消");
        QString progress;
        // Runs on the first nonzero progress value; the progress.isEmpty() guard makes the cancel
        // click happen only once, from inside the signal.
        connect(bar, &QProgressBar::valueChanged, this, [&](int done) {
            if (done > 0 && progress.isEmpty()) {
                progress = bar->text();
                QTest::mouseClick(cancel, Qt::LeftButton);
            }
        });
        QSignalSpy ended(page.get(), &BatchPage::workEnded);
        QTest::mouseClick(control<QPushButton>(*page, "按钮_开始计算"), Qt::LeftButton);
        // A longer timeout than the default, for a 20000-row sheet.
        QVERIFY(ended.wait(60000));
        // The text must read 已完成 N / 20000 行, with N at least 1 and written without leading zeros.
        QVERIFY2(QRegularExpression(QStringLiteral("^已完成 [1-9][0-9]* / %1 行$").arg(kOrders))
                     .match(progress)
                     .hasMatch(),
                 qPrintable(progress));
        QCOMPARE(control<QLabel>(*page, "标签_表格提示")->text(), QStringLiteral("已取消"));
        QVERIFY(!control<QPushButton>(*page, "按钮_导出")->isEnabled());
        QCOMPARE(control<QPlainTextEdit>(*page, "编辑框_汇总")->toPlainText(), QString());
        // The list still holds every sheet row, but with three cells each, so none of the priced
        // columns is shown.
        QCOMPARE(shownRows().size(), kOrders);
        QCOMPARE(shownRows().first().size(), 3);
        // After a cancel the page is ready for a new run: the bar is hidden and start is enabled
        // again.
        QVERIFY(bar->isHidden());
        QVERIFY(control<QPushButton>(*page, "按钮_开始计算")->isEnabled());
    }

    // A volume that is no number is no volume of 0: the order is not priced, and
    // says why as the fee page does.
    void refusesVolumesThatAreNoNumber() {
        open(QStringLiteral("bad-volume.csv"));
        runToEnd();
        const QString refusal = QStringLiteral("货物体积请填数字，例如 0.02 或 0.02立方米");
        const QList<QStringList> rows = shownRows();
        // From column 5 on: both template fee columns carry the fee page's refusal text, and the
        // cheapest-courier columns stay empty.
        QCOMPARE(rows[0].mid(5), (QStringList{refusal, refusal, QString(), QString()}));
        QCOMPARE(rows[1].mid(5), (QStringList{QStringLiteral("8"), QStringLiteral("无此地区价格"),
                                              QStringLiteral("申通快递"), QStringLiteral("8")}));
    }

    // The billing weight of the 设置 menu prices the next run: D7's 1.2 KG as 2 KG.
    void pricesAtTheBillingWeight() {
        // Set before the sheet is opened and run, so the run prices at step 1 KG.
        page->setBillingWeight({1, 0});
        open(QStringLiteral("orders.csv"));
        runToEnd();
        // Columns 2 to 6 hold the weight, province, city and the 申通快递 and 圆通快递 fees; 1.2 KG is
        // rounded up to 2, and 圆通快递 charges 6 for it.
        QCOMPARE(shownRows()[6].mid(2, 5),
                 (QStringList{QStringLiteral("2"), QStringLiteral("上海"), QString(),
                              QStringLiteral("无此地区价格"), QStringLiteral("6")}));
    }

    void checksBillAndShowsDifferingRowsAlone() {
        // Switched to bill mode first, so the template drop-down can be seen to be enabled before
        // a template is chosen.
        control<QRadioButton>(*page, "单选框_账单核对")->setChecked(true);
        auto* billTemplate = control<QComboBox>(*page, "组合框_账单模板");
        QVERIFY(billTemplate->isEnabled());
        billTemplate->setCurrentText(QStringLiteral("申通快递"));
        open(QStringLiteral("bill.csv"));
        runToEnd();
        QCOMPARE(shownRows(), checkRows());

        // The filter keeps the five flagged rows, the 3 that differ plus the 2 that cannot be
        // checked, while the summary still counts all 7 rows.
        control<QCheckBox>(*page, "选择框_只看不一致")->setChecked(true);
        QStringList waybills;
        for (const QStringList& row : shownRows())
            waybills << row.first();
        QCOMPARE(waybills, (QStringList{QStringLiteral("YT002"), QStringLiteral("YT003"),
                                        QStringLiteral("YT005"), QStringLiteral("YT006"),
                                        QStringLiteral("YT007")}));
        QCOMPARE(control<QPlainTextEdit>(*page, "编辑框_汇总")->toPlainText(),
                 QStringLiteral("账单核对：核对行数 7，不一致行数 3，多收合计 2.02，少收合计 "
                                "0.5，无法核对行数 2"));

        // The export names the template and the bill it checked.
        QTemporaryDir dir;
        const QString written = dir.filePath(QStringLiteral("对账.xlsx"));
        // A full name with an ending is taken as given.
        prompts.nextSaveFiles << written;
        QTest::mouseClick(control<QPushButton>(*page, "按钮_导出"), Qt::LeftButton);
        const SheetData conditions = readSheet(written, QStringLiteral("计价条件"));
        // rows.mid(1) skips the billing-weight line; the rows end in an empty third cell, which
        // that wider line gives the sheet, and the bill is named by its file name only, without
        // its folder.
        QCOMPARE(
            conditions.rows.mid(1),
            (QList<QStringList>{{QStringLiteral("核对模板"), QStringLiteral("申通快递"), {}},
                                {QStringLiteral("账单文件"), QStringLiteral("bill.csv"), {}}}));
        // The five rows that differ, then the summary line.
        QCOMPARE(readSheet(written, QStringLiteral("账单核对")).rows.size(), 5 + 1);
    }

    // A sheet without a weight column says so; naming the column in its drop-down
    // makes it usable.
    void missingColumnIsNamedAndCanBeChosen() {
        open(QStringLiteral("no-weight.csv"));
        auto* note = control<QLabel>(*page, "标签_表格提示");
        auto* start = control<QPushButton>(*page, "按钮_开始计算");
        QCOMPARE(note->text(), QStringLiteral("无法使用这张表格：找不到重量列"));
        QVERIFY(!start->isEnabled());
        // Pointing the weight drop-down at a column by hand clears the hint at once and enables
        // the start button.
        control<QComboBox>(*page, "组合框_重量列")->setCurrentText(QStringLiteral("运费"));
        QCOMPARE(note->text(), QString());
        QVERIFY(start->isEnabled());
    }

    void noTemplatesNoStart() {
        // With an empty catalogue, even a usable sheet cannot be started.
        page->setCatalogue({});
        open(QStringLiteral("orders.csv"));
        QCOMPARE(control<QLabel>(*page, "标签_表格提示")->text(),
                 QStringLiteral("数据库中还没有快递模板，请先新建运费模板"));
        QVERIFY(!control<QPushButton>(*page, "按钮_开始计算")->isEnabled());
    }
};

// QTEST_MAIN rather than the GUI-less variant, because the page is a widget tree.
QTEST_MAIN(BatchPageTest)
#include "tst_batchpage.moc"
