/*
 * Checks places::resolvePlace, which finds the province and city an address names. It also checks
 * places::TemplateRows, which picks the template row whose 地区 serves a resolved place.
 * provinceName and cityName turn a Place back into short names without 省 or 市. A place is known
 * exactly when it has a province. TemplateRows resolves each row's 地区 by the same rule, then
 * matches the order's place against those results.
 */
#include "core/PlaceResolver.h"

#include <QTest>

using places::Place;

class PlaceResolverTest : public QObject {
    Q_OBJECT

private slots:
    void resolvesAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("province");
        QTest::addColumn<QString>("city");
        // Provinces and their cities.
        QTest::newRow("province and city") << QStringLiteral("江苏省南京市鼓楼区中山路1号")
                                           << QStringLiteral("江苏") << QStringLiteral("南京");
        // Suffixes are optional: names are found with or without 省 and 市.
        QTest::newRow("without 省 and 市") << QStringLiteral("广东深圳南山区科技园")
                                           << QStringLiteral("广东") << QStringLiteral("深圳");
        // A province named alone gives an empty city.
        QTest::newRow("province alone")
            << QStringLiteral("浙江省") << QStringLiteral("浙江") << QString();
        // A city named without its province still yields the province it lies in.
        QTest::newRow("city without province") << QStringLiteral("南京市玄武区珠江路")
                                               << QStringLiteral("江苏") << QStringLiteral("南京");
        // Order does not matter: a city named before its province is still paired with it.
        QTest::newRow("city named before its province")
            << QStringLiteral("长春 吉林") << QStringLiteral("吉林") << QStringLiteral("长春");
        // A province and its city of the same name.
        QTest::newRow("吉林省吉林市") << QStringLiteral("吉林省吉林市船营区")
                                      << QStringLiteral("吉林") << QStringLiteral("吉林");
        // 吉林 followed by 市 is read as the city, and that city gives the province of the same name.
        QTest::newRow("吉林市") << QStringLiteral("吉林市船营区") << QStringLiteral("吉林")
                                << QStringLiteral("吉林");
        // With 吉林省 read as the province, the next name, 长春, becomes the city.
        QTest::newRow("吉林省长春市") << QStringLiteral("吉林省长春市朝阳区")
                                      << QStringLiteral("吉林") << QStringLiteral("长春");
        // Municipalities: 朝阳 is a city of 辽宁, not of 北京.
        QTest::newRow("北京市朝阳区")
            << QStringLiteral("北京市朝阳区建国路88号") << QStringLiteral("北京") << QString();
        // Municipalities resolve as provinces with no city.
        QTest::newRow("上海") << QStringLiteral("上海市浦东新区") << QStringLiteral("上海")
                              << QString();
        QTest::newRow("重庆") << QStringLiteral("重庆渝中区解放碑") << QStringLiteral("重庆")
                              << QString();
        // 朝阳 is taken as a city only under 辽宁.
        QTest::newRow("辽宁朝阳") << QStringLiteral("辽宁省朝阳市双塔区") << QStringLiteral("辽宁")
                                  << QStringLiteral("朝阳");
        // Autonomous regions.
        QTest::newRow("内蒙古") << QStringLiteral("内蒙古自治区呼和浩特市新城区")
                                << QStringLiteral("内蒙古") << QStringLiteral("呼和浩特");
        QTest::newRow("广西") << QStringLiteral("广西壮族自治区南宁市青秀区")
                              << QStringLiteral("广西") << QStringLiteral("南宁");
        QTest::newRow("新疆") << QStringLiteral("新疆维吾尔自治区乌鲁木齐市")
                              << QStringLiteral("新疆") << QStringLiteral("乌鲁木齐");
        // Autonomous regions are found by their short names, with or without the full 自治区 title.
        QTest::newRow("宁夏 without 市")
            << QStringLiteral("宁夏银川兴庆区") << QStringLiteral("宁夏") << QStringLiteral("银川");
        QTest::newRow("西藏") << QStringLiteral("西藏拉萨城关区") << QStringLiteral("西藏")
                              << QStringLiteral("拉萨");
        // The longest name read at each place.
        QTest::newRow("马鞍山 is not 鞍山") << QStringLiteral("安徽省马鞍山市花山区")
                                            << QStringLiteral("安徽") << QStringLiteral("马鞍山");
        // The longer 海南藏族 is matched before 海南, which would otherwise be read as a province.
        QTest::newRow("海南藏族 is not 海南")
            << QStringLiteral("青海省海南藏族自治州共和县") << QStringLiteral("青海")
            << QStringLiteral("海南藏族");
        QTest::newRow("海南") << QStringLiteral("海南省海口市美兰区") << QStringLiteral("海南")
                              << QStringLiteral("海口");
        // Addresses naming two places.
        QTest::newRow("two provinces") << QStringLiteral("浙江省杭州市西湖区 江苏路5号")
                                       << QStringLiteral("浙江") << QStringLiteral("杭州");
        // The first city of the province is kept; 南京 later, in the street name, does not replace
        // 沈阳.
        QTest::newRow("street named after a city")
            << QStringLiteral("辽宁省沈阳市和平区南京北街") << QStringLiteral("辽宁")
            << QStringLiteral("沈阳");
        // A city is kept only when it lies in the resolved province. 杭州 is not in 江苏, so the city
        // is empty.
        QTest::newRow("city of another province")
            << QStringLiteral("江苏省杭州路12号") << QStringLiteral("江苏") << QString();
        // With no province named, the first city decides the province, and later cities are
        // ignored.
        QTest::newRow("two cities") << QStringLiteral("苏州市 寄往杭州市") << QStringLiteral("江苏")
                                    << QStringLiteral("苏州");
        // Addresses naming none.
        QTest::newRow("no region") << QStringLiteral("火星基地一号楼") << QString() << QString();
        QTest::newRow("empty") << QString() << QString() << QString();
        QTest::newRow("digits") << QStringLiteral("100020") << QString() << QString();
    }
    void resolvesAddresses() {
        QFETCH(QString, address);
        QFETCH(QString, province);
        QFETCH(QString, city);
        const Place place = places::resolvePlace(address);
        // isKnown must agree with whether a province was found.
        QCOMPARE(place.isKnown(), !province.isEmpty());
        QCOMPARE(places::provinceName(place), province);
        QCOMPARE(places::cityName(place), city);
    }

    // A template row's 地区 resolves by the same rule; an order takes the first row of
    // its city, else the first row of its province alone.
    void choosesTemplateRows_data() {
        QTest::addColumn<QStringList>("regions");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("row");
        // The rows are 0 江苏, 1 南京市, 2 江苏南京, 3 北京, 4 吉林, 5 吉林市, 6 江浙沪 and 7 上海浦东. The expected
        // value is an index into this list, or -1 for none.
        const QStringList regions{QStringLiteral("江苏"),     QStringLiteral("南京市"),
                                  QStringLiteral("江苏南京"), QStringLiteral("北京"),
                                  QStringLiteral("吉林"),     QStringLiteral("吉林市"),
                                  QStringLiteral("江浙沪"),   QStringLiteral("上海浦东")};
        // Rows 1 and 2 both resolve to 南京, and the first one, row 1, wins.
        QTest::newRow("first row of the city")
            << regions << QStringLiteral("江苏省南京市鼓楼区") << 1;
        // 苏州 has no row of its own, so the province-only row 0 serves it.
        QTest::newRow("province row for another city")
            << regions << QStringLiteral("江苏省苏州市") << 0;
        QTest::newRow("province row for the province alone")
            << regions << QStringLiteral("江苏") << 0;
        QTest::newRow("municipality") << regions << QStringLiteral("北京市朝阳区") << 3;
        // Row 4 resolves to the province 吉林 alone and row 5 to the city 吉林. So 长春 takes row 4, and
        // the city 吉林 (next row) takes row 5.
        QTest::newRow("province of the same name")
            << regions << QStringLiteral("吉林省长春市") << 4;
        QTest::newRow("city of the same name") << regions << QStringLiteral("吉林省吉林市") << 5;
        // No row resolves to 浙江 alone, so the result is -1.
        QTest::newRow("no row of the province") << regions << QStringLiteral("浙江省杭州市") << -1;
        // 上海浦东 names 上海 and no city: the province's row.
        QTest::newRow("row naming more than its province")
            << regions << QStringLiteral("上海市黄浦区") << 7;
        // The province row is found even when it comes after a row for another city.
        QTest::newRow("province row after a city row")
            << QStringList{QStringLiteral("南京"), QStringLiteral("江苏")}
            << QStringLiteral("江苏无锡") << 1;
        // A row for another city never serves as a fallback.
        QTest::newRow("city row, no province row")
            << QStringList{QStringLiteral("南京")} << QStringLiteral("江苏无锡") << -1;
        // An address that resolves to nothing matches no row.
        QTest::newRow("unknown address") << regions << QStringLiteral("火星") << -1;
    }
    void choosesTemplateRows() {
        QFETCH(QStringList, regions);
        QFETCH(QString, address);
        QFETCH(int, row);
        // rowFor takes a resolved Place, so the address goes through the same resolver as the
        // rows' 地区.
        QCOMPARE(places::TemplateRows(regions).rowFor(places::resolvePlace(address)), row);
    }
};

QTEST_GUILESS_MAIN(PlaceResolverTest)
#include "tst_placeresolver.moc"
