/*
 * Tests the batch pricing functions directly: recognising columns from sheet titles, naming
 * missing columns, quoting order sheets with every template, checking a bill against one template,
 * the billing weight (rounding step and volume divisor), charging levels, weight tiers, unreadable
 * inputs, and rows made again by a SheetPricer. Fixture sheets are read through readWorkbook, and
 * the expected tables for them (quoteRows, checkRows and their titles and summaries) come from
 * BatchFixtures, so a change to either side must be made to both. Small cases build their own
 * rows, and their templates through templateRow and jiangsuTemplates, so the worked numbers in
 * them can be traced by hand.
 */
#include "BatchFixtures.h"

#include "batch/BatchPricing.h"
#include "batch/SheetColumns.h"
#include "core/TemplateStore.h"
#include "core/WeightText.h"
#include "import/WorkbookReader.h"

#include <QTest>

#include "TestHelpers.h"

using batch::Mode;
using batch::Role;
using fee::readPrice;

namespace {

SheetData fixtureSheet(const QString& name) {
    // Only the first sheet of the fixture workbook is used.
    return readWorkbook(fixture(name)).first();
}

PricedTable quote(const QString& sheetName, const batch::PricingOptions& options = {}) {
    // Quotes with the columns as recognised and with every batch template; the default options
    // mean base level, no rounding and no volume weight.
    const SheetData sheet = fixtureSheet(sheetName);
    return quoteOrders(sheet.rows, batch::recogniseColumns(sheet.headers), batchTemplates(),
                       options);
}

PricedTable check(const batch::PricingOptions& options = {}) {
    const SheetData sheet = fixtureSheet(QStringLiteral("bill.csv"));
    // A bill is checked against one template only: the first batch template.
    return checkBill(sheet.rows, batch::recogniseColumns(sheet.headers), batchTemplates().first(),
                     options);
}

// Two templates for 江苏: 申通快递 at `firstPrice` + 4/KG, 圆通快递 at 20 + 1/KG.
QList<PriceTemplate> jiangsuTemplates(const QString& firstPrice) {
    // At firstPrice 8, a 2 KG order costs 8 + 4 = 12 with 申通快递 and 20 + 1 = 21 with 圆通快递.
    return {{QStringLiteral("申通快递"),
             {templateRow(QStringLiteral("1"), QStringLiteral("江苏"), firstPrice,
                          QStringLiteral("4"))}},
            {QStringLiteral("圆通快递"),
             {templateRow(QStringLiteral("1"), QStringLiteral("江苏"), QStringLiteral("20"),
                          QStringLiteral("1"))}}};
}

// In the order of the bill rows built in uncheckableBillRows: waybill, address, weight, billed
// fee.
const QStringList kBillHeaders{QStringLiteral("运单号"), QStringLiteral("收货地址"),
                               QStringLiteral("重量"), QStringLiteral("运费")};

} // namespace

class BatchPricingTest : public QObject {
    Q_OBJECT

private slots:
    void recognisesColumns_data() {
        QTest::addColumn<QStringList>("headers");
        // Each entry is the index of the title found for that role, or -1 when no title matches
        // it.
        QTest::addColumn<QList<int>>("columns"); // address, province, city, weight, billed,
                                                 // volume, waybill, courier
        QTest::newRow("order sheet")
            << QStringList{QStringLiteral("订单编号"), QStringLiteral("收货地址"),
                           QStringLiteral("重量(kg)"), QStringLiteral("体积(立方米)")}
            << QList<int>{1, -1, -1, 2, -1, 3, -1, -1};
        // The address is taken from 目的地, the weight from a title padded with spaces, and the
        // billed fee from 应付, while 快递公司 is the courier.
        QTest::newRow("bill") << QStringList{QStringLiteral("快递公司"), QStringLiteral("运单号"),
                                             QStringLiteral("目的地"), QStringLiteral(" 计费重量 "),
                                             QStringLiteral("应付")}
                              << QList<int>{2, -1, -1, 3, 4, -1, 1, 0};
        QTest::newRow("province and city columns")
            << QStringList{QStringLiteral("省份"), QStringLiteral("城市"),
                           QStringLiteral("详细地址"), QStringLiteral("重量（KG）")}
            << QList<int>{2, 0, 1, 3, -1, -1, -1, -1};
        // The exact 收货地址 wins over 收货人详细地址, even though that one comes first, and KG alone is not
        // taken for a weight.
        QTest::newRow("whole titles before longer ones")
            << QStringList{QStringLiteral("收货人详细地址"), QStringLiteral("KG"),
                           QStringLiteral("收货地址"), QStringLiteral("实际重量")}
            << QList<int>{2, -1, -1, 3, -1, -1, -1, -1};
        // With no exact title, a title that contains the word is taken for the role.
        QTest::newRow("titles holding the word")
            << QStringList{QStringLiteral("收货人地址信息"), QStringLiteral("包裹重量kg"),
                           QStringLiteral("快递运费(元)"), QStringLiteral("快递单号码")}
            << QList<int>{0, -1, -1, 1, 2, -1, 3, -1};
        QTest::newRow("nothing known")
            << QStringList{QStringLiteral("商品"), QStringLiteral("数量")}
            << QList<int>{-1, -1, -1, -1, -1, -1, -1, -1};
    }
    void recognisesColumns() {
        QFETCH(QStringList, headers);
        QFETCH(QList<int>, columns);
        const batch::SheetColumns recognised = batch::recogniseColumns(headers);
        // The recognised columns are copied into a QList, so they compare with the data column in
        // role order.
        QCOMPARE(QList<int>(recognised.columns.begin(), recognised.columns.end()), columns);
    }

    void namesMissingColumns_data() {
        QTest::addColumn<QStringList>("headers");
        // Carried as an int in the data table and turned back into a Mode when compared.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("line");
        QTest::newRow("usable order sheet")
            << QStringList{QStringLiteral("地址"), QStringLiteral("重量")} << int(Mode::Quote)
            << QString();
        // A province column by itself satisfies the destination.
        QTest::newRow("province alone is a destination")
            << QStringList{QStringLiteral("省份"), QStringLiteral("重量")} << int(Mode::Quote)
            << QString();
        QTest::newRow("no weight")
            << QStringList{QStringLiteral("收货地址"), QStringLiteral("运费")} << int(Mode::Quote)
            << QStringLiteral("无法使用这张表格：找不到重量列");
        QTest::newRow("no destination")
            << QStringList{QStringLiteral("重量")} << int(Mode::Quote)
            << QStringLiteral("无法使用这张表格：找不到收货地址（或省份、城市）列");
        // Only a check needs a fee column; the same titles are usable for a quote.
        QTest::newRow("bill without amount")
            << QStringList{QStringLiteral("地址"), QStringLiteral("重量")} << int(Mode::Check)
            << QStringLiteral("无法使用这张表格：找不到运费列");
        // Every missing column is named in one line, in the order destination, weight, fee.
        QTest::newRow("nothing")
            << QStringList{QStringLiteral("备注")} << int(Mode::Check)
            << QStringLiteral("无法使用这张表格：找不到收货地址（或省份、城市）、重量、运费列");
    }
    void namesMissingColumns() {
        QFETCH(QStringList, headers);
        QFETCH(int, mode);
        QFETCH(QString, line);
        QCOMPARE(batch::missingColumns(batch::recogniseColumns(headers), Mode(mode)), line);
    }

    void quotesOrderSheet() {
        const PricedTable table = quote(QStringLiteral("orders.csv"));
        QCOMPARE(table.titles, quoteTitles());
        QCOMPARE(table.rows, quoteRows());
        QCOMPARE(table.summary, quoteSummary());
    }

    // The province and city columns in front of the address.
    void quotesSheetWithProvinceColumns() {
        const PricedTable table = quote(QStringLiteral("orders-by-province.xlsx"));
        QCOMPARE(table.rows.size(), 3);
        // The address cell joins the province, the city and the detail with spaces; the row is
        // priced 9 by 申通快递 and 9.25 by 圆通快递.
        QCOMPARE(table.rows[0].mid(1, 6),
                 (QStringList{QStringLiteral("江苏 南京 鼓楼区中山路1号"), QStringLiteral("2.5"),
                              QStringLiteral("江苏"), QStringLiteral("南京"), QStringLiteral("9"),
                              QStringLiteral("9.25")}));
        // The city can repeat the province; 申通快递 has no price for 吉林, and 圆通快递 charges 15.
        QCOMPARE(table.rows[1].mid(3, 4),
                 (QStringList{QStringLiteral("吉林"), QStringLiteral("吉林"),
                              QStringLiteral("无此地区价格"), QStringLiteral("15")}));
        // A province with no city leaves the city cell empty; 申通快递 charges 25.
        QCOMPARE(table.rows[2].mid(3, 3),
                 (QStringList{QStringLiteral("北京"), QString(), QStringLiteral("25")}));
    }

    // Orders D1 (2.5 KG) and D7 (1.2 KG, 0.012 cubic metres): weight, 申通快递, 圆通快递,
    // 最低运费快递, 最低运费.
    void quotesUnderBillingWeight_data() {
        // Step 0 means no rounding, divisor 0 means no volume weight, and level 0 is the base
        // level.
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("seventh");
        const QString none = QStringLiteral("无此地区价格");
        const QString shentong = QStringLiteral("申通快递");
        const QString yuantong = QStringLiteral("圆通快递");
        const QStringList first{QStringLiteral("2.5"), QStringLiteral("9"), QStringLiteral("9.25"),
                                shentong, QStringLiteral("9")};
        // 申通快递 has no price for D7's destination, so 圆通快递 is always the cheapest for D7, and its
        // fee is also the lowest fee.
        auto seventh = [&](const char* weight, const char* fee) {
            return QStringList{QString::fromUtf8(weight), none, QString::fromUtf8(fee), yuantong,
                               QString::fromUtf8(fee)};
        };
        QTest::newRow("both off") << 0.0 << 0 << 0 << first << seventh("1.2", "5.2");
        // D7's 1.2 KG is rounded up to 1.5, which 圆通快递 charges 5.5.
        QTest::newRow("up to 0.5 KG") << 0.5 << 0 << 0 << first << seventh("1.5", "5.5");
        // Equal fees: the first template is the cheapest.
        QTest::newRow("up to 1 KG")
            << 1.0 << 0 << 0
            << QStringList{QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("10"),
                           shentong, QStringLiteral("10")}
            << seventh("2", "6");
        // 0.012 m³ weighs 2 KG at 6000 and 1.5 KG at 8000; D1 has no volume.
        QTest::newRow("divisor 6000") << 0.0 << 6000 << 0 << first << seventh("2", "6");
        QTest::newRow("divisor 8000") << 0.0 << 8000 << 0 << first << seventh("1.5", "5.5");
        // The volume weight 1.5 is rounded up to 2, while D1 with no volume goes from 2.5 to 3.
        QTest::newRow("divisor 8000, up to 1 KG")
            << 1.0 << 8000 << 0
            << QStringList{QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("10"),
                           shentong, QStringLiteral("10")}
            << seventh("2", "6");
        // 一星客户 adds 1 to 圆通快递's first-weight price in 上海.
        QTest::newRow("level 一星客户") << 0.0 << 0 << 1 << first << seventh("1.2", "6.2");
    }
    void quotesUnderBillingWeight() {
        QFETCH(double, step);
        QFETCH(int, divisor);
        QFETCH(int, level);
        QFETCH(QStringList, first);
        QFETCH(QStringList, seventh);
        // The level and the billing weight together form the PricingOptions.
        const PricedTable table =
            quote(QStringLiteral("orders.csv"), {level, fee::BillingWeight{step, divisor}});
        // The weight, the 申通快递 and 圆通快递 fees, the cheapest courier, and the lowest fee, as the
        // comment above the data lists them.
        const QList<int> shown{2, 5, 6, 7, 8};
        QStringList firstCells;
        QStringList seventhCells;
        for (const int column : shown) {
            firstCells << table.rows[0][column];
            seventhCells << table.rows[6][column];
        }
        QCOMPARE(firstCells, first);
        QCOMPARE(seventhCells, seventh);
    }

    void checksBill() {
        const PricedTable table = check();
        QCOMPARE(table.titles, checkTitles());
        QCOMPARE(table.rows, checkRows());
        QCOMPARE(table.summary, checkSummary());
        // Flagged rows are those whose status is not 一致, which includes the rows that could not be
        // checked.
        QCOMPARE(table.flagged, (QList<bool>{false, true, true, false, true, true, true}));
    }

    // Rounded up to 0.5 KG, YT007's 1.3 KG is charged as 1.5 KG: 7, undercharged.
    void checksBillUnderBillingWeight() {
        const PricedTable table = check({0, fee::BillingWeight{0.5, 0}});
        // The weight cell shows the charged 1.5, not the bill's 1.3; 6.62 billed minus 7 expected
        // gives -0.38.
        QCOMPARE(table.rows[6],
                 (QStringList{QStringLiteral("YT007"), QStringLiteral("南京市玄武区"),
                              QStringLiteral("1.5"), QStringLiteral("江苏"), QStringLiteral("南京"),
                              QStringLiteral("7"), QStringLiteral("6.62"), QStringLiteral("-0.38"),
                              QStringLiteral("少收")}));
        // 0.88 is the base 0.5 plus YT007's 0.38, and 多收 falls from 2.02 to 2 because YT007 no
        // longer overcharges by 0.02; the count of differing rows stays 3.
        QCOMPARE(table.summary.first().mid(3, 6),
                 (QStringList{QStringLiteral("不一致行数"), QStringLiteral("3"),
                              QStringLiteral("多收合计"), QStringLiteral("2"),
                              QStringLiteral("少收合计"), QStringLiteral("0.88")}));
    }

    // A price the order needs that is empty or no number gives no fee, and the
    // template is never the cheapest for that order.
    void missingPricesAreNeverCheapest_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QStringList>("fees"); // 申通快递, 圆通快递, 最低运费快递, 最低运费
        // Read from the first summary line, the one for 申通快递.
        QTest::addColumn<QString>("priced"); // orders 申通快递 can price
        const QString missing = QStringLiteral("缺少价格");
        const QStringList yuantong{missing, QStringLiteral("21"), QStringLiteral("圆通快递"),
                                   QStringLiteral("21")};
        // 空, 未填, an empty cell or free text give no number, so 申通快递 shows 缺少价格 and 圆通快递's 21 wins.
        QTest::newRow("空") << QStringLiteral("空") << yuantong << QStringLiteral("0");
        QTest::newRow("未填") << QStringLiteral("未填") << yuantong << QStringLiteral("0");
        QTest::newRow("empty") << QString() << yuantong << QStringLiteral("0");
        QTest::newRow("text") << QStringLiteral("按件计费") << yuantong << QStringLiteral("0");
        // 5元 reads as 5, so 5 + 4 × (2 − 1) = 9 undercuts 21.
        QTest::newRow("number with 元")
            << QStringLiteral("5元")
            << QStringList{QStringLiteral("9"), QStringLiteral("21"), QStringLiteral("申通快递"),
                           QStringLiteral("9")}
            << QStringLiteral("1");
    }
    void missingPricesAreNeverCheapest() {
        QFETCH(QString, price);
        QFETCH(QStringList, fees);
        QFETCH(QString, priced);
        const QList<QStringList> orders{{QStringLiteral("江苏南京"), QStringLiteral("2")}};
        const PricedTable table = quoteOrders(
            orders, batch::recogniseColumns({QStringLiteral("收货地址"), QStringLiteral("重量")}),
            jiangsuTemplates(price), {});
        QCOMPARE(table.rows.first().mid(5), fees);
        // value() gives an empty string when the index is out of range, so a short summary line
        // fails the comparison instead of crashing.
        QCOMPARE(table.summary.first().value(2), priced);
    }

    // An empty, negative or unreadable weight prices nothing with any template.
    void unreadableWeightsPriceNothing_data() {
        QTest::addColumn<QString>("weight");
        QTest::newRow("empty") << QString();
        QTest::newRow("negative") << QStringLiteral("-5");
        QTest::newRow("text") << QStringLiteral("五斤");
    }
    void unreadableWeightsPriceNothing() {
        QFETCH(QString, weight);
        const QList<QStringList> orders{{QStringLiteral("江苏南京"), weight}};
        const PricedTable table = quoteOrders(
            orders, batch::recogniseColumns({QStringLiteral("收货地址"), QStringLiteral("重量")}),
            jiangsuTemplates(QStringLiteral("8")), {});
        const QString unreadable = QStringLiteral("重量无法读取");
        QCOMPARE(table.rows.first().mid(2),
                 (QStringList{weight, QStringLiteral("江苏"), QStringLiteral("南京"), unreadable,
                              unreadable, QString(), QString()}));
        // The last summary line, the cheapest-courier line, counts no priced order.
        QCOMPARE(table.summary.last().value(2), QStringLiteral("0"));
    }

    // A bill row whose figures cannot be read, or whose template price is missing,
    // is not checked: its status says why, it counts among 无法核对 and adds to no sum.
    void uncheckableBillRows_data() {
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("billed");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("status");
        const QString billed = QStringLiteral("账单运费无法读取");
        const QString weight = QStringLiteral("重量无法读取");
        const QString price = QStringLiteral("模板缺少价格");
        QTest::newRow("empty billed") << "2" << QString() << "8" << billed;
        QTest::newRow("text billed") << "2"
                                     << "abc"
                                     << "8" << billed;
        // NaN is refused like text, even though some number parsers accept it.
        QTest::newRow("NaN billed") << "2"
                                    << "NaN"
                                    << "8" << billed;
        QTest::newRow("empty weight") << QString() << "12"
                                      << "8" << weight;
        QTest::newRow("negative weight") << "-5"
                                         << "12"
                                         << "8" << weight;
        QTest::newRow("text weight") << "两公斤"
                                     << "12"
                                     << "8" << weight;
        QTest::newRow("空 price") << "2"
                                  << "12"
                                  << "空" << price;
        QTest::newRow("未填 price") << "2"
                                    << "12"
                                    << "未填" << price;
        QTest::newRow("text price") << "2"
                                    << "12"
                                    << "按件计费" << price;
    }
    void uncheckableBillRows() {
        QFETCH(QString, weight);
        QFETCH(QString, billed);
        QFETCH(QString, price);
        QFETCH(QString, status);
        // The second row is always readable: 2 KG billed at 13元, so only the template price
        // decides whether it can be checked.
        const QList<QStringList> bill{
            {QStringLiteral("YT001"), QStringLiteral("江苏南京"), weight, billed},
            {QStringLiteral("YT002"), QStringLiteral("江苏南京"), QStringLiteral("2"),
             QStringLiteral("13元")}};
        // Checked against the 申通快递 template with the row's firstPrice.
        const PricedTable table = checkBill(bill, batch::recogniseColumns(kBillHeaders),
                                            jiangsuTemplates(price).first(), {});
        QCOMPARE(table.rows.first().value(8), status);
        // An unchecked row leaves its expected fee (column 5) and its difference (column 7) empty,
        // yet it is flagged.
        QCOMPARE(table.rows.first().value(5), QString());
        QCOMPARE(table.rows.first().value(7), QString());
        QCOMPARE(table.flagged.first(), true);
        // The second row: 12 expected where the price reads, 13 billed.
        const bool priced = readPrice(price).has_value();
        const auto count = [](int n) { return QString::number(n); };
        QCOMPARE(table.rows.last().value(8),
                 priced ? QStringLiteral("多收") : QStringLiteral("模板缺少价格"));
        // When the price reads, the second row overcharges by 13 − 12 = 1, so 不一致 and 多收合计 are
        // both 1; otherwise both are 0 and both rows are uncheckable.
        QCOMPARE(
            table.summary.first().mid(3),
            (QStringList{QStringLiteral("不一致行数"), count(priced), QStringLiteral("多收合计"),
                         count(priced), QStringLiteral("少收合计"), QStringLiteral("0"),
                         QStringLiteral("无法核对行数"), count(priced ? 1 : 2)}));
    }

    // A template with weight tiers prices the orders by them.
    void quotesWithWeightTiers_data() {
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("fee");
        // Up to 0.5 KG the first tier's price 2.8 applies.
        QTest::newRow("first tier") << QStringLiteral("0.3") << QStringLiteral("2.8");
        // A weight equal to a tier's limit takes that tier's price: 1 KG gives 3.2.
        QTest::newRow("on a boundary") << QStringLiteral("1") << QStringLiteral("3.2");
        // 2.5 KG falls in the tier up to 3 KG, priced 5.5.
        QTest::newRow("between tiers") << QStringLiteral("2.5") << QStringLiteral("5.5");
        // Above 3 KG the last tier's 5.5 is charged plus 1.5 per extra KG: 5.5 + 0.5 × 1.5 = 6.25.
        QTest::newRow("above the last tier") << QStringLiteral("3.5") << QStringLiteral("6.25");
        // 1.4 KG falls in the tier up to 2 KG, whose price is 空, so no fee is given.
        QTest::newRow("missing tier") << QStringLiteral("1.4") << QStringLiteral("缺少价格");
    }
    void quotesWithWeightTiers() {
        QFETCH(QString, weight);
        QFETCH(QString, fee);
        // The first-weight price is 未填, yet every case still prices through the tiers or the
        // per-KG price.
        QStringList row = templateRow(QStringLiteral("1"), QStringLiteral("江苏"),
                                      QStringLiteral("未填"), QStringLiteral("1.5"));
        row << QStringLiteral("2.8") << QStringLiteral("3.2") << QStringLiteral("空")
            << QStringLiteral("5.5");
        // The template's tier weights in rising order, one for each price appended to the row.
        const PriceTemplate tiered{QStringLiteral("申通快递"), {row}, {0.5, 1, 2, 3}};
        const QList<QStringList> orders{{QStringLiteral("江苏南京"), weight}};
        const PricedTable table = quoteOrders(
            orders, batch::recogniseColumns({QStringLiteral("收货地址"), QStringLiteral("重量")}),
            {tiered}, {});
        QCOMPARE(table.rows.first().value(5), fee);
    }

    // The tier columns of a table, in any order after the 41, are read in rising
    // weight, the row's prices in the same order.
    void readsTemplatesWithTheirTiers() {
        TestDatabase db;
        QStringList columns = layout::columnNames();
        // 备注 is no tier column, and the two tier columns are given out of weight order.
        columns << QStringLiteral("2KG内价格") << QStringLiteral("备注")
                << QStringLiteral("0.5KG内价格");
        const TemplateStore store(db.path());
        store.createTemplate(
            QStringLiteral("申通快递"), columns,
            {templateRow(QStringLiteral("1"), QStringLiteral("江苏"), QStringLiteral("8"),
                         QStringLiteral("4")) +
             QStringList{QStringLiteral("4.5"), QStringLiteral("包邮"), QStringLiteral("2.8")}});
        const TemplateBlocks templates =
            batch::readTemplates(db.path(), {QStringLiteral("申通快递")});
        // Sorted as 0.5 then 2, whatever their column order in the table.
        QCOMPARE(templates.first()->tierWeights(), (QList<double>{0.5, 2}));
        // The row's tier prices are reordered with their weights: 2.8 for 0.5 KG, then 4.5 for 2
        // KG.
        QCOMPARE(templates.first()->rowCells(0).mid(layout::kColumnCount),
                 (QStringList{QStringLiteral("2.8"), QStringLiteral("4.5")}));
    }

    void showsFlaggedRowsAlone() {
        const PricedTable table = check();
        QStringList waybills;
        // Picks the flagged rows by hand, as the page's filter does.
        for (qsizetype row = 0; row < table.rows.size(); ++row)
            if (table.flagged[row])
                waybills << table.rows[row].first();
        QCOMPARE(waybills, (QStringList{QStringLiteral("YT002"), QStringLiteral("YT003"),
                                        QStringLiteral("YT005"), QStringLiteral("YT006"),
                                        QStringLiteral("YT007")}));
        // Flags do not alter the summary; it still counts all rows.
        QCOMPARE(table.summary, checkSummary());
    }

    void summaryLineReads() {
        // Turns a summary line's cells into the text the page shows.
        QCOMPARE(batch::summaryText(quoteSummary().first()),
                 QStringLiteral("申通快递：可计算订单数 3，运费合计 42"));
    }

    // A row made again, as the page's list and its export make it, reads as it did
    // when it was priced, and counts no further in the summary.
    void rowsMadeAgainAreTheSame() {
        const SheetData sheet = fixtureSheet(QStringLiteral("bill.csv"));
        // A pricer holds the column roles, the templates and the options; add() prices a row into
        // its running summary.
        batch::SheetPricer pricer(Mode::Check, batch::recogniseColumns(sheet.headers),
                                  blocksOf(batchTemplates()), {});
        for (qsizetype row = 0; row < sheet.rows.size(); ++row)
            pricer.add(sheet.rows[row], int(row) + 1);
        // Rows are made again in reverse order, so the result cannot depend on following the order
        // of add().
        for (qsizetype row = sheet.rows.size() - 1; row >= 0; --row) {
            // row() rebuilds a row's cells and flag from the sheet row without adding to the
            // summary.
            const batch::TableRow again = pricer.row(sheet.rows[row], int(row) + 1);
            QCOMPARE(again.cells, checkRows()[row]);
            QCOMPARE(again.flagged, checkRows()[row].last() != QStringLiteral("一致"));
        }
        // The summary equals the one from pricing each row once, so the remade rows counted
        // nothing.
        QCOMPARE(pricer.summary(), checkSummary());
    }
};

// The GUI-less main suffices, because no widget is made.
QTEST_GUILESS_MAIN(BatchPricingTest)
#include "tst_batchpricing.moc"
