/*
 * Checks fee::detailText, which turns one row of the result list into a text breakdown. The lines
 * give courier and destination, first and additional price, weight, surcharges, total, contact and
 * arrival, separated by "\r\n\r\n". Each slot first prices match rows built from exampleRow with
 * fee::calculateFees. It then asks for the text of one result row, passing the weight box and
 * billing settings again. The prices come from the row as stored, while which range line appears
 * follows the weight passed at that later call.
 */
#include "FeeFixtures.h"

#include "fee/DetailText.h"
#include "fee/FeeCalculation.h"

#include <QTest>

namespace {

// The breakdown of the sample row, with the weight line, the surcharge
// line and the total filled in.
QString exampleDetail(const QString& weight, const QString& surcharges, const QString& total) {
    // The sample row at 一星客户: first price 10 + 1 = 11 and additional 8 + 0.5 = 8.5, with the
    // fixture's contact and arrival 2.
    return QStringLiteral("物流快递名称：申通快递   送达地点：南京\r\n\r\n"
                          "首重价格：11元   续重价格：8.5元\r\n\r\n"
                          "货物重量为：%1KG\r\n\r\n"
                          "%2元\r\n\r\n"
                          "总费用为：%3元\r\n\r\n"
                          "联系方式为：电话 025-1234\r\n\r\n"
                          "送达时间为：2")
        .arg(weight, surcharges, total);
}

} // namespace

class DetailTextTest : public QObject {
    Q_OBJECT

private slots:
    // The surcharge line follows the weight box at the time of the right-click,
    // the values come from the row as it was priced.
    void explainsTheRow_data() {
        QTest::addColumn<QString>("pricedAt");
        QTest::addColumn<QString>("weightBox");
        QTest::addColumn<QString>("text");
        // 11 + 8.5 × 4 + 2 = 47; below 20 KG only the other-fee line appears, with no range
        // surcharge.
        QTest::newRow("5 KG") << QStringLiteral("5") << QStringLiteral("5")
                              << QStringLiteral("物流快递名称：申通快递   送达地点：南京\r\n\r\n"
                                                "首重价格：11元   续重价格：8.5元\r\n\r\n"
                                                "货物重量为：5KG\r\n\r\n"
                                                "其他手续费增加2元\r\n\r\n"
                                                "总费用为：47元\r\n\r\n"
                                                "联系方式为：电话 025-1234\r\n\r\n"
                                                "送达时间为：2");
        // At or below 1 KG only the first price and the other fee count: 11 + 2 = 13.
        QTest::newRow("under 1 KG")
            << QStringLiteral("0.5") << QStringLiteral("0.5")
            << exampleDetail(QStringLiteral("0.5"), QStringLiteral("其他手续费增加2"),
                             QStringLiteral("13"));
        // The weight line repeats the box text "5.0" as typed rather than a reformatted number.
        QTest::newRow("weight as typed")
            << QStringLiteral("5.0") << QStringLiteral("5.0")
            << exampleDetail(QStringLiteral("5.0"), QStringLiteral("其他手续费增加2"),
                             QStringLiteral("47"));
        // 11 + 8.5 × 24 + 0.6 × 25 + 3 = 233, where 0.6 is 0.5 + 0.1 and the other fee 2 + 1
        // applies above 20 KG.
        QTest::newRow("25 KG") << QStringLiteral("25") << QStringLiteral("25")
                               << exampleDetail(
                                      QStringLiteral("25"),
                                      QStringLiteral("20-30KG 每KG增加0.6元，其他手续费增加3"),
                                      QStringLiteral("233"));
        // 11 + 8.5 × 39 + 1 × 40 + 3 = 385.5, using the 30-50 surcharge 0.8 + 0.2.
        QTest::newRow("40 KG") << QStringLiteral("40") << QStringLiteral("40")
                               << exampleDetail(
                                      QStringLiteral("40"),
                                      QStringLiteral("30-50KG 每KG增加1元，其他手续费增加3"),
                                      QStringLiteral("385.5"));
        // The range label follows the box's 40 KG, but the surcharge 0.6 and the total 233 are the
        // ones stored when the row was priced at 25.
        QTest::newRow("priced at 25, weight changed to 40")
            << QStringLiteral("25") << QStringLiteral("40")
            << exampleDetail(QStringLiteral("40"),
                             QStringLiteral("30-50KG 每KG增加0.6元，其他手续费增加3"),
                             QStringLiteral("233"));
        // A box weight above 50 KG gives an empty text, even though the row was priced at 5.
        QTest::newRow("weight changed to 60")
            << QStringLiteral("5") << QStringLiteral("60") << QString();
    }
    void explainsTheRow() {
        QFETCH(QString, pricedAt);
        QFETCH(QString, weightBox);
        QFETCH(QString, text);
        ReportList matchList;
        fillMatchList(matchList, {exampleRow()});
        ReportList results;
        fee::setUpResultList(results);
        fee::calculateFees(matchList, pricedAt, kStarOne, results);
        QCOMPARE(fee::detailText(results, 0, weightBox), text);
    }

    // Under a billing weight the row is priced at the weight charged, which the text
    // states beside the weight when it differs.
    void statesTheChargedWeight_data() {
        QTest::addColumn<QString>("weightBox");
        QTest::addColumn<QString>("volumeBox");
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<QString>("text");
        const QString light = QStringLiteral("其他手续费增加2");
        // Step 0.5 rounds 5.3 up to 5.5, priced at 11 + 8.5 × 4.5 + 2 = 51.25, and the text shows
        // both weights.
        QTest::newRow("rounded up to 0.5 KG")
            << QStringLiteral("5.3") << QString() << 0.5 << 0
            << exampleDetail(QStringLiteral("5.3KG，计费重量为：5.5"), light,
                             QStringLiteral("51.25"));
        // 5 already lies on a step of 1, so the charged weight equals the box and no second weight
        // is written.
        QTest::newRow("a whole kilogram stays")
            << QStringLiteral("5") << QString() << 1.0 << 0
            << exampleDetail(QStringLiteral("5"), light, QStringLiteral("47"));
        // 0.03 × 1 000 000 ÷ 6000 = 5 KG, more than the 2 KG in the box; it is priced like 5 KG at
        // 47.
        QTest::newRow("volumetric weight")
            << QStringLiteral("2") << QStringLiteral("0.03") << 0.0 << 6000
            << exampleDetail(QStringLiteral("2KG，计费重量为：5"), light, QStringLiteral("47"));
        // 0.2 × 1 000 000 ÷ 8000 = 25 KG moves a 19.6 KG parcel into the 20-30 case, so the line
        // and total match the 25 KG row.
        QTest::newRow("volume into the 20-30 KG case")
            << QStringLiteral("19.6") << QStringLiteral("0.2") << 0.0 << 8000
            << exampleDetail(QStringLiteral("19.6KG，计费重量为：25"),
                             QStringLiteral("20-30KG 每KG增加0.6元，其他手续费增加3"),
                             QStringLiteral("233"));
        // 0.02 m³ ÷ 6000 is 3.33… KG, charged as 3.34: 11 + 8.5 × 2.34 + 2 = 32.89.
        QTest::newRow("volumetric weight up to 0.01 KG")
            << QStringLiteral("1") << QStringLiteral("0.02") << 0.0 << 6000
            << exampleDetail(QStringLiteral("1KG，计费重量为：3.34"), light,
                             QStringLiteral("32.89"));
        // 0.5 × 1 000 000 ÷ 6000 is about 83 KG, which is above 50.
        QTest::newRow("volume above 50 KG")
            << QStringLiteral("45") << QStringLiteral("0.5") << 0.0 << 6000 << QString();
    }
    void statesTheChargedWeight() {
        QFETCH(QString, weightBox);
        QFETCH(QString, volumeBox);
        QFETCH(double, step);
        QFETCH(int, divisor);
        QFETCH(QString, text);
        // The same billing settings go to the calculation and to detailText, so the text states
        // the weight that was actually priced.
        const fee::BillingWeight billing{step, divisor};
        ReportList matchList;
        fillMatchList(matchList, {exampleRow()});
        ReportList results;
        fee::setUpResultList(results);
        const fee::FeeOutcome outcome =
            fee::calculateFees(matchList, weightBox, kStarOne, results, billing, volumeBox);
        // An empty expected text marks the case above 50 KG, where the calculation also reports
        // WeightAboveFifty.
        QCOMPARE(outcome,
                 text.isEmpty() ? fee::FeeOutcome::WeightAboveFifty : fee::FeeOutcome::Calculated);
        QCOMPARE(fee::detailText(results, 0, weightBox, billing, volumeBox), text);
    }

    // A contact or arrival time the row holds no value for leaves its line out of the
    // text; the row itself keeps what it holds.
    void leavesOutLinesWithoutAValue_data() {
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("arrival");
        QTest::addColumn<QString>("ending"); // after the total
        const QString contactLine = QStringLiteral("\r\n\r\n联系方式为：电话 025-1234");
        const QString arrivalLine = QStringLiteral("\r\n\r\n送达时间为：2");
        const QString phone = QStringLiteral("电话 025-1234");
        const QString two = QStringLiteral("2");
        QTest::newRow("both") << phone << two << contactLine + arrivalLine;
        // 未填, 空, an empty cell and a cell of spaces all count as no value and drop the line.
        QTest::newRow("contact 未填") << layout::kNotFilled << two << arrivalLine;
        QTest::newRow("contact 空") << layout::kEmptyCell << two << arrivalLine;
        QTest::newRow("contact empty") << QString() << two << arrivalLine;
        QTest::newRow("contact blank") << QStringLiteral("  ") << two << arrivalLine;
        QTest::newRow("arrival 未填") << phone << layout::kNotFilled << contactLine;
        QTest::newRow("arrival 空") << phone << layout::kEmptyCell << contactLine;
        QTest::newRow("arrival empty") << phone << QString() << contactLine;
        QTest::newRow("neither") << layout::kNotFilled << layout::kEmptyCell << QString();
        // 空 inside a real contact is not a placeholder; only a cell that is wholly a placeholder
        // drops the line.
        QTest::newRow("a contact that holds a placeholder's character")
            << QStringLiteral("空运 400-1234") << two
            << QStringLiteral("\r\n\r\n联系方式为：空运 400-1234") + arrivalLine;
    }
    void leavesOutLinesWithoutAValue() {
        QFETCH(QString, contact);
        QFETCH(QString, arrival);
        QFETCH(QString, ending);
        QStringList row = exampleRow();
        row[layout::kContact] = contact;
        row[layout::kArrival] = arrival;
        ReportList matchList;
        fillMatchList(matchList, {row});
        ReportList results;
        fee::setUpResultList(results);
        fee::calculateFees(matchList, QStringLiteral("5"), kStarOne, results);
        const QString text = fee::detailText(results, 0, QStringLiteral("5"));
        const QString total = QStringLiteral("总费用为：47元");
        QVERIFY2(text.contains(total), qPrintable(text));
        // Everything after the total line is compared, so a dropped line leaves neither its text
        // nor its separator behind.
        QCOMPARE(text.mid(text.indexOf(total) + total.size()), ending);
        // The result row keeps the placeholder text, even though the breakdown leaves the line
        // out.
        QCOMPARE(results.cell(0, fee::result::kContact), contact);
        QCOMPARE(results.cell(0, fee::result::kArrival), arrival);
    }

    // A row with tiers shows the tier that priced the parcel in place of the first
    // price; a missing price shows as such, without a unit.
    void explainsTiersAndMissingPrices_data() {
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QStringList>("tierPrices");
        QTest::addColumn<QString>("prices");
        QTest::addColumn<QString>("total");
        const QStringList tiers{QStringLiteral("2.8"), QStringLiteral("4.5")};
        // The first price is 未填 in every row of this slot, with tiers at 0.5 and 2 KG; at 2 KG the
        // tier price 4.5 + 1 = 5.5 plus other fee 2 gives 7.5.
        QTest::newRow("in a tier")
            << QStringLiteral("2") << tiers << QStringLiteral("2KG内价格 5.5元   续重价格：8.5元")
            << QStringLiteral("总费用为：7.5元");
        // 5.5 + 8.5 × 1 + 2 = 16, and the price line still names the last tier.
        QTest::newRow("above the last tier")
            << QStringLiteral("3") << tiers << QStringLiteral("2KG内价格 5.5元   续重价格：8.5元")
            << QStringLiteral("总费用为：16元");
        // A 空 price in the tier that is needed makes both the tier line and the total read 缺少价格,
        // without 元.
        QTest::newRow("missing tier")
            << QStringLiteral("2") << QStringList{QStringLiteral("2.8"), QStringLiteral("空")}
            << QStringLiteral("2KG内价格 缺少价格   续重价格：8.5元")
            << QStringLiteral("总费用为：缺少价格");
        // Without tiers the 未填 first price is needed, so it shows as missing.
        QTest::newRow("missing first price, no tiers")
            << QStringLiteral("5") << QStringList{}
            << QStringLiteral("首重价格：缺少价格   续重价格：8.5元")
            << QStringLiteral("总费用为：缺少价格");
    }
    void explainsTiersAndMissingPrices() {
        QFETCH(QString, weight);
        QFETCH(QStringList, tierPrices);
        QFETCH(QString, prices);
        QFETCH(QString, total);
        QStringList row = exampleRow();
        row[layout::kFirstWeight] = layout::kNotFilled;
        ReportList matchList;
        fillMatchList(matchList, {row});
        ReportList results;
        fee::setUpResultList(results);
        // Tier weights are given only when tier prices are, so an empty RowTiers leaves the row to
        // its first price.
        const fee::RowTiers tiers{tierPrices.isEmpty() ? QList<double>{} : QList<double>{0.5, 2},
                                  tierPrices};
        // The callback returns the same tiers for every row index, while billing and volume stay
        // at their empty defaults.
        fee::calculateFees(matchList, weight, kStarOne, results, {}, {},
                           [&](int) { return tiers; });
        const QStringList lines =
            fee::detailText(results, 0, weight).split(QStringLiteral("\r\n\r\n"));
        QCOMPARE(lines.value(1), prices);
        QCOMPARE(lines.value(4), total);
    }

    void explainsTheRowAsked() {
        ReportList matchList;
        fillMatchList(matchList,
                      {exampleRow(), exampleRow(QStringLiteral("2"), QStringLiteral("济南"))});
        ReportList results;
        fee::setUpResultList(results);
        fee::calculateFees(matchList, QStringLiteral("5"), kStarOne, results);
        // Row 1 is the second match, 济南, so the text follows the row asked for rather than the
        // first.
        QVERIFY(fee::detailText(results, 1, QStringLiteral("5"))
                    .startsWith(QStringLiteral("物流快递名称：申通快递   送达地点：济南\r\n")));
        // There are only two results, so row 2 gives an empty text.
        QCOMPARE(fee::detailText(results, 2, QStringLiteral("5")), QString());
    }
};

QTEST_GUILESS_MAIN(DetailTextTest)
#include "tst_detailtext.moc"
