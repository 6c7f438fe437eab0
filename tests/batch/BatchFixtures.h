/*
 * Shared fixtures for the batch tests: helpers that price a sheet's rows through
 * batch::SheetPricer and write a priced table through batch::TableWriter, a generator of large
 * order sheets, the price templates the tests use, and the expected titles, rows and summaries of
 * the two fixture sheets. A PricedTable is filled by priceSheet and read back by exportTable, with
 * titles, cells and summary taken from the pricer in the order the rows were added. The expected
 * values follow from the templates: the first order, 2.5 KG to 南京, costs 6 + 2 × 1.5 = 9 with the
 * first template's 南京市 row and 7 + 1.5 × 1.5 = 9.25 with the second's.
 */
#pragma once

#include "TestDatabase.h"

#include "batch/BatchExport.h"
#include "batch/BatchPricing.h"

#include <QFile>
#include <QStringList>

#include "core/TemplateLayout.h"

// A result table made whole, as the page shows it and the exports write it.
struct PricedTable {
    QStringList titles;
    QList<QStringList> rows;
    // Indexes of the columns the pricer reports as numeric, passed on to the writer unchanged.
    QList<int> numberColumns;
    // One flag per row, kept in step with rows; exportTable reads it by index and takes false for
    // any row past its end.
    QList<bool> flagged;
    // Summary lines, each a list of cells, as the pricer gives them once every row is added.
    QList<QStringList> summary;
};

// The sheet's rows priced one after another, each counted in the summary.
inline PricedTable priceSheet(batch::Mode mode, const QList<QStringList>& rows,
                              const batch::SheetColumns& columns,
                              const QList<batch::PriceTemplate>& templates,
                              const batch::PricingOptions& options) {
    batch::SheetPricer pricer(mode, columns, templates, options);
    // Titles and number columns are known before any row is priced; rows, flags and the summary
    // start empty.
    PricedTable table{pricer.titles(), {}, pricer.numberColumns(), {}, {}};
    for (qsizetype row = 0; row < rows.size(); ++row) {
        // Rows are numbered from 1, so the sheet's first row is priced as number 1.
        const batch::TableRow priced = pricer.add(rows[row], int(row) + 1);
        table.rows << priced.cells;
        table.flagged << priced.flagged;
    }
    // Read only after the loop, since the pricer counts each added row into its summary.
    table.summary = pricer.summary();
    return table;
}

inline PricedTable quoteOrders(const QList<QStringList>& rows, const batch::SheetColumns& columns,
                               const QList<batch::PriceTemplate>& templates,
                               const batch::PricingOptions& options) {
    return priceSheet(batch::Mode::Quote, rows, columns, templates, options);
}

inline PricedTable checkBill(const QList<QStringList>& rows, const batch::SheetColumns& columns,
                             const batch::PriceTemplate& billTemplate,
                             const batch::PricingOptions& options) {
    // A check prices against exactly one template, the one the bill is checked with.
    return priceSheet(batch::Mode::Check, rows, columns, {billTemplate}, options);
}

// An order sheet of `count` orders of 2.5 KG to 南京, each to a street number of
// its own, written as orders.csv in the folder; its path.
inline QString writeOrderSheet(const QString& folder, int count) {
    const QString path = folder + QStringLiteral("/orders.csv");
    QFile sheet(path);
    // An empty path tells the caller the sheet could not be written.
    if (!sheet.open(QIODevice::WriteOnly))
        return {};
    sheet.write("收货地址,重量\n");
    for (int row = 0; row < count; ++row)
        sheet.write("江苏省南京市鼓楼区中山路" + QByteArray::number(row) + "号,2.5\n");
    return path;
}

// The table written row by row to a file.
inline void exportTable(const PricedTable& table, const QString& sheetName,
                        const batch::PricingConditions& conditions, const QString& path) {
    batch::TableWriter writer(path, sheetName, conditions, table.titles, table.numberColumns);
    for (qsizetype row = 0; row < table.rows.size(); ++row)
        writer.write({table.rows[row], table.flagged.value(row)});
    // The summary is handed over only after every row is written.
    writer.finish(table.summary);
}

// The templates of the batch tests, their prices by region:
// - 申通快递: 江苏 8 + 4/KG, 南京市 6 + 2/KG, 北京 12 + 6.5/KG;
// - 圆通快递: 江苏南京 7 + 1.5/KG, 吉林 15 + 8/KG, 上海 5 + 1/KG; 一星客户 adds 1 to
//   the first-weight price.
inline QList<batch::PriceTemplate> batchTemplates() {
    QStringList shanghai = templateRow(QStringLiteral("3"), QStringLiteral("上海"),
                                       QStringLiteral("5"), QStringLiteral("1"));
    // This cell is what makes 一星客户 add 1 to the first-weight price of 上海; optionsPriceTheOrders
    // expects D7's 5.2 to become 6.2 with it.
    shanghai[layout::levelColumn(1, 0)] = QStringLiteral("1");
    return {
        {QStringLiteral("申通快递"),
         {templateRow(QStringLiteral("1"), QStringLiteral("江苏"), QStringLiteral("8"),
                      QStringLiteral("4")),
          templateRow(QStringLiteral("2"), QStringLiteral("南京市"), QStringLiteral("6"),
                      QStringLiteral("2")),
          templateRow(QStringLiteral("3"), QStringLiteral("北京"), QStringLiteral("12"),
                      QStringLiteral("6.5"))}},
        {QStringLiteral("圆通快递"),
         {templateRow(QStringLiteral("1"), QStringLiteral("江苏南京"), QStringLiteral("7"),
                      QStringLiteral("1.5")),
          templateRow(QStringLiteral("2"), QStringLiteral("吉林"), QStringLiteral("15"),
                      QStringLiteral("8")),
          shanghai}},
    };
}

// The same templates in a test database.
inline void createBatchTemplates(TestDatabase& db) {
    // Stores each template under its name so the command-line tests price with the same figures as
    // batchTemplates.
    for (const batch::PriceTemplate& priceTemplate : batchTemplates())
        db.createTemplate(priceTemplate.name, priceTemplate.rows);
}

// The table of tests/fixtures/orders.csv priced with these templates at the base
// level, both billing options off: D5 names no region, D6's weight cannot be read,
// D7 is 1.2 KG of 0.012 cubic metres.
inline QStringList quoteTitles() {
    return {QStringLiteral("序号"),     QStringLiteral("收货地址"),     QStringLiteral("重量"),
            QStringLiteral("省区"),     QStringLiteral("城市"),         QStringLiteral("申通快递"),
            QStringLiteral("圆通快递"), QStringLiteral("最低运费快递"), QStringLiteral("最低运费")};
}
inline QList<QStringList> quoteRows() {
    const QString none = QStringLiteral("无此地区价格");
    const QString unknown = QStringLiteral("地址无法识别");
    const QString shentong = QStringLiteral("申通快递");
    const QString yuantong = QStringLiteral("圆通快递");
    // D2, 1 KG to 苏州, falls to the first template's 江苏 row at 8 + 4 × 0 = 8; D3, 3 KG to 北京, is 12
    // + 6.5 × 2 = 25; D4, 0.5 KG to 吉林, pays the first weight alone, 15; D7 is 5 + 1 × 0.2 = 5.2.
    // For D6 the first template, which has no 上海 row, reports the missing region price, while the
    // second reports the unreadable weight.
    return {
        {QStringLiteral("1"), QStringLiteral("江苏省南京市鼓楼区中山路1号"), QStringLiteral("2.5"),
         QStringLiteral("江苏"), QStringLiteral("南京"), QStringLiteral("9"),
         QStringLiteral("9.25"), shentong, QStringLiteral("9")},
        {QStringLiteral("2"), QStringLiteral("江苏省苏州市工业园区"), QStringLiteral("1"),
         QStringLiteral("江苏"), QStringLiteral("苏州"), QStringLiteral("8"), none, shentong,
         QStringLiteral("8")},
        {QStringLiteral("3"), QStringLiteral("北京市朝阳区建国路88号"), QStringLiteral("3"),
         QStringLiteral("北京"), QString(), QStringLiteral("25"), none, shentong,
         QStringLiteral("25")},
        {QStringLiteral("4"), QStringLiteral("吉林省吉林市船营区"), QStringLiteral("0.5"),
         QStringLiteral("吉林"), QStringLiteral("吉林"), none, QStringLiteral("15"), yuantong,
         QStringLiteral("15")},
        {QStringLiteral("5"), QStringLiteral("火星基地一号楼"), QStringLiteral("1"), QString(),
         QString(), unknown, unknown, QString(), QString()},
        {QStringLiteral("6"), QStringLiteral("上海市黄浦区"), QStringLiteral("五斤"),
         QStringLiteral("上海"), QString(), none, QStringLiteral("重量无法读取"), QString(),
         QString()},
        {QStringLiteral("7"), QStringLiteral("上海市浦东新区"), QStringLiteral("1.2"),
         QStringLiteral("上海"), QString(), none, QStringLiteral("5.2"), yuantong,
         QStringLiteral("5.2")},
    };
}
inline QList<QStringList> quoteSummary() {
    // Each template's total counts only the rows it could price, 9 + 8 + 25 = 42 and 9.25 + 15 +
    // 5.2 = 29.45; the cheapest-per-order line adds the five cheapest fees, 9 + 8 + 25 + 15 + 5.2
    // = 62.2.
    return {{QStringLiteral("申通快递"), QStringLiteral("可计算订单数"), QStringLiteral("3"),
             QStringLiteral("运费合计"), QStringLiteral("42")},
            {QStringLiteral("圆通快递"), QStringLiteral("可计算订单数"), QStringLiteral("3"),
             QStringLiteral("运费合计"), QStringLiteral("29.45")},
            {QStringLiteral("每单选最低运费快递"), QStringLiteral("可计算订单数"),
             QStringLiteral("5"), QStringLiteral("运费合计"), QStringLiteral("62.2")}};
}

// tests/fixtures/bill.csv checked against 申通快递 at the base level.
inline QStringList checkTitles() {
    return {QStringLiteral("运单号"),   QStringLiteral("收货地址"), QStringLiteral("重量"),
            QStringLiteral("省区"),     QStringLiteral("城市"),     QStringLiteral("应收运费"),
            QStringLiteral("账单运费"), QStringLiteral("差额"),     QStringLiteral("状态")};
}
inline QList<QStringList> checkRows() {
    // Each difference is the billed fee less the due fee: YT002 is 10 − 8 = 2, overcharged; YT003
    // is 24.5 − 25 = −0.5, undercharged; YT007, 1.3 KG to 南京, is due 6 + 2 × 0.3 = 6.6 and billed
    // 6.62.
    return {
        {QStringLiteral("YT001"), QStringLiteral("江苏南京鼓楼区"), QStringLiteral("2.5"),
         QStringLiteral("江苏"), QStringLiteral("南京"), QStringLiteral("9"), QStringLiteral("9"),
         QStringLiteral("0"), QStringLiteral("一致")},
        {QStringLiteral("YT002"), QStringLiteral("江苏苏州吴中区"), QStringLiteral("1"),
         QStringLiteral("江苏"), QStringLiteral("苏州"), QStringLiteral("8"), QStringLiteral("10"),
         QStringLiteral("2"), QStringLiteral("多收")},
        {QStringLiteral("YT003"), QStringLiteral("北京朝阳区"), QStringLiteral("3"),
         QStringLiteral("北京"), QString(), QStringLiteral("25"), QStringLiteral("24.5"),
         QStringLiteral("-0.5"), QStringLiteral("少收")},
        // A difference of 0.01 is no difference.
        {QStringLiteral("YT004"), QStringLiteral("北京海淀区"), QStringLiteral("3"),
         QStringLiteral("北京"), QString(), QStringLiteral("25"), QStringLiteral("25.01"),
         QStringLiteral("0.01"), QStringLiteral("一致")},
        {QStringLiteral("YT005"), QStringLiteral("吉林长春"), QStringLiteral("1"),
         QStringLiteral("吉林"), QStringLiteral("长春"), QString(), QStringLiteral("10"), QString(),
         QStringLiteral("无此地区价格")},
        {QStringLiteral("YT006"), QStringLiteral("未知小区"), QStringLiteral("1"), QString(),
         QString(), QString(), QStringLiteral("10"), QString(), QStringLiteral("地址无法识别")},
        {QStringLiteral("YT007"), QStringLiteral("南京市玄武区"), QStringLiteral("1.3"),
         QStringLiteral("江苏"), QStringLiteral("南京"), QStringLiteral("6.6"),
         QStringLiteral("6.62"), QStringLiteral("0.02"), QStringLiteral("多收")},
    };
}
inline QList<QStringList> checkSummary() {
    // Of the seven rows, YT002, YT003 and YT007 differ; overcharges sum to 2 + 0.02 = 2.02,
    // undercharges to 0.5, and YT005 and YT006 cannot be checked.
    return {{QStringLiteral("账单核对"), QStringLiteral("核对行数"), QStringLiteral("7"),
             QStringLiteral("不一致行数"), QStringLiteral("3"), QStringLiteral("多收合计"),
             QStringLiteral("2.02"), QStringLiteral("少收合计"), QStringLiteral("0.5"),
             QStringLiteral("无法核对行数"), QStringLiteral("2")}};
}
