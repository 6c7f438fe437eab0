/*
 * Tests the region table behind regionFor, which finds a region named inside free text and returns
 * its province and code. The slot name says the match ends on the last matching table row, and the
 * 吉林 and 海南藏族 cases show that a later row wins over an earlier, shorter one. regionCount and
 * regionAt expose the rows in table order, and regionAt reports an out-of-range index through its
 * ok flag.
 */
#include "core/RegionTable.h"

#include <QTest>

class RegionTableTest : public QObject {
    Q_OBJECT

private slots:
    void lookupEndsOnTheLastMatchingRow_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("province");
        QTest::addColumn<QString>("code");
        // Each row gives the text to search and the province and code the lookup must return.
        QTest::newRow("city after its province") << "江苏南京"
                                                 << "江苏"
                                                 << "J_City_320100";
        QTest::newRow("吉林 the city") << "吉林"
                                       << "吉林"
                                       << "J_City_220200";
        // 吉林长春 returns the same code as 吉林 alone, not one for 长春. The winning row is decided by
        // table position, not by where each name sits in the text.
        QTest::newRow("吉林 after 长春") << "吉林长春"
                                         << "吉林"
                                         << "J_City_220200";
        QTest::newRow("海南藏族 not 海南") << "海南藏族"
                                           << "青海"
                                           << "J_City_632500";
        QTest::newRow("广东 group") << "广东"
                                    << "广东"
                                    << "J_Group_3";
        QTest::newRow("海外") << "海外"
                              << "海外"
                              << "J_Province_990000";
        // 新竹 and 嘉义 each appear twice in the table, and the expected codes pin down which row
        // wins.
        QTest::newRow("新竹 twice") << "新竹"
                                    << "台湾"
                                    << "J_City_710800";
        QTest::newRow("嘉义 twice") << "嘉义"
                                    << "台湾"
                                    << "J_City_710900";
        QTest::newRow("inside a longer text") << "发往上海浦东"
                                              << "上海"
                                              << "J_Province_310000";
    }
    void lookupEndsOnTheLastMatchingRow() {
        QFETCH(QString, text);
        QFETCH(QString, province);
        QFETCH(QString, code);
        const std::optional<Region> region = regionFor(text);
        QVERIFY(region);
        QCOMPARE(region->province, province);
        QCOMPARE(region->code, code);
    }

    void noMatch_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("no region") << "火星";
        // A single character of a longer name is not enough for a match.
        QTest::newRow("one character of a name") << "南";
    }
    void noMatch() {
        QFETCH(QString, text);
        QVERIFY(!regionFor(text));
    }

    void tableHoldsTheRowsInOrder() {
        QCOMPARE(regionCount(), 424);
        QCOMPARE(regionAt(0).region, QStringLiteral("上海"));
        QCOMPARE(regionAt(2).region, QStringLiteral("南京"));
        QCOMPARE(regionAt(423).code, QStringLiteral("J_Province_990000"));
        bool ok = true;
        // Index 424 is one past the last row, so ok turns false. What regionAt returns in that
        // case is not checked.
        regionAt(424, &ok);
        QVERIFY(!ok);
    }
};

QTEST_GUILESS_MAIN(RegionTableTest)
#include "tst_regiontable.moc"
