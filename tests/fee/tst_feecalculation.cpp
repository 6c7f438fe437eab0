#include "FeeFixtures.h"

#include "fee/FeeCalculation.h"
#include "fee/ResultSort.h"

#include <QTest>

using fee::FeeOutcome;
namespace result = fee::result;

namespace {

// Fee, first-weight price, additional-weight price, range surcharge and other fee.
QStringList breakdown(const ReportList& results, int row) {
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
        QCOMPARE(widths, (QList<int>{100, 90, 100, 0, 0, 0, 0, 0, 100}));
    }

    // The sample row at level 一星客户, through every weight case and its bounds.
    void pricesEachWeightCase_data() {
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QStringList>("expected"); // fee, first, additional, range, other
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
        QTest::newRow("zero") << QStringLiteral("0") << light("13");
        QTest::newRow("empty box") << QString() << light("13");
        QTest::newRow("negative") << QStringLiteral("-3") << light("13");
        QTest::newRow("just above 1") << QStringLiteral("1.5") << light("17.25");
        QTest::newRow("5 KG") << QStringLiteral("5") << light("47");
        QTest::newRow("20 KG") << QStringLiteral("20") << light("174.5");
        QTest::newRow("within tolerance of 20")
            << QStringLiteral("20.00000005") << light("174.500000425");
        QTest::newRow("beyond tolerance of 20")
            << QStringLiteral("20.000001") << heavy("187.5000091", "0.6");
        QTest::newRow("25 KG") << QStringLiteral("25") << heavy("233", "0.6");
        QTest::newRow("30 KG") << QStringLiteral("30") << heavy("278.5", "0.6");
        QTest::newRow("40 KG") << QStringLiteral("40") << heavy("385.5", "1");
        QTest::newRow("50 KG") << QStringLiteral("50") << heavy("480.5", "1");
        QTest::newRow("within tolerance of 50")
            << QStringLiteral("50.00000005") << heavy("480.500000475", "1");
    }
    void pricesEachWeightCase() {
        QFETCH(QString, weight);
        QFETCH(QStringList, expected);
        ReportList matchList;
        fillMatchList(matchList, {exampleRow()});
        ReportList results;
        fee::setUpResultList(results);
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
        for (int k = 0; k < layout::kLevelCount; ++k)
            for (int j = 0; j < layout::kIncrementsPerLevel; ++j)
                row[layout::levelColumn(k, j)] = j == 0 ? QString::number(k) : QStringLiteral("0");
        ReportList matchList;
        fillMatchList(matchList, {row});
        ReportList results;
        fee::setUpResultList(results);
        fee::calculateFees(matchList, QStringLiteral("5"), level, results);
        QCOMPARE(results.cell(0, result::kFee), fee);
        QCOMPARE(results.cell(0, result::kFirstPrice), QString::number(10 + level));
    }

    // Placeholders and empty cells count as 0, in base prices and in increments.
    void placeholdersCountAsZero_data() {
        QTest::addColumn<QString>("placeholder");
        QTest::newRow("空") << layout::kEmptyCell;
        QTest::newRow("未填") << layout::kNotFilled;
        QTest::newRow("empty") << QString();
    }
    void placeholdersCountAsZero() {
        QFETCH(QString, placeholder);
        QStringList row = exampleRow();
        row[layout::kFirstWeight] = placeholder;
        row[layout::levelColumn(kStarOne, 1)] = placeholder;
        ReportList matchList;
        fillMatchList(matchList, {row});
        ReportList results;
        fee::setUpResultList(results);
        fee::calculateFees(matchList, QStringLiteral("5"), kStarOne, results);
        // First price: the increment 1 alone; additional price: the base 8 alone.
        QCOMPARE(breakdown(results, 0),
                 (QStringList{QStringLiteral("35"), QStringLiteral("1"), QStringLiteral("8"),
                              QStringLiteral("0.6"), QStringLiteral("2")}));
    }

    void rendersSumsWithoutBinaryNoise() {
        QStringList row = templateRow(QStringLiteral("1"), QStringLiteral("南京"),
                                      QStringLiteral("0.1"), QStringLiteral("0"));
        row[layout::levelColumn(0, 0)] = QStringLiteral("0.2");
        ReportList matchList;
        fillMatchList(matchList, {row});
        ReportList results;
        fee::setUpResultList(results);
        fee::calculateFees(matchList, QStringLiteral("3"), 0, results);
        QCOMPARE(results.cell(0, result::kFirstPrice), QStringLiteral("0.3"));
        QCOMPARE(results.cell(0, result::kFee), QStringLiteral("0.3"));
    }

    // One result per match, in match order, with the courier, destination, contact
    // and arrival of its match; a second calculation replaces the first.
    void replacesResultsInMatchOrder() {
        QStringList other = templateRow(QStringLiteral("7"), QStringLiteral("济南"),
                                        QStringLiteral("6"), QStringLiteral("4"));
        other[layout::kArrival] = QStringLiteral("3");
        ReportList matchList;
        fillMatchList(matchList, {exampleRow(), other});
        matchList.setCell(1, fee::kMatchTemplateColumn, QStringLiteral("圆通快递"));
        ReportList results;
        fee::setUpResultList(results);
        fee::calculateFees(matchList, QStringLiteral("5"), kStarOne, results);
        fee::calculateFees(matchList, QStringLiteral("2"), kStarOne, results);
        QCOMPARE(results.rowCount(), 2);
        QCOMPARE(results.rowCells(0),
                 (QStringList{QStringLiteral("申通快递"), QStringLiteral("南京"),
                              QStringLiteral("21.5"), QStringLiteral("11"), QStringLiteral("8.5"),
                              QStringLiteral("0.6"), QStringLiteral("2"),
                              QStringLiteral("电话 025-1234"), QStringLiteral("2")}));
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
        QTest::newRow("fee descending")
            << result::kFee << Qt::DescendingOrder << couriers("A", "C", "B", "D");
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
};

QTEST_GUILESS_MAIN(FeeCalculationTest)
#include "tst_feecalculation.moc"
