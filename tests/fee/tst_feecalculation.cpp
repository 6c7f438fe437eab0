/*
 * Checks fee::calculateFees, which prices each row of a match list for a weight-box text and a
 * customer level and writes one result row per match. It also checks fee::sortResults, which
 * reorders those results by a column. Most cases use exampleRow at kStarOne, with effective prices
 * of first 11 and additional 8.5. Its surcharges are 0.6 for 20-30 KG and 1 for 30-50 KG, and its
 * other fee is 2 up to 20 KG and 3 above. Optional arguments add billing-weight rounding, a volume
 * with its divisor, and a callback that returns weight tiers per row. Results are compared as the
 * strings held in the list cells.
 */
#include "FeeFixtures.h"

#include "core/Texts.h"
#include "fee/FeeCalculation.h"
#include "fee/ResultSort.h"

#include <QTest>

using fee::FeeOutcome;
namespace result = fee::result;

namespace {

// Fee, first-weight price, additional-weight price, range surcharge and other fee.
QStringList breakdown(const ReportList& results, int row) {
    // Takes five adjacent cells from kFee on, so it relies on fee, first, additional, range and
    // other lying next to each other in that order.
    return results.rowCells(row).mid(result::kFee, 5);
}

} // namespace

class FeeCalculationTest : public QObject {
    Q_OBJECT

private slots:
    void resultListHasItsColumns() {
        ReportList results;
        fee::setUpResultList(results);
        QCOMPARE(results.columnTitles(),
                 (QStringList{QStringLiteral("快递名称"), QStringLiteral("目的地名"),
                              QStringLiteral("快递费用"), QStringLiteral("首重价格"),
                              QStringLiteral("续重价格"), QStringLiteral("价格区间手续费"),
                              QStringLiteral("其他手续费"), QStringLiteral("联系方式"),
                              QStringLiteral("到达时间")}));
        QList<int> widths;
        for (int column = 0; column < results.columnCount(); ++column)
            widths << results.columnWidth(column);
        // Columns 3 to 7 (the four price parts and the contact) get width 0; only courier,
        // destination, fee and arrival have a width.
        QCOMPARE(widths, (QList<int>{100, 90, 100, 0, 0, 0, 0, 0, 100}));
    }

    // The sample row at level 一星客户, through every weight case and its bounds.
    void pricesEachWeightCase_data() {
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QStringList>("expected"); // fee, first, additional, range, other
        // Below 20 KG the range column still shows 0.6, the 20-30 value, while the other fee stays
        // at 2.
        const auto light = [](const char* fee) {
            return QStringList{QString::fromUtf8(fee), QStringLiteral("11"), QStringLiteral("8.5"),
                               QStringLiteral("0.6"), QStringLiteral("2")};
        };
        const auto heavy = [](const char* fee, const char* range) {
            return QStringList{QString::fromUtf8(fee), QStringLiteral("11"), QStringLiteral("8.5"),
                               QString::fromUtf8(range), QStringLiteral("3")};
        };
        // Up to 1 KG the first-weight price pays for the first kilogram whole.
        QTest::newRow("half a kilogram") << QStringLiteral("0.5") << light("13");
        QTest::newRow("one kilogram") << QStringLiteral("1") << light("13");
        // 0, an empty box and a negative weight are all priced like 1 KG: 11 + 2 = 13.
        QTest::newRow("zero") << QStringLiteral("0") << light("13");
        QTest::newRow("empty box") << QString() << light("13");
        QTest::newRow("negative") << QStringLiteral("-3") << light("13");
        // 11 + 8.5 × 0.5 + 2 = 17.25, so the additional price is charged pro rata, not per started
        // kilogram.
        QTest::newRow("just above 1") << QStringLiteral("1.5") << light("17.25");
        QTest::newRow("5 KG") << QStringLiteral("5") << light("47");
        // 20 KG is still the light case: 11 + 8.5 × 19 + 2 = 174.5.
        QTest::newRow("20 KG") << QStringLiteral("20") << light("174.5");
        QTest::newRow("within tolerance of 20") << QStringLiteral("20.00000005") << light("174.5");
        // 20.00000005 counts as 20 but 20.000001 does not, so the tolerance lies between those two
        // offsets. Here 11 + 8.5 × 19.000001 + 0.6 × 20.000001 + 3 = 187.5000091, which shows as
        // 187.5 once rounded to cents.
        QTest::newRow("beyond tolerance of 20")
            << QStringLiteral("20.000001") << heavy("187.5", "0.6");
        QTest::newRow("25 KG") << QStringLiteral("25") << heavy("233", "0.6");
        // 30 KG still takes the 20-30 surcharge: 11 + 8.5 × 29 + 0.6 × 30 + 3 = 278.5.
        QTest::newRow("30 KG") << QStringLiteral("30") << heavy("278.5", "0.6");
        // 11 + 8.5 × 39 + 1 × 40 + 3 = 385.5.
        QTest::newRow("40 KG") << QStringLiteral("40") << heavy("385.5", "1");
        QTest::newRow("50 KG") << QStringLiteral("50") << heavy("480.5", "1");
        QTest::newRow("within tolerance of 50")
            << QStringLiteral("50.00000005") << heavy("480.5", "1");
    }
    void pricesEachWeightCase() {
        QFETCH(QString, weight);
        QFETCH(QStringList, expected);
        ReportList matchList;
        fillMatchList(matchList, {exampleRow()});
        ReportList results;
        fee::setUpResultList(results);
        // Every case here reports Calculated and gives one result row for its one match.
        QCOMPARE(fee::calculateFees(matchList, weight, kStarOne, results), FeeOutcome::Calculated);
        QCOMPARE(results.rowCount(), 1);
        QCOMPARE(breakdown(results, 0), expected);
    }

    // Each level reads its own block of increments: level k adds k to the first price.
    void readsTheChosenLevelsIncrements_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("fee");
        for (int level = 0; level < layout::kLevelCount; ++level)
            QTest::newRow(qPrintable(layout::levelNames()[level]))
                << level << QString::number(44 + level);
    }
    void readsTheChosenLevelsIncrements() {
        QFETCH(int, level);
        QFETCH(QString, fee);
        QStringList row = exampleRow();
        // Level k gets k as its first-weight increment and 0 for every other increment, so only
        // the chosen level's block can move the fee.
        for (int k = 0; k < layout::kLevelCount; ++k)
            for (int j = 0; j < layout::kIncrementsPerLevel; ++j)
                row[layout::levelColumn(k, j)] = j == 0 ? QString::number(k) : QStringLiteral("0");
        ReportList matchList;
        fillMatchList(matchList, {row});
        ReportList results;
        fee::setUpResultList(results);
        fee::calculateFees(matchList, QStringLiteral("5"), level, results);
        QCOMPARE(results.cell(0, result::kFee), fee);
        // The first-price column shows the price with the level's increment already added.
        QCOMPARE(results.cell(0, result::kFirstPrice), QString::number(10 + level));
    }

    // A price the parcel's weight needs that is empty or no number prices nothing;
    // prices it does not need, increments and surcharges count as 0 when empty.
    // Prices read as the weight box reads: full-width digits and point, 元 after it.
    void missingPricesPriceNothing_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("fee");
        const QString missing = texts::kPriceMissing;
        const int first = layout::kFirstWeight;
        const int extra = layout::kExtraWeight;
        // A needed price that is a placeholder, empty, text or NaN makes the fee cell read
        // texts::kPriceMissing, while the outcome is still Calculated.
        QTest::newRow("空 first price") << first << layout::kEmptyCell << "5" << missing;
        QTest::newRow("未填 first price") << first << layout::kNotFilled << "5" << missing;
        // Even at 0.5 KG the first price is needed, so an empty one leaves the parcel unpriced.
        QTest::newRow("empty first price") << first << QString() << "0.5" << missing;
        QTest::newRow("text first price") << first << QStringLiteral("八元") << "5" << missing;
        QTest::newRow("NaN first price") << first << QStringLiteral("NaN") << "5" << missing;
        QTest::newRow("未填 additional price") << extra << layout::kNotFilled << "5" << missing;
        // At 0.5 KG the additional price is not needed, so a 未填 there still gives 11 + 2 = 13.
        QTest::newRow("additional price unused up to 1 KG")
            << extra << layout::kNotFilled << "0.5" << QStringLiteral("13");
        // 8元 reads as 8: 8 + 1 + 8.5 × 4 + 2 = 45.
        QTest::newRow("first price with 元")
            << first << QStringLiteral("8元") << "5" << QStringLiteral("45");
        // ８．５ reads as 8.5: 9.5 + 34 + 2 = 45.5.
        QTest::newRow("full-width first price")
            << first << QStringLiteral("８．５") << "5" << QStringLiteral("45.5");
        // The empty surcharge counts as 0 and only the increment 0.1 remains: 11 + 204 + 0.1 × 25
        // + 3 = 220.5.
        QTest::newRow("empty 20-30 KG surcharge")
            << int(layout::kFee20To30) << QString() << "25" << QStringLiteral("220.5");
        // The other fee counts as 0 and its increment does not apply below 20 KG: 11 + 34 + 0 =
        // 45.
        QTest::newRow("未填 other fee")
            << int(layout::kOtherFee) << layout::kNotFilled << "5" << QStringLiteral("45");
        // The first-weight increment counts as 0: 10 + 34 + 2 = 46.
        QTest::newRow("empty increment")
            << layout::levelColumn(kStarOne, 0) << QString() << "5" << QStringLiteral("46");
        // The additional increment counts as 0: 11 + 8 × 4 + 2 = 45.
        QTest::newRow("空 increment") << layout::levelColumn(kStarOne, 1) << layout::kEmptyCell
                                      << "5" << QStringLiteral("45");
    }
    void missingPricesPriceNothing() {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, weight);
        QFETCH(QString, fee);
        QStringList row = exampleRow();
        row[column] = text;
        ReportList matchList;
        fillMatchList(matchList, {row});
        ReportList results;
        fee::setUpResultList(results);
        QCOMPARE(fee::calculateFees(matchList, weight, kStarOne, results), FeeOutcome::Calculated);
        QCOMPARE(results.cell(0, result::kFee), fee);
    }

    // A row with weight tiers 0.5, 1, 2 and 3 KG at 2.8, 3.2, 4.5 and 5.5, additional
    // price 1.5, the sample's surcharges and other fee: the fee and the tier shown.
    void pricesByWeightTiers_data() {
        QTest::addColumn<QString>("weight");
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("step");
        QTest::addColumn<QStringList>("tierPrices");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("tier");
        const QStringList prices{QStringLiteral("2.8"), QStringLiteral("3.2"),
                                 QStringLiteral("4.5"), QStringLiteral("5.5")};
        const auto text = [](const char* tier) { return QString::fromUtf8(tier); };
        // At level 0 the tier price 2.8 plus other fee 2 gives 4.8; a weight on a boundary takes
        // that tier.
        QTest::newRow("on a boundary")
            << "0.5" << 0 << 0.0 << prices << "4.8" << text("0.5KG内价格 2.8");
        QTest::newRow("within tolerance of a boundary")
            << "1.00000005" << 0 << 0.0 << prices << "5.2" << text("1KG内价格 3.2");
        // 1.5 falls in the 2 KG tier: 4.5 + 2 = 6.5.
        QTest::newRow("between tiers")
            << "1.5" << 0 << 0.0 << prices << "6.5" << text("2KG内价格 4.5");
        QTest::newRow("no weight") << "0" << 0 << 0.0 << prices << "4.8" << text("0.5KG内价格 2.8");
        QTest::newRow("last tier") << "3" << 0 << 0.0 << prices << "7.5" << text("3KG内价格 5.5");
        // 5.5 + 1.5 × 1.5 + 2 = 9.75; the additional price covers the 1.5 KG above the last tier.
        QTest::newRow("above the last tier, pro rata")
            << "4.5" << 0 << 0.0 << prices << "9.75" << text("3KG内价格 5.5");
        // Step 1 rounds 1.2 up to 2 before a tier is chosen, so the 2 KG tier prices it.
        QTest::newRow("rounded up to 1 KG first")
            << "1.2" << 0 << 1.0 << prices << "6.5" << text("2KG内价格 4.5");
        // 5.5 + 1.5 × 22 + 0.5 × 25 + 2 = 53; the surcharge covers all 25 KG, and level 0 keeps
        // the other fee at 2.
        QTest::newRow("20-30 KG") << "25" << 0 << 0.0 << prices << "53" << text("3KG内价格 5.5");
        // 5.5 + 1.5 × 37 + 0.8 × 40 + 2 = 95.
        QTest::newRow("30-50 KG") << "40" << 0 << 0.0 << prices << "95" << text("3KG内价格 5.5");
        // 一星客户 adds 1 to a tier price, 0.5 to the additional price, 0.1 to the
        // 20-30 KG surcharge and 1 to the other fee above 20 KG.
        QTest::newRow("一星客户 in a tier")
            << "2" << kStarOne << 0.0 << prices << "7.5" << text("2KG内价格 5.5");
        // 6.5 + 2 × 1.5 + 2 = 11.5.
        QTest::newRow("一星客户 above the last tier")
            << "4.5" << kStarOne << 0.0 << prices << "11.5" << text("3KG内价格 6.5");
        // 6.5 + 2 × 22 + 0.6 × 25 + 3 = 68.5.
        QTest::newRow("一星客户 20-30 KG")
            << "25" << kStarOne << 0.0 << prices << "68.5" << text("3KG内价格 6.5");
        QStringList gap = prices;
        gap[2] = layout::kNotFilled;
        // With the 2 KG tier left 未填, 1.5 KG has no price, while 0.8 KG still takes the 1 KG tier:
        // 3.2 + 2 = 5.2.
        QTest::newRow("missing tier")
            << "1.5" << 0 << 0.0 << gap << texts::kPriceMissing << text("2KG内价格 缺少价格");
        QTest::newRow("other tiers of a missing one")
            << "0.8" << 0 << 0.0 << gap << "5.2" << text("1KG内价格 3.2");
        QStringList lastGone = prices;
        lastGone[3] = QStringLiteral("空");
        // Above the last tier that tier's price is needed, so a 空 there leaves 4 KG unpriced.
        QTest::newRow("missing last tier above it")
            << "4" << 0 << 0.0 << lastGone << texts::kPriceMissing << text("3KG内价格 缺少价格");
    }
    void pricesByWeightTiers() {
        QFETCH(QString, weight);
        QFETCH(int, level);
        QFETCH(double, step);
        QFETCH(QStringList, tierPrices);
        QFETCH(QString, fee);
        QFETCH(QString, tier);
        QStringList row = exampleRow();
        row[layout::kExtraWeight] = QStringLiteral("1.5");
        ReportList matchList;
        fillMatchList(matchList, {row});
        ReportList results;
        fee::setUpResultList(results);
        // Tier weights and tier prices pair up by position.
        const fee::RowTiers tiers{{0.5, 1, 2, 3}, tierPrices};
        // A divisor of 0 with no volume leaves the box weight, rounded only by the step.
        QCOMPARE(fee::calculateFees(matchList, weight, level, results, fee::BillingWeight{step, 0},
                                    {}, [&](int) { return tiers; }),
                 FeeOutcome::Calculated);
        QCOMPARE(results.cell(0, result::kFee), fee);
        QCOMPARE(results.cell(0, result::kFirstPrice), tier);
    }

    // Each level adds its first-weight increment to the tier price and its
    // additional-weight increment to the additional price: 4.5 KG costs
    // 5.5 + k + (1.5 + k) × 1.5 + 2 at level k.
    void tiersTakeEachLevelsIncrements_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("fee");
        for (int level = 0; level < layout::kLevelCount; ++level)
            QTest::newRow(qPrintable(layout::levelNames()[level]))
                << level << QString::number(9.75 + 2.5 * level);
    }
    void tiersTakeEachLevelsIncrements() {
        QFETCH(int, level);
        QFETCH(QString, fee);
        QStringList row = exampleRow();
        row[layout::kExtraWeight] = QStringLiteral("1.5");
        // The first two increments (first and additional) get k and the rest 0, so each level adds
        // k + 1.5 × k = 2.5 × k.
        for (int k = 0; k < layout::kLevelCount; ++k)
            for (int j = 0; j < layout::kIncrementsPerLevel; ++j)
                row[layout::levelColumn(k, j)] = j < 2 ? QString::number(k) : QStringLiteral("0");
        ReportList matchList;
        fillMatchList(matchList, {row});
        ReportList results;
        fee::setUpResultList(results);
        const fee::RowTiers tiers{{0.5, 1, 2, 3},
                                  {QStringLiteral("2.8"), QStringLiteral("3.2"),
                                   QStringLiteral("4.5"), QStringLiteral("5.5")}};
        fee::calculateFees(matchList, QStringLiteral("4.5"), level, results, {}, {},
                           [&](int) { return tiers; });
        QCOMPARE(results.cell(0, result::kFee), fee);
    }

    void rendersSumsWithoutBinaryNoise() {
        // First price 0.1 plus a level 0 increment of 0.2; as binary doubles that sum is not
        // exactly 0.3.
        QStringList row = templateRow(QStringLiteral("1"), QStringLiteral("南京"),
                                      QStringLiteral("0.1"), QStringLiteral("0"));
        row[layout::levelColumn(0, 0)] = QStringLiteral("0.2");
        ReportList matchList;
        fillMatchList(matchList, {row});
        ReportList results;
        fee::setUpResultList(results);
        fee::calculateFees(matchList, QStringLiteral("3"), 0, results);
        QCOMPARE(results.cell(0, result::kFirstPrice), QStringLiteral("0.3"));
        // Both the first-price column and the fee must read 0.3 rather than a long binary
        // expansion.
        QCOMPARE(results.cell(0, result::kFee), QStringLiteral("0.3"));
    }

    // Every fee is rounded half up to 0.01 元 on its decimal value; a volumetric
    // weight is charged in whole 0.01 KG. The sample row at level 一星客户 unless the
    // first price is given.
    void roundsFeesToCents_data() {
        QTest::addColumn<QString>("firstPrice");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("volume");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<QString>("fee");
        // sample is the fixture's own first price, for cases that change only the weight or the
        // volume.
        const QString sample = QStringLiteral("10");
        // 1.675 + 1 (increment) + 2 (other fee) at 1 KG: 4.675.
        QTest::newRow("half a cent up") << QStringLiteral("1.675") << QStringLiteral("1")
                                        << QString() << 0 << QStringLiteral("4.68");
        // 13 + 8.5 × 0.3333333 = 15.83333305, rounded to 15.83.
        QTest::newRow("endless decimals")
            << sample << QStringLiteral("1.3333333") << QString() << 0 << QStringLiteral("15.83");
        // 13 + 8.5 × 0.0005 = 13.00425 is below half a cent, so the fee stays 13.
        QTest::newRow("below half a cent")
            << sample << QStringLiteral("1.0005") << QString() << 0 << QStringLiteral("13");
        // A whole fee is written without decimals.
        QTest::newRow("whole fee stays whole")
            << sample << QStringLiteral("5") << QString() << 0 << QStringLiteral("47");
        // 0.02 m³ ÷ 6000 = 3.33… KG, charged as 3.34: 11 + 8.5 × 2.34 + 2.
        QTest::newRow("volumetric weight up to 0.01 KG")
            << sample << QStringLiteral("1") << QStringLiteral("0.02") << 6000
            << QStringLiteral("32.89");
        // 0.13 m³ ÷ 6000 = 21.66… KG, charged as 21.67: 11 + 8.5 × 20.67 + 0.6 × 21.67 + 3.
        QTest::newRow("volumetric weight into 20-30 KG")
            << sample << QStringLiteral("1") << QStringLiteral("0.13") << 6000
            << QStringLiteral("202.7");
    }
    void roundsFeesToCents() {
        QFETCH(QString, firstPrice);
        QFETCH(QString, weight);
        QFETCH(QString, volume);
        QFETCH(int, divisor);
        QFETCH(QString, fee);
        QStringList row = exampleRow();
        row[layout::kFirstWeight] = firstPrice;
        ReportList matchList;
        fillMatchList(matchList, {row});
        ReportList results;
        fee::setUpResultList(results);
        // This BillingWeight has step 0, and a divisor of 0 with no volume leaves the box weight
        // as it is.
        QCOMPARE(fee::calculateFees(matchList, weight, kStarOne, results, {0, divisor}, volume),
                 FeeOutcome::Calculated);
        QCOMPARE(results.cell(0, result::kFee), fee);
    }

    // One result per match, in match order, with the courier, destination, contact
    // and arrival of its match; a second calculation replaces the first.
    void replacesResultsInMatchOrder() {
        // Priced at 2 KG as 6 + 4 × 1 = 10, with its range and other fee showing 0.
        QStringList other = templateRow(QStringLiteral("7"), QStringLiteral("济南"),
                                        QStringLiteral("6"), QStringLiteral("4"));
        other[layout::kArrival] = QStringLiteral("3");
        ReportList matchList;
        fillMatchList(matchList, {exampleRow(), other});
        // Overrides the tag fillMatchList gave, so the two results carry different courier names.
        matchList.setCell(1, fee::kMatchTemplateColumn, QStringLiteral("圆通快递"));
        ReportList results;
        fee::setUpResultList(results);
        fee::calculateFees(matchList, QStringLiteral("5"), kStarOne, results);
        // The 2 KG run replaces the 5 KG run: there are still two rows, and the sample row reads
        // 11 + 8.5 + 2 = 21.5.
        fee::calculateFees(matchList, QStringLiteral("2"), kStarOne, results);
        QCOMPARE(results.rowCount(), 2);
        QCOMPARE(results.rowCells(0),
                 (QStringList{QStringLiteral("申通快递"), QStringLiteral("南京"),
                              QStringLiteral("21.5"), QStringLiteral("11"), QStringLiteral("8.5"),
                              QStringLiteral("0.6"), QStringLiteral("2"),
                              QStringLiteral("电话 025-1234"), QStringLiteral("2")}));
        // The second row's contact cell comes out empty.
        QCOMPARE(
            results.rowCells(1),
            (QStringList{QStringLiteral("圆通快递"), QStringLiteral("济南"), QStringLiteral("10"),
                         QStringLiteral("6"), QStringLiteral("4"), QStringLiteral("0"),
                         QStringLiteral("0"), QString(), QStringLiteral("3")}));
    }

    // Where no fee can be computed the earlier results go, so none is mistaken
    // for a price of this weight or level.
    void emptiesResultsWhenNoFeeApplies_data() {
        QTest::addColumn<QString>("weight");
        QTest::addColumn<int>("level");
        QTest::addColumn<FeeOutcome>("outcome");
        QTest::newRow("60 KG") << QStringLiteral("60") << kStarOne << FeeOutcome::WeightAboveFifty;
        QTest::newRow("beyond tolerance of 50")
            << QStringLiteral("50.000001") << kStarOne << FeeOutcome::WeightAboveFifty;
        // -1 and 6 lie outside 0 to kLevelCount − 1, and both return NoLevel.
        QTest::newRow("no level") << QStringLiteral("5") << -1 << FeeOutcome::NoLevel;
        QTest::newRow("no such level") << QStringLiteral("5") << 6 << FeeOutcome::NoLevel;
    }
    void emptiesResultsWhenNoFeeApplies() {
        QFETCH(QString, weight);
        QFETCH(int, level);
        QFETCH(FeeOutcome, outcome);
        ReportList matchList;
        fillMatchList(matchList, {exampleRow()});
        ReportList results;
        fee::setUpResultList(results);
        // A valid 5 KG run fills the list first, so a zero row count proves that the failing run
        // cleared it.
        fee::calculateFees(matchList, QStringLiteral("5"), kStarOne, results);
        QCOMPARE(fee::calculateFees(matchList, weight, level, results), outcome);
        QCOMPARE(results.rowCount(), 0);
    }

    void sortsByColumn_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<QStringList>("couriers");
        const auto couriers = [](const char* a, const char* b, const char* c, const char* d) {
            return QStringList{QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c),
                               QString::fromUtf8(d)};
        };
        // Fees 100, 9, 10, 9 and days 10, 2, 3, 1: as numbers, equal fees keep their order.
        QTest::newRow("fee ascending")
            << result::kFee << Qt::AscendingOrder << couriers("B", "D", "C", "A");
        // The equal fees keep B before D when descending too; the sort does not reverse ties.
        QTest::newRow("fee descending")
            << result::kFee << Qt::DescendingOrder << couriers("A", "C", "B", "D");
        // Days sort as numbers: 10 comes after 3, which would not hold if they were compared as
        // text.
        QTest::newRow("days ascending")
            << result::kArrival << Qt::AscendingOrder << couriers("D", "B", "C", "A");
        QTest::newRow("courier descending")
            << result::kCourier << Qt::DescendingOrder << couriers("D", "C", "B", "A");
    }
    void sortsByColumn() {
        QFETCH(int, column);
        QFETCH(Qt::SortOrder, order);
        QFETCH(QStringList, couriers);
        ReportList results;
        fee::setUpResultList(results);
        const QStringList fees{QStringLiteral("100"), QStringLiteral("9"), QStringLiteral("10"),
                               QStringLiteral("9")};
        const QStringList days{QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("3"),
                               QStringLiteral("1")};
        for (int i = 0; i < 4; ++i) {
            // appendRow returns the new row's index; only the courier cell is given here, and the
            // fee and arrival are set after.
            const int row = results.appendRow({QString(QChar(u'A' + i))});
            results.setCell(row, result::kFee, fees[i]);
            results.setCell(row, result::kArrival, days[i]);
        }
        fee::sortResults(results, column, order);
        QStringList sorted;
        for (int row = 0; row < results.rowCount(); ++row)
            sorted << results.cell(row, result::kCourier);
        QCOMPARE(sorted, couriers);
    }

    // A missing fee sorts after every fee, in either order.
    void sortsMissingFeesLast_data() {
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<QString>("couriers");
        QTest::newRow("ascending") << Qt::AscendingOrder << QStringLiteral("BCA");
        QTest::newRow("descending") << Qt::DescendingOrder << QStringLiteral("CBA");
    }
    void sortsMissingFeesLast() {
        QFETCH(Qt::SortOrder, order);
        QFETCH(QString, couriers);
        ReportList results;
        fee::setUpResultList(results);
        // Courier A has the missing-fee text in place of a number.
        const QStringList fees{texts::kPriceMissing, QStringLiteral("9"), QStringLiteral("10")};
        for (int i = 0; i < 3; ++i)
            results.setCell(results.appendRow({QString(QChar(u'A' + i))}), result::kFee, fees[i]);
        // Ascending gives BCA and descending gives CBA: the missing fee stays last, and only the
        // numeric fees swap.
        fee::sortResults(results, result::kFee, order);
        QString sorted;
        for (int row = 0; row < results.rowCount(); ++row)
            sorted += results.cell(row, result::kCourier);
        QCOMPARE(sorted, couriers);
    }
};

QTEST_GUILESS_MAIN(FeeCalculationTest)
#include "tst_feecalculation.moc"
