/*
 * Drives the kuaidi command line through runKuaidi and checks what its quote, lookup, batch and
 * check commands print and return. A shared TestDatabase is filled once in initTestCase and
 * reached through runOnDatabase. Tests that need other templates build their own TestDatabase and
 * call runKuaidi with its path directly. Most checks read tab-separated output through tsvColumn
 * or parse json output into an array of row objects. Each data-driven test pairs a _data function
 * that declares columns and rows with a body that fetches those same columns by name.
 */
#include "FeeFixtures.h"

#include "core/NumberText.h"
#include "core/Texts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "TestHelpers.h"

namespace {

// Column `column` of each data line of tab-separated output.
QStringList tsvColumn(const QString& output, int column) {
    QStringList values;
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first line is the header, so it is dropped; a line with fewer fields gives an empty
    // string there, because value() returns an empty string out of range.
    for (const QString& line : lines.mid(1))
        values << line.split(QLatin1Char('\t')).value(column);
    return values;
}

} // namespace

// Each private slot is a test that QTest runs in declaration order, with initTestCase first, so
// every test that uses db sees the templates initTestCase made.
class FeeCommandsTest : public QObject {
    Q_OBJECT

private:
    // Shared fixture database. Tests that change templates build their own TestDatabase instead,
    // so rows added here stay as initTestCase left them.
    TestDatabase db;

    // Puts --db and the shared database path before the command's own arguments, which is where
    // the tests pass the global option.
    CommandResult runOnDatabase(const QStringList& arguments) {
        return runKuaidi(QStringList{QStringLiteral("--db"), db.path()} + arguments);
    }

private slots:
    // 一星客户 at 5 KG: 申通快递 南京 47, 济南 47; 圆通快递 南京 42 (first price 5).
    void initTestCase() {
        // 申通快递 gets two rows (南京, then 济南) and 圆通快递 gets one 南京 row whose first-weight price is 5
        // instead of 10, so a 南京 quote always yields two templates with different fees.
        db.createTemplate(QStringLiteral("申通快递"),
                          {exampleRow(), exampleRow(QStringLiteral("2"), QStringLiteral("济南"))});
        QStringList cheaper = exampleRow(QStringLiteral("1"), QStringLiteral("南京"));
        cheaper[layout::kFirstWeight] = QStringLiteral("5");
        db.createTemplate(QStringLiteral("圆通快递"), {cheaper});
    }

    void quoteAsJson() {
        const CommandResult result =
            runOnDatabase({QStringLiteral("quote"), QStringLiteral("南京"), QStringLiteral("5"),
                           QStringLiteral("--level"), QStringLiteral("一星客户"),
                           QStringLiteral("--format"), QStringLiteral("json")});
        QCOMPARE(result.exitCode, 0);
        // Only 南京 rows match, one per template, so exactly two rows are expected, and they come in
        // template creation order.
        const QJsonArray rows = QJsonDocument::fromJson(result.out.toUtf8()).array();
        QCOMPARE(rows.size(), 2);
        // Keys are sorted on both sides because a JSON object's key order is not the column order;
        // a priced row must carry exactly these nine titles, with no 原因 key.
        QStringList keys = rows[0].toObject().keys();
        keys.sort();
        QStringList titles{QStringLiteral("快递名称"),   QStringLiteral("目的地名"),
                           QStringLiteral("快递费用"),   QStringLiteral("首重价格"),
                           QStringLiteral("续重价格"),   QStringLiteral("价格区间手续费"),
                           QStringLiteral("其他手续费"), QStringLiteral("联系方式"),
                           QStringLiteral("到达时间")};
        titles.sort();
        QCOMPARE(keys, titles);
        QCOMPARE(rows[0][QStringLiteral("快递名称")].toString(), QStringLiteral("申通快递"));
        QCOMPARE(rows[0][QStringLiteral("快递费用")].toString(), QStringLiteral("47"));
        QCOMPARE(rows[0][QStringLiteral("首重价格")].toString(), QStringLiteral("11"));
        QCOMPARE(rows[0][QStringLiteral("联系方式")].toString(), QStringLiteral("电话 025-1234"));
        QCOMPARE(rows[1][QStringLiteral("快递名称")].toString(), QStringLiteral("圆通快递"));
        QCOMPARE(rows[1][QStringLiteral("快递费用")].toString(), QStringLiteral("42"));
    }

    void quoteOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("fees");
        // The partial name 南 matches 南京 and 济南 of 申通快递 and 南京 of 圆通快递. At the base level 10 + 8 ×
        // 4 + 2 = 44 for both 申通 rows and 5 + 8 × 4 + 2 = 39 for 圆通.
        QTest::newRow("base level by default")
            << QStringList{QStringLiteral("南"), QStringLiteral("5"), QStringLiteral("--format"),
                           QStringLiteral("tsv")}
            << QStringList{QStringLiteral("44"), QStringLiteral("44"), QStringLiteral("39")};
        // Shows that both --option=value and the split form are accepted, and that 0.5 KG below
        // the first weight still yields a fee for every row.
        QTest::newRow("level by name")
            << QStringList{QStringLiteral("南"), QStringLiteral("0.5"),
                           QStringLiteral("--level=一星客户"), QStringLiteral("--format=tsv")}
            << QStringList{QStringLiteral("13"), QStringLiteral("13"), QStringLiteral("8")};
    }
    void quoteOptions() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, fees);
        const CommandResult result =
            runOnDatabase(QStringList{QStringLiteral("quote")} + arguments);
        QCOMPARE(result.exitCode, 0);
        // Column 2 is the fee column, the third title after 快递名称 and 目的地名.
        QCOMPARE(tsvColumn(result.out, 2), fees);
    }

    void quoteTableForAPerson() {
        const CommandResult result =
            runOnDatabase({QStringLiteral("quote"), QStringLiteral("济南"), QStringLiteral("5")});
        QCOMPARE(result.exitCode, 0);
        // Without --format the output is a space-padded table with the header and one row, since
        // only 申通快递 has a 济南 row; the column widths follow the longest cell, as 联系方式 shows.
        QCOMPARE(result.out, QStringLiteral("快递名称  目的地名  快递费用  首重价格  续重价格  "
                                            "价格区间手续费  其他手续费  联系方式       到达时间\n"
                                            "申通快递  济南      44        10        8         "
                                            "0.5             2           电话 025-1234  2\n"));
    }

    // Nothing goes to the output when the command fails.
    void quoteRefuses_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown level")
            << QStringList{QStringLiteral("南京"), QStringLiteral("5"), QStringLiteral("--level"),
                           QStringLiteral("六星客户")}
            << QStringLiteral("unknown level 六星客户");
        // 60 KG is refused outright rather than priced; the message comes from the shared text
        // table, so the test follows any change to its wording.
        QTest::newRow("above 50 KG") << QStringList{QStringLiteral("南京"), QStringLiteral("60")}
                                     << texts::kWeightAboveLimit;
        // A decimal comma is not accepted as a weight.
        QTest::newRow("weight not a number")
            << QStringList{QStringLiteral("南京"), QStringLiteral("1,5")}
            << texts::kWeightNotANumber;
        // A missing weight makes the command print its usage line instead of pricing.
        QTest::newRow("no weight") << QStringList{QStringLiteral("南京")}
                                   << QStringLiteral("usage: kuaidi [--db FILE] quote");
        QTest::newRow("unknown format")
            << QStringList{QStringLiteral("南京"), QStringLiteral("5"), QStringLiteral("--format"),
                           QStringLiteral("xml")}
            << QStringLiteral("unknown format xml");
    }
    void quoteRefuses() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const CommandResult result =
            runOnDatabase(QStringList{QStringLiteral("quote")} + arguments);
        // The process must end by itself with a nonzero code, not crash; a crash would also give a
        // nonzero code, which is why exitedNormally is checked first.
        QVERIFY(result.exitedNormally);
        QVERIFY(result.exitCode != 0);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QCOMPARE(result.out, QString());
    }

    void lookupListsMatchesInCatalogueOrder() {
        const CommandResult result =
            runOnDatabase({QStringLiteral("lookup"), QStringLiteral("南")});
        QCOMPARE(result.exitCode, 0);
        // The header line is read directly because tsvColumn skips it.
        const QStringList header =
            result.out.section(QLatin1Char('\n'), 0, 0).split(QLatin1Char('\t'));
        QCOMPARE(header.size(), fee::kMatchColumnCount);
        QCOMPARE(header.first(), QStringLiteral("ID"));
        QCOMPARE(header.last(), QStringLiteral("快递模板名称"));
        // Match columns start with the template's own layout, so layout::kRegion indexes the
        // region here too. Rows come in template order, then row order within each template.
        QCOMPARE(
            tsvColumn(result.out, layout::kRegion),
            (QStringList{QStringLiteral("南京"), QStringLiteral("济南"), QStringLiteral("南京")}));
        QCOMPARE(tsvColumn(result.out, fee::kMatchTemplateColumn),
                 (QStringList{QStringLiteral("申通快递"), QStringLiteral("申通快递"),
                              QStringLiteral("圆通快递")}));
        // A second lookup in json checks that each match is an object keyed by the header titles,
        // such as the level columns.
        const CommandResult json =
            runOnDatabase({QStringLiteral("lookup"), QStringLiteral("济南"),
                           QStringLiteral("--format"), QStringLiteral("json")});
        const QJsonArray rows = QJsonDocument::fromJson(json.out.toUtf8()).array();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][QStringLiteral("1星续重")].toString(), QStringLiteral("0.5"));
    }

    // A price the parcel needs that is empty or no number: in json the fee is null
    // and 原因 tells why; tsv shows the reason in the fee column.
    void quoteWithoutAPrice_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QJsonValue>("fee");
        QTest::addColumn<QJsonValue>("reason");
        const QJsonValue missing(QStringLiteral("缺少价格"));
        // An Undefined value stands for a key that is absent, which QJsonObject::value returns,
        // unlike QJsonValue(), which is an explicit JSON null.
        const QJsonValue none(QJsonValue::Undefined);
        QTest::newRow("空") << QStringLiteral("空") << QJsonValue() << missing;
        QTest::newRow("未填") << QStringLiteral("未填") << QJsonValue() << missing;
        QTest::newRow("text") << QStringLiteral("面议") << QJsonValue() << missing;
        // A trailing 元 is ignored: 8 + 8 × 4 + 2 = 42, two below the 44 that the price 10 gives,
        // and no 原因 key is written.
        QTest::newRow("number with 元")
            << QStringLiteral("8元") << QJsonValue(QStringLiteral("42")) << none;
    }
    void quoteWithoutAPrice() {
        QFETCH(QString, price);
        QFETCH(QJsonValue, fee);
        QFETCH(QJsonValue, reason);
        TestDatabase own;
        QStringList row = exampleRow();
        row[layout::kFirstWeight] = price;
        own.createTemplate(QStringLiteral("申通快递"), {row});
        const CommandResult result = runKuaidi(
            {QStringLiteral("--db"), own.path(), QStringLiteral("quote"), QStringLiteral("南京"),
             QStringLiteral("5"), QStringLiteral("--format"), QStringLiteral("json")});
        QCOMPARE(result.exitCode, 0);
        // The private database holds one row, so the first array element is the only quote.
        const QJsonObject quoted =
            QJsonDocument::fromJson(result.out.toUtf8()).array().first().toObject();
        QCOMPARE(quoted.value(QStringLiteral("快递费用")), fee);
        QCOMPARE(quoted.value(QStringLiteral("原因")), reason);
        const CommandResult tsv = runKuaidi({QStringLiteral("--db"), own.path(),
                                             QStringLiteral("quote"), QStringLiteral("南京"),
                                             QStringLiteral("5"), QStringLiteral("--format=tsv")});
        // In tsv there is no separate reason column: a null fee is replaced in the fee column by
        // the reason text, otherwise the fee itself is shown.
        QCOMPARE(tsvColumn(tsv.out, fee::result::kFee),
                 QStringList{fee.isNull() ? reason.toString() : fee.toString()});
    }

    // A template without a row for the destination gives its province's row, marked,
    // after the rows that name it; tiers price as on the page.
    void provinceRowsAndTiers_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("lookup marks the province row")
            << QStringList{QStringLiteral("lookup"), QStringLiteral("苏州")} << int(layout::kRegion)
            << QStringList{QStringLiteral("苏州"), QStringLiteral("江苏（按省）")};
        QTest::newRow("quote marks its destination")
            << QStringList{QStringLiteral("quote"), QStringLiteral("苏州"), QStringLiteral("2"),
                           QStringLiteral("--format=tsv")}
            << int(fee::result::kDestination)
            << QStringList{QStringLiteral("苏州"), QStringLiteral("江苏（按省）")};
        QTest::newRow("quote prices the tier")
            << QStringList{QStringLiteral("quote"), QStringLiteral("苏州"), QStringLiteral("2"),
                           QStringLiteral("--format=tsv")}
            << int(fee::result::kFee) << QStringList{QStringLiteral("20"), QStringLiteral("6.5")};
        QTest::newRow("quote names the tier")
            << QStringList{QStringLiteral("quote"), QStringLiteral("苏州"), QStringLiteral("2"),
                           QStringLiteral("--format=tsv")}
            << int(fee::result::kFirstPrice)
            << QStringList{QStringLiteral("10"), QStringLiteral("2KG内价格 4.5")};
    }
    void provinceRowsAndTiers() {
        QFETCH(QStringList, arguments);
        QFETCH(int, column);
        QFETCH(QStringList, values);
        TestDatabase own;
        // 申通快递 has only a 江苏 tier row, so 苏州 falls back to the province row, marked 江苏（按省）, while
        // 圆通快递 names 苏州 directly and is listed first. At 2 KG the tier price is 4.5, shown in the
        // first-price column as 2KG内价格 4.5, and the tier fee is 6.5.
        createTierTemplate(own, QStringLiteral("申通快递"), {0.5, 1, 2, 3},
                           {tierRow(QStringLiteral("江苏"), {"2.8", "3.2", "4.5", "5.5"})});
        own.createTemplate(QStringLiteral("圆通快递"),
                           {exampleRow(QStringLiteral("1"), QStringLiteral("苏州"))});
        const CommandResult result =
            runKuaidi(QStringList{QStringLiteral("--db"), own.path()} + arguments);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(tsvColumn(result.out, column), values);
    }

    // Every command shows the fee rounded to the cent and the volumetric weight up to
    // 0.01 KG; the bill is checked against the rounded fee. 申通快递 南京 at the base
    // level: 10 + 8 × (W − 1) + 2; 圆通快递 5 + 8 × (W − 1) + 2.
    void commandsShowTheRoundedFee_data() {
        QTest::addColumn<QStringList>("arguments"); // %1 stands for the sheet file
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("values"); // of the first rows
        // D1 has no volume and an unrounded weight. D2 weighs 1 KG but fills 0.02 cubic metres,
        // which is 3.33… KG at a divisor of 6000.
        const QString orders = QStringLiteral("订单编号,收货地址,重量(kg),体积(立方米)\n"
                                              "D1,江苏省南京市鼓楼区,1.3333333,\n"
                                              "D2,江苏省南京市鼓楼区,1,0.02\n");
        const QString bill = QStringLiteral("运单号,收件地址,计费重量,运费\n"
                                            "Y1,江苏省南京市鼓楼区,1.3333333,14.66\n"
                                            "Y2,江苏省南京市鼓楼区,1.3333333,14.67\n");
        const QStringList batch{QStringLiteral("batch"), QStringLiteral("%1")};
        // The volume divisor is appended after the sheet path, so byVolume still has %1 to
        // replace.
        const QStringList byVolume = batch + QStringList{QStringLiteral("--volume-divisor=6000")};
        const QStringList check{QStringLiteral("check"), QStringLiteral("%1"),
                                QStringLiteral("--template=申通快递"),
                                QStringLiteral("--format=tsv")};
        // 申通 gives 10 + 8 × 0.3333333 + 2 = 14.6666664 and 圆通 5 + 2.6666664 + 2 = 9.6666664; both
        // are shown to the cent.
        QTest::newRow("quote") << QStringList{QStringLiteral("quote"), QStringLiteral("南京"),
                                              QStringLiteral("1.3333333"),
                                              QStringLiteral("--format=tsv")}
                               << QString() << int(fee::result::kFee)
                               << QStringList{QStringLiteral("14.67"), QStringLiteral("9.67")};
        QTest::newRow("batch") << batch << orders << 5
                               << QStringList{QStringLiteral("14.67"), QStringLiteral("12")};
        // D1 keeps its stated weight because it has no volume; D2's 3.333… KG is raised to 3.34,
        // not rounded to 3.33.
        QTest::newRow("batch, volumetric weight")
            << byVolume << orders << 2
            << QStringList{QStringLiteral("1.3333333"), QStringLiteral("3.34")};
        // D2 is priced on 3.34 KG: 5 + 8 × 2.34 + 2 = 25.72.
        QTest::newRow("batch, volumetric fee")
            << byVolume << orders << 6
            << QStringList{QStringLiteral("9.67"), QStringLiteral("25.72")};
        QTest::newRow("check: expected fee")
            << check << bill << 5 << QStringList{QStringLiteral("14.67"), QStringLiteral("14.67")};
        // Against the rounded fee 14.67, the bill's 14.66 differs by −0.01 and 14.67 by 0; against
        // 14.6666664 neither difference would be a whole cent.
        QTest::newRow("check: difference")
            << check << bill << 7 << QStringList{QStringLiteral("-0.01"), QStringLiteral("0")};
    }
    void commandsShowTheRoundedFee() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, sheet);
        QFETCH(int, column);
        QFETCH(QStringList, values);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString sheetPath = dir.filePath(QStringLiteral("sheet.csv"));
        QFile file(sheetPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(sheet.toUtf8());
        file.close();
        // Every %1 becomes the sheet path; the quote row has no %1, so its empty sheet file is
        // written but never read.
        arguments.replaceInStrings(QStringLiteral("%1"), sheetPath);
        const CommandResult result = runOnDatabase(arguments);
        // Any warning on stderr fails the row, even if the command exits with 0.
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        // Only as many leading rows as the data row lists are compared.
        QCOMPARE(tsvColumn(result.out, column).mid(0, values.size()), values);
    }

    // For any address `quote` (and so the fee page, which looks up and prices alike)
    // gives each template the row and fee `batch` gives it: the first row it shows of
    // a template is priced as batch prices the address, and it shows none of a
    // template batch cannot price.
    void quoteAgreesWithBatch_data() {
        QTest::addColumn<QString>("address");
        // The addresses cover a full street address, a city with and without its province, a city
        // that only a province row covers, 吉林 as both province and city, and 杭州, for which no
        // template has a row.
        for (const char* address : {"江苏省南京市鼓楼区中山路1号", "南京市玄武区", "江苏南京",
                                    "江苏省苏州市工业园区", "苏州", "北京市朝阳区建国路88号",
                                    "吉林省吉林市船营区", "上海市浦东新区", "浙江省杭州市西湖区"})
            QTest::newRow(address) << QString::fromUtf8(address);
    }
    void quoteAgreesWithBatch() {
        QFETCH(QString, address);
        TestDatabase own;
        own.createTemplate(QStringLiteral("申通快递"),
                           {templateRow(QStringLiteral("1"), QStringLiteral("江苏"),
                                        QStringLiteral("8"), QStringLiteral("4")),
                            templateRow(QStringLiteral("2"), QStringLiteral("南京市"),
                                        QStringLiteral("6"), QStringLiteral("2")),
                            templateRow(QStringLiteral("3"), QStringLiteral("北京"),
                                        QStringLiteral("12"), QStringLiteral("6.5"))});
        own.createTemplate(QStringLiteral("圆通快递"),
                           {templateRow(QStringLiteral("1"), QStringLiteral("江苏南京"),
                                        QStringLiteral("7"), QStringLiteral("1.5")),
                            templateRow(QStringLiteral("2"), QStringLiteral("吉林"),
                                        QStringLiteral("15"), QStringLiteral("8")),
                            templateRow(QStringLiteral("3"), QStringLiteral("上海"),
                                        QStringLiteral("5"), QStringLiteral("1"))});
        own.createTemplate(QStringLiteral("韵达快递"),
                           {templateRow(QStringLiteral("1"), QStringLiteral("南京"),
                                        QStringLiteral("9"), QStringLiteral("3.3"))});
        own.createTemplate(QStringLiteral("中通快递"),
                           {templateRow(QStringLiteral("1"), QStringLiteral("江苏"),
                                        QStringLiteral("10"), QStringLiteral("2.25")),
                            templateRow(QStringLiteral("2"), QStringLiteral("苏州"),
                                        QStringLiteral("7.5"), QStringLiteral("1.1"))});
        // 2.35 KG is above the 1 KG first weight, so the additional-weight price also enters each
        // fee.
        const QString weight = QStringLiteral("2.35");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString sheetPath = dir.filePath(QStringLiteral("orders.csv"));
        QFile sheet(sheetPath);
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        sheet.write(
            QStringLiteral("订单编号,收货地址,重量(kg)\nD1,%1,%2\n").arg(address, weight).toUtf8());
        sheet.close();

        const CommandResult batch =
            runKuaidi({QStringLiteral("--db"), own.path(), QStringLiteral("batch"), sheetPath});
        QCOMPARE(batch.exitCode, 0);
        const QStringList batchLines = batch.out.split(QLatin1Char('\n'));
        const QStringList titles = batchLines[0].split(QLatin1Char('\t'));
        const QStringList batchFees = batchLines[1].split(QLatin1Char('\t'));
        const CommandResult quote =
            runKuaidi({QStringLiteral("--db"), own.path(), QStringLiteral("quote"), address, weight,
                       QStringLiteral("--format=tsv")});
        QCOMPARE(quote.exitCode, 0);
        const QStringList couriers = tsvColumn(quote.out, fee::result::kCourier);
        const QStringList quoteFees = tsvColumn(quote.out, fee::result::kFee);
        int priced = 0;
        // For each template, batch's cell is found by its title. A title that is missing gives
        // index −1 and so an empty cell, which is treated as unpriced.
        for (const QString& name : own.tables()) {
            const QString batchFee = batchFees.value(titles.indexOf(name));
            const qsizetype first = couriers.indexOf(name);
            // A numeric batch cell means quote must list the template, and its first listed row
            // must have the same fee text; otherwise quote must not list the template at all.
            if (numbers::parseNumber(batchFee)) {
                ++priced;
                QVERIFY2(first >= 0, qPrintable(name));
                QCOMPARE(quoteFees[first], batchFee);
            } else {
                QVERIFY2(first < 0, qPrintable(name + QLatin1Char(' ') + batchFee));
            }
        }
        // At least one template must price the address unless it is the 杭州 address, which none of
        // the four templates can price.
        QCOMPARE(priced > 0, !address.contains(QStringLiteral("杭州")));
    }
};

QTEST_GUILESS_MAIN(FeeCommandsTest)
#include "tst_feecommands.moc"
