#include "TestDatabase.h"

#include "core/TemplateLayout.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTest>

#include "TestHelpers.h"

namespace {

QByteArray fileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class ImportCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void sheetsListsTheSheetNames() {
        const CommandResult result =
            runKuaidi({QStringLiteral("sheets"), fixture(QStringLiteral("prices.xls"))});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QStringLiteral("价目表\n表头\n日期\n"));
    }

    void regionPrintsProvinceAndCode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::newRow("match") << "江苏南京" << 0 << "江苏\tJ_City_320100\n";
        QTest::newRow("none") << "火星" << 1 << "";
    }
    void regionPrintsProvinceAndCode() {
        QFETCH(QString, text);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        const CommandResult result = runKuaidi({QStringLiteral("region"), text});
        QCOMPARE(result.exitCode, exitCode);
        QCOMPARE(result.out, out);
    }

    void importRunsTheFiveSteps() {
        TestDatabase db;
        const CommandResult result = runKuaidi(
            {QStringLiteral("--db"), db.path(), QStringLiteral("import"),
             fixture(QStringLiteral("prices.xls")), QStringLiteral("--name"),
             QStringLiteral("中通快递"), QStringLiteral("--contact"), QStringLiteral("400"),
             QStringLiteral("--fee-20-30"), QStringLiteral("1"), QStringLiteral("--fee-30-50"),
             QStringLiteral("2"), QStringLiteral("--other-fee=3")});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(db.columns(QStringLiteral("中通快递")), layout::columnNames());
        const QList<QStringList> rows = db.rows(QStringLiteral("中通快递"));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(
            rows[0].mid(0, 10),
            (QStringList{QStringLiteral("1"), QStringLiteral("南京"), QStringLiteral("江苏"),
                         QString(), QStringLiteral("8"), QStringLiteral("4"), QStringLiteral("1"),
                         QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("400")}));
        QCOMPARE(rows[0].at(layout::kArrival), QStringLiteral("1"));
    }

    // Formula prices are saved as the results the spreadsheet computed, in every format.
    void importSavesFormulaResults_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("xls") << "tricky.xls";
        QTest::newRow("xlsx") << "tricky.xlsx";
        QTest::newRow("ods") << "tricky.ods";
    }
    void importSavesFormulaResults() {
        QFETCH(QString, file);
        TestDatabase db;
        const CommandResult result =
            runKuaidi({QStringLiteral("--db"), db.path(), QStringLiteral("import"), fixture(file),
                       QStringLiteral("--name"), QStringLiteral("韵达快递")});
        QVERIFY(result.exitedNormally);
        QCOMPARE(result.exitCode, 0);
        const QList<QStringList> rows = db.rows(QStringLiteral("韵达快递"));
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows[0].at(layout::kExtraWeight), QStringLiteral("6"));
        QCOMPARE(rows[1].at(layout::kExtraWeight), QStringLiteral("1.7"));
        QCOMPARE(rows[0].at(layout::kArrival), QStringLiteral("1天"));
    }

    void importTakesTheNamedSheet() {
        TestDatabase db;
        const CommandResult result = runKuaidi(
            {QStringLiteral("--db"), db.path(), QStringLiteral("import"),
             fixture(QStringLiteral("prices.xls")), QStringLiteral("--name"),
             QStringLiteral("日期表"), QStringLiteral("--sheet"), QStringLiteral("日期")});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(
            db.rows(QStringLiteral("日期表")).first().mid(0, 3),
            (QStringList{QStringLiteral("1"), QStringLiteral("上海"), QStringLiteral("上海")}));
    }

    void failedImportLeavesTheDatabaseAlone_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("corrupt") << "corrupt.xlsx"
                                 << "圆通"
                                 << "无法读取文件“corrupt.xlsx”：文件已损坏";
        // Once handed to an office suite, it was saved as rows of binary bytes.
        QTest::newRow("truncated xls") << "truncated.xls"
                                       << "圆通"
                                       << "无法读取文件“truncated.xls”：文件已损坏";
        QTest::newRow("password") << "encrypted.xlsx"
                                  << "圆通"
                                  << "无法读取文件“encrypted.xlsx”：文件有密码保护";
        QTest::newRow("name taken") << "prices.xls"
                                    << "申通快递"
                                    << "保存失败，请查看快递模板是否重名！";
        QTest::newRow("blank name") << "prices.xls"
                                    << " "
                                    << "保存失败，请查看快递模板是否重名！";
        // Sheets the template layout cannot take name their cause, not the name.
        QTest::newRow("stray cell in XFD")
            << "wide.xlsx"
            << "圆通"
            << "无法读取文件“wide.xlsx”：工作表“价目表”有 16384 列，模板最多只能有 2000 列";
        QTest::newRow("NUL in a header")
            << "nul-header.xlsx"
            << "圆通"
            << "保存失败：列标题“生效␀日期”含有无法保存的字符，请修改 excel 文档的表头";
        QTest::newRow("two tiers of one weight")
            << "tiers.xlsx --sheet 同重量"
            << "圆通"
            << "无法排列重量段：“1KG”和“1公斤”都是 1KG 以内的价格，请修改 excel 文档的表头";
        QTest::newRow("two headers 地区") << "duplicate-headers.xlsx"
                                          << "圆通"
                                          << "保存失败：有两列的标题都是“地区”，请修改 excel "
                                             "文档的表头";
    }
    void failedImportLeavesTheDatabaseAlone() {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(QString, message);
        TestDatabase db;
        db.createTemplate(QStringLiteral("申通快递"));
        const QByteArray before = fileHash(db.path());
        // A file may be followed by the options that choose its sheet.
        const QStringList fileAndOptions = file.split(u' ');
        const CommandResult result =
            runKuaidi(QStringList{QStringLiteral("--db"), db.path(), QStringLiteral("import"),
                                  fixture(fileAndOptions.first())} +
                      fileAndOptions.mid(1) + QStringList{QStringLiteral("--name"), name});
        QVERIFY(result.exitedNormally);
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QCOMPARE(fileHash(db.path()), before);
    }

    // A price list by weight tiers keeps the template's 41 columns, the further-KG
    // price as 续重价格, and gets one column per tier after them, in every format.
    void importTakesWeightTiers_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsx") << "tiers.xlsx";
        QTest::newRow("xls") << "tiers.xls";
        QTest::newRow("csv") << "tiers.csv";
    }
    void importTakesWeightTiers() {
        QFETCH(QString, file);
        TestDatabase db;
        const CommandResult result =
            runKuaidi({QStringLiteral("--db"), db.path(), QStringLiteral("import"), fixture(file),
                       QStringLiteral("--name"), QStringLiteral("韵达快递")});
        QVERIFY(result.exitedNormally);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QStringLiteral("按重量段读取：续重（元/KG） → 续重价格，0.5KG → "
                                            "0.5KG内价格，1KG → 1KG内价格，2KG → 2KG内价格，3KG → "
                                            "3KG内价格\n保存成功！\n"));
        QCOMPARE(db.columns(QStringLiteral("韵达快递")),
                 layout::columnNames() +
                     QStringList({QStringLiteral("0.5KG内价格"), QStringLiteral("1KG内价格"),
                                  QStringLiteral("2KG内价格"), QStringLiteral("3KG内价格")}));
        const QList<QStringList> rows = db.rows(QStringLiteral("韵达快递"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1].mid(0, 6),
                 (QStringList{QStringLiteral("2"), QStringLiteral("新疆"), QStringLiteral("新疆"),
                              QString(), QString(), QStringLiteral("8")}));
        QCOMPARE(rows[0].at(layout::kArrival), QStringLiteral("1"));
        QCOMPARE(rows[0].mid(layout::kColumnCount),
                 (QStringList{QStringLiteral("2.8"), QStringLiteral("3.2"), QStringLiteral("4.5"),
                              QStringLiteral("5.5")}));
    }

    // Tier titles written other ways, out of order, are put in rising weight; a
    // further column stays among the sheet's columns before the tiers.
    void importOrdersTierTitles() {
        TestDatabase db;
        const CommandResult result = runKuaidi(
            {QStringLiteral("--db"), db.path(), QStringLiteral("import"),
             fixture(QStringLiteral("tiers.xlsx")), QStringLiteral("--sheet"),
             QStringLiteral("写法"), QStringLiteral("--name"), QStringLiteral("韵达快递")});
        QCOMPARE(result.exitCode, 0);
        const QStringList columns = db.columns(QStringLiteral("韵达快递"));
        QCOMPARE(columns.mid(layout::kArrival),
                 (QStringList{layout::kArrivalColumn, QStringLiteral("备注"),
                              QStringLiteral("0.5KG内价格"), QStringLiteral("1KG内价格"),
                              QStringLiteral("2KG内价格"), QStringLiteral("3KG内价格")}));
        const QStringList row = db.rows(QStringLiteral("韵达快递")).first();
        QCOMPARE(row.at(layout::kExtraWeight), QStringLiteral("3"));
        QCOMPARE(row.mid(layout::kArrival),
                 (QStringList{QStringLiteral("2"), QStringLiteral("不含偏远"), QStringLiteral("5"),
                              QStringLiteral("6"), QStringLiteral("7.5"), QStringLiteral("9")}));
    }

    void importNeedsAName() {
        const CommandResult result =
            runKuaidi({QStringLiteral("import"), fixture(QStringLiteral("prices.xls"))});
        QVERIFY(result.exitedNormally);
        QVERIFY(result.exitCode != 0);
        QVERIFY(result.err.contains(QStringLiteral("--name")));
    }
};

QTEST_GUILESS_MAIN(ImportCommandsTest)
#include "tst_importcommands.moc"
