/*
 * Runs the kuaidi program's batch and check commands as a separate process against a test database
 * holding the shared batch templates, and compares what they print or write with the expected
 * tables of BatchFixtures.h. Most tests go through run, which puts --db and the database path
 * before the command's arguments; tests needing templates of their own build another TestDatabase
 * and call runKuaidi directly. They cover tab-separated and json output, the billing-weight and
 * level options, exports to .xlsx and .csv, an export killed while it runs, and the errors for
 * input the commands refuse.
 */
#include "BatchFixtures.h"

#include "import/WorkbookReader.h"

#include <QFile>
#include <QFileSystemWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "TestHelpers.h"

namespace {

// Lines of cells joined by tabs.
QString tsvText(const QList<QStringList>& lines) {
    // Every line, the last included, ends in a newline; an empty list gives an empty string.
    QString text;
    for (const QStringList& line : lines)
        text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

} // namespace

class BatchCommandsTest : public QObject {
    Q_OBJECT

private:
    // One database for the whole test case, filled once in initTestCase and used by every test
    // that goes through run.
    TestDatabase db;

    CommandResult run(const QStringList& arguments) {
        return runKuaidi(QStringList{QStringLiteral("--db"), db.path()} + arguments);
    }

private slots:
    // Runs once before any test, so the templates exist for every later call to run.
    void initTestCase() { createBatchTemplates(db); }

    // The table, an empty line, the summary.
    void batchPrintsTableAndSummary() {
        const CommandResult result =
            run({QStringLiteral("batch"), fixture(QStringLiteral("orders.csv"))});
        QVERIFY(result.exitedNormally);
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        // With no --format given the output is tab-separated: titles and rows, one blank line,
        // then the summary lines.
        QCOMPARE(result.out, tsvText(QList<QStringList>{quoteTitles()} + quoteRows()) +
                                 QLatin1Char('\n') + tsvText(quoteSummary()));
    }

    void checkPrintsTableAndSummary() {
        // Gives --format tsv explicitly, and the output has the same layout as the default batch
        // output.
        const CommandResult result =
            run({QStringLiteral("check"), fixture(QStringLiteral("bill.csv")),
                 QStringLiteral("--template"), QStringLiteral("申通快递"),
                 QStringLiteral("--format"), QStringLiteral("tsv")});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, tsvText(QList<QStringList>{checkTitles()} + checkRows()) +
                                 QLatin1Char('\n') + tsvText(checkSummary()));
    }

    // Objects keyed by the column titles in column order, without the summary.
    void jsonHoldsTheRowsAlone() {
        const CommandResult result =
            run({QStringLiteral("check"), fixture(QStringLiteral("bill.csv")),
                 QStringLiteral("--template=申通快递"), QStringLiteral("--format=json")});
        QCOMPARE(result.exitCode, 0);
        // QJsonObject keeps its keys sorted, so the parsed objects serve only for values; column
        // order is checked on the raw text below.
        const QJsonArray rows = QJsonDocument::fromJson(result.out.toUtf8()).array();
        QCOMPARE(rows.size(), checkRows().size());
        // Row 6 is YT007, whose 0.02 difference is just past the 0.01 that counts as none.
        QCOMPARE(rows[6].toObject().value(QStringLiteral("差额")).toString(),
                 QStringLiteral("0.02"));
        QCOMPARE(rows[6].toObject().value(QStringLiteral("状态")).toString(),
                 QStringLiteral("多收"));
        QVERIFY(result.out.indexOf(QStringLiteral("\"运单号\"")) <
                result.out.indexOf(QStringLiteral("\"收货地址\"")));
        // A summary title in the output would mean the summary was printed too.
        QVERIFY(!result.out.contains(QStringLiteral("核对行数")));
    }

    // The options of the billing weight and the level: D7's cheapest fee.
    void optionsPriceTheOrders_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("fee");
        // D7 weighs 1.2 KG in 0.012 cubic metres, and its cheapest fee is the second template's 5
        // + 1 per KG past the first; rounding to 0.5 bills 1.5 KG, giving 5.5, and rounding to 1
        // bills 2 KG, giving 6.
        QTest::newRow("none") << QStringList{} << QStringLiteral("5.2");
        QTest::newRow("round 0.5") << QStringList{QStringLiteral("--round"), QStringLiteral("0.5")}
                                   << QStringLiteral("5.5");
        QTest::newRow("round 1") << QStringList{QStringLiteral("--round=1")} << QStringLiteral("6");
        // The volume weight is 12000 cubic centimetres over the divisor: 2 KG at 6000, giving 6,
        // and 1.5 KG at 8000, giving 5.5; both exceed the 1.2 KG read.
        QTest::newRow("divisor 6000")
            << QStringList{QStringLiteral("--volume-divisor"), QStringLiteral("6000")}
            << QStringLiteral("6");
        QTest::newRow("divisor 8000")
            << QStringList{QStringLiteral("--volume-divisor"), QStringLiteral("8000")}
            << QStringLiteral("5.5");
        // 一星客户 adds 1 to the first-weight price, 5.2 + 1 = 6.2.
        QTest::newRow("level") << QStringList{QStringLiteral("--level"), QStringLiteral("一星客户")}
                               << QStringLiteral("6.2");
    }
    void optionsPriceTheOrders() {
        QFETCH(QStringList, options);
        QFETCH(QString, fee);
        const CommandResult result = run(
            QStringList{QStringLiteral("batch"), fixture(QStringLiteral("orders.csv"))} + options);
        QCOMPARE(result.exitCode, 0);
        const QStringList lines = result.out.split(QLatin1Char('\n'));
        QCOMPARE(lines[7].split(QLatin1Char('\t')).last(), fee);
    }

    // Rows that cannot be priced or checked: in json a fee without a figure is null,
    // the reason beside it (batch) or in 状态 (check).
    void jsonNullsWhatHasNoFigure_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QJsonObject>("expected"); // members of the first row
        // A default QJsonValue is null, the value expected where a fee has no figure.
        const QJsonValue null;
        const QString orders = QStringLiteral("收货地址,重量\n江苏南京,%1\n");
        // %1 is the weight and %2 the billed amount of the single bill row.
        const QString bill = QStringLiteral("运单号,收货地址,重量,运费\nYT1,江苏南京,%1,%2\n");
        const QStringList batch{QStringLiteral("batch"), QStringLiteral("--format=json")};
        const QStringList checkYuantong{QStringLiteral("check"),
                                        QStringLiteral("--template=圆通快递"),
                                        QStringLiteral("--format=json")};
        const QStringList checkShentong{QStringLiteral("check"),
                                        QStringLiteral("--template=申通快递"),
                                        QStringLiteral("--format=json")};
        // The first own template has 未填 as its 江苏 first-weight price, so it gives null with a
        // reason, while the second prices 2 KG at 20 + 1 = 21, which is then the cheapest.
        QTest::newRow("missing price")
            << batch << orders.arg(2)
            << QJsonObject{{QStringLiteral("申通快递"), null},
                           {QStringLiteral("申通快递原因"), QStringLiteral("缺少价格")},
                           {QStringLiteral("圆通快递"), QStringLiteral("21")},
                           {QStringLiteral("最低运费"), QStringLiteral("21")}};
        // A negative weight is unreadable; with no template able to price the row, the cheapest
        // fee is null too.
        QTest::newRow("negative weight")
            << batch << orders.arg(-5)
            << QJsonObject{{QStringLiteral("圆通快递"), null},
                           {QStringLiteral("圆通快递原因"), QStringLiteral("重量无法读取")},
                           {QStringLiteral("最低运费"), null}};
        // The unreadable billed amount is kept as the text given, while the due fee and the
        // difference are null.
        QTest::newRow("billed amount no number")
            << checkYuantong << bill.arg(QStringLiteral("2"), QStringLiteral("abc"))
            << QJsonObject{{QStringLiteral("应收运费"), null},
                           {QStringLiteral("账单运费"), QStringLiteral("abc")},
                           {QStringLiteral("差额"), null},
                           {QStringLiteral("状态"), QStringLiteral("账单运费无法读取")}};
        QTest::newRow("empty weight")
            << checkYuantong << bill.arg(QString(), QStringLiteral("21"))
            << QJsonObject{{QStringLiteral("应收运费"), null},
                           {QStringLiteral("状态"), QStringLiteral("重量无法读取")}};
        QTest::newRow("template price missing")
            << checkShentong << bill.arg(QStringLiteral("2"), QStringLiteral("21"))
            << QJsonObject{{QStringLiteral("应收运费"), null},
                           {QStringLiteral("状态"), QStringLiteral("模板缺少价格")}};
        // A checked row keeps its figures as strings: due 21, billed 22, difference 1,
        // overcharged.
        QTest::newRow("checked row keeps its figures")
            << checkYuantong << bill.arg(QStringLiteral("2"), QStringLiteral("22"))
            << QJsonObject{{QStringLiteral("应收运费"), QStringLiteral("21")},
                           {QStringLiteral("差额"), QStringLiteral("1")},
                           {QStringLiteral("状态"), QStringLiteral("多收")}};
    }
    void jsonNullsWhatHasNoFigure() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, sheet);
        QFETCH(QJsonObject, expected);
        // Each row builds its own database so these two templates do not mix with the shared ones.
        TestDatabase own;
        own.createTemplate(QStringLiteral("申通快递"),
                           {templateRow(QStringLiteral("1"), QStringLiteral("江苏"),
                                        QStringLiteral("未填"), QStringLiteral("4"))});
        own.createTemplate(QStringLiteral("圆通快递"),
                           {templateRow(QStringLiteral("1"), QStringLiteral("江苏"),
                                        QStringLiteral("20"), QStringLiteral("1"))});
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sheet.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(sheet.toUtf8());
        // Closed before the run so the program reads the whole sheet from disk.
        file.close();
        const CommandResult result =
            runKuaidi(QStringList{QStringLiteral("--db"), own.path(), arguments.first(), path} +
                      arguments.mid(1));
        QVERIFY(result.exitedNormally);
        QCOMPARE(result.exitCode, 0);
        const QJsonObject row =
            QJsonDocument::fromJson(result.out.toUtf8()).array().first().toObject();
        // Only the members listed for the row are compared; any other member of the row is not
        // checked.
        for (auto member = expected.begin(); member != expected.end(); ++member)
            QVERIFY2(row.value(member.key()) == member.value(), qPrintable(member.key()));
    }

    void writesTheFileOfOut_data() {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("xlsx") << QStringLiteral("报价.xlsx");
        QTest::newRow("csv") << QStringLiteral("报价.csv");
    }
    void writesTheFileOfOut() {
        QFETCH(QString, fileName);
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        const CommandResult result =
            run({QStringLiteral("batch"), fixture(QStringLiteral("orders-by-province.xlsx")),
                 QStringLiteral("--sheet"), QStringLiteral("订单"), QStringLiteral("--out"), path});
        QCOMPARE(result.exitCode, 0);
        // With --out nothing is printed.
        QCOMPARE(result.out, QString());
        // The level and the billing weight come first: on a sheet of their own in a
        // workbook, above the table in a .csv file.
        const QStringList level{QStringLiteral("收费级别"), QStringLiteral("原参数价格")};
        const QList<SheetData> sheets = readWorkbook(path);
        // Both the workbook's first sheet and the .csv file begin with the level line.
        QCOMPARE(sheets.first().headers.mid(0, 2), level);
        // Headers and rows of the last sheet form one list of lines, so in a workbook index 0 is
        // the table's titles.
        QList<QStringList> lines = QList<QStringList>{sheets.last().headers} + sheets.last().rows;
        if (fileName.endsWith(QLatin1String(".csv")))
            lines = lines.mid(2);
        QCOMPARE(lines[0].mid(0, quoteTitles().size()), quoteTitles());
        // The address cell shows the parts of the address joined by spaces; the first order costs
        // 9 and 9.25 as in the other fixture sheet.
        QCOMPARE(lines[1].mid(0, 7),
                 (QStringList{QStringLiteral("1"), QStringLiteral("江苏 南京 鼓楼区中山路1号"),
                              QStringLiteral("2.5"), QStringLiteral("江苏"), QStringLiteral("南京"),
                              QStringLiteral("9"), QStringLiteral("9.25")}));
    }

    // The exported check names the template and the bill it checked.
    void exportedCheckNamesTemplateAndBill() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("对账.csv"));
        const CommandResult result =
            run({QStringLiteral("check"), fixture(QStringLiteral("bill.csv")),
                 QStringLiteral("--template"), QStringLiteral("申通快递"), QStringLiteral("--out"),
                 path});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        // The .csv starts with the UTF-8 byte order mark and uses CRLF line ends; the level, the
        // billing weight, the template and the bill's file name come before a blank line and the
        // table's titles.
        QVERIFY2(fileBytes(path).startsWith("\xEF\xBB\xBF收费级别,原参数价格\r\n"
                                            "计费重量,重量不取整,不计体积重量\r\n"
                                            "核对模板,申通快递\r\n"
                                            "账单文件,bill.csv\r\n\r\n"
                                            "运单号,"),
                 fileBytes(path).left(200).constData());
    }

    // An export stopped at the moment its first file shows in the folder leaves no
    // file that looks like a finished workbook: the only file ever shown is the
    // export itself, whole.
    void stoppedExportLeavesNoPartialFile() {
        QTemporaryDir dir;
        // Twenty thousand orders make the export last long enough to be stopped while it runs.
        const QString orders = writeOrderSheet(dir.path(), 20000);
        QDir out(dir.filePath(QStringLiteral("out")));
        QVERIFY(out.mkpath(QStringLiteral(".")));

        QProcess process;
        QFileSystemWatcher watcher({out.path()});
        // The first change to the out folder kills the program, so it stops as soon as any file
        // appears there.
        connect(&watcher, &QFileSystemWatcher::directoryChanged, &process, &QProcess::kill);
        QSignalSpy finished(&process, &QProcess::finished);
        process.start(QStringLiteral(KUAIDI_BINARY),
                      {QStringLiteral("--db"), db.path(), QStringLiteral("batch"), orders,
                       QStringLiteral("--out"), out.filePath(QStringLiteral("报价.xlsx"))});
        // Waits up to 60 seconds for the killed or finished process.
        QVERIFY(finished.wait(60000));
        // QDir::Hidden also lists hidden files, so a hidden temporary file left behind fails the
        // test.
        const QStringList left = out.entryList(QDir::Files | QDir::Hidden);
        QVERIFY2(left.isEmpty() || left == QStringList{QStringLiteral("报价.xlsx")},
                 qPrintable(left.join(QLatin1Char(' '))));
        // If the export did appear, it must be whole: the 批量计算 sheet holds the 20000 orders and
        // three more rows.
        if (!left.isEmpty())
            QCOMPARE(readSheet(out.filePath(left.first()), QStringLiteral("批量计算")).rows.size(),
                     20000 + 3);
    }

    void refusesWhatItCannotUse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        const QString orders = fixture(QStringLiteral("orders.csv"));
        const QString bill = fixture(QStringLiteral("bill.csv"));
        QTest::newRow("no weight column")
            << QStringList{QStringLiteral("batch"), fixture(QStringLiteral("no-weight.csv"))}
            << QStringLiteral("kuaidi: 无法使用这张表格：找不到重量列\n");
        QTest::newRow("bill without amounts")
            << QStringList{QStringLiteral("check"), orders, QStringLiteral("--template"),
                           QStringLiteral("申通快递")}
            << QStringLiteral("kuaidi: 无法使用这张表格：找不到运费列\n");
        QTest::newRow("no template named") << QStringList{QStringLiteral("check"), bill}
                                           << QStringLiteral("kuaidi: --template is missing\n");
        QTest::newRow("unknown template")
            << QStringList{QStringLiteral("check"), bill, QStringLiteral("--template"),
                           QStringLiteral("中通快递")}
            << QStringLiteral("kuaidi: 没有名为中通快递的快递模板\n");
        // Only the prefix is given where the text after it is not pinned down.
        QTest::newRow("unknown sheet")
            << QStringList{QStringLiteral("batch"), orders, QStringLiteral("--sheet"),
                           QStringLiteral("没有")}
            << QStringLiteral("kuaidi: ");
        QTest::newRow("empty file")
            << QStringList{QStringLiteral("batch"), fixture(QStringLiteral("empty.xls"))}
            << QStringLiteral("kuaidi: 无法读取文件“empty.xls”：文件是空的\n");
        QTest::newRow("missing workbook")
            << QStringList{QStringLiteral("batch"), fixture(QStringLiteral("missing.xlsx"))}
            << QStringLiteral("kuaidi: ");
        QTest::newRow("rounding step")
            << QStringList{QStringLiteral("batch"), orders, QStringLiteral("--round"),
                           QStringLiteral("2")}
            << QStringLiteral("kuaidi: --round is one of 0.5 1\n");
        QTest::newRow("divisor") << QStringList{QStringLiteral("batch"), orders,
                                                QStringLiteral("--volume-divisor"),
                                                QStringLiteral("5000")}
                                 << QStringLiteral(
                                        "kuaidi: --volume-divisor is one of 6000 8000\n");
        QTest::newRow("table format")
            << QStringList{QStringLiteral("batch"), orders, QStringLiteral("--format"),
                           QStringLiteral("table")}
            << QStringLiteral("kuaidi: unknown format table\n");
        QTest::newRow("other kind of file")
            << QStringList{QStringLiteral("batch"), orders, QStringLiteral("--out"),
                           QStringLiteral("结果.txt")}
            << QStringLiteral("kuaidi: 无法导出到“结果.txt”: 只能导出为 .xlsx 或 .csv 文件\n");
    }
    void refusesWhatItCannotUse() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const CommandResult result = run(arguments);
        QVERIFY(result.exitedNormally);
        // Every refusal exits normally with code 1 and prints nothing to standard output.
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.out, QString());
        // The error must start with the expected text; for the prefix-only rows any message after
        // kuaidi: passes.
        QVERIFY2(result.err.startsWith(error) && result.err.size() > error.size() - 1,
                 qPrintable(result.err));
    }

    void noTemplatesToPriceWith() {
        // A database with no templates at all, unlike the shared one.
        TestDatabase empty;
        const CommandResult result =
            runKuaidi({QStringLiteral("--db"), empty.path(), QStringLiteral("batch"),
                       fixture(QStringLiteral("orders.csv"))});
        QVERIFY(result.exitedNormally);
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.err, QStringLiteral("kuaidi: 数据库中还没有快递模板，请先新建运费模板\n"));
    }
};

QTEST_GUILESS_MAIN(BatchCommandsTest)
#include "tst_batchcommands.moc"
