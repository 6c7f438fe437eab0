/*
 * Checks the weight-tier column titles of a template. layout::tierWeight must read a title such as
 * "0.5KG内价格" back to its weight, and layout::tierColumnTitle must write the same text for that
 * weight. layout::weightTiers must pick the tier columns out of a full title list. A tier counts
 * only after the layout's own columns, and tiers come back in rising weight, each with its column
 * index.
 */
#include "core/TemplateLayout.h"
#include "core/WeightTiers.h"

#include <QTest>

class TestWeightTiers : public QObject {
    Q_OBJECT
private slots:
    void titlesReadBack_data();
    void titlesReadBack();
    void tiersComeAfterTheLayoutInRisingWeight();
};

void TestWeightTiers::titlesReadBack_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("kg"); // 0: no tier title
    QTest::newRow("half") << QStringLiteral("0.5KG内价格") << 0.5;
    QTest::newRow("whole") << QStringLiteral("3KG内价格") << 3.0;
    QTest::newRow("quarter") << QStringLiteral("2.25KG内价格") << 2.25;
    QTest::newRow("zero") << QStringLiteral("0KG内价格") << 0.0;
    QTest::newRow("lower case") << QStringLiteral("1kg内价格") << 0.0;
    QTest::newRow("no weight") << QStringLiteral("KG内价格") << 0.0;
    QTest::newRow("layout column") << QStringLiteral("首重价格") << 0.0;
    QTest::newRow("trailing text") << QStringLiteral("1KG内价格x") << 0.0;
    // The lightest tier a template takes and far heavier ones stay plain decimals
    // or keep their exponent, and read back either way.
    QTest::newRow("lightest") << QStringLiteral("0.01KG内价格") << 0.01;
    QTest::newRow("a third") << QStringLiteral("0.333333333333333KG内价格") << 0.333333333333333;
    QTest::newRow("heavy") << QStringLiteral("123456789012345KG内价格") << 123456789012345.0;
    QTest::newRow("huge") << QStringLiteral("1e+300KG内价格") << 1e300;
}

void TestWeightTiers::titlesReadBack() {
    QFETCH(QString, title);
    QFETCH(double, kg);
    const std::optional<double> read = layout::tierWeight(title);
    // value_or(0) turns a missing weight into 0, so every row with kg 0 passes whether tierWeight
    // gives nothing or a weight of zero.
    QCOMPARE(read.value_or(0), kg);
    // Only positive weights are written back, so the title to weight to title round trip is
    // checked just for real tiers; for example, 2.25 must give "2.25KG内价格" again and 1e300 must
    // give "1e+300KG内价格".
    if (kg > 0)
        QCOMPARE(layout::tierColumnTitle(kg), title);
}

void TestWeightTiers::tiersComeAfterTheLayoutInRisingWeight() {
    QStringList titles = layout::columnNames();
    // A tier-looking title inside the layout's own columns must be ignored, so only the two titles
    // appended after the layout count.
    titles[layout::kContact] = layout::tierColumnTitle(9); // inside the layout: not a tier
    titles << layout::tierColumnTitle(2) << QStringLiteral("备注") << layout::tierColumnTitle(0.5);
    // The titles after the layout are "2KG内价格" at kColumnCount, "备注" at kColumnCount + 1 (not a
    // tier) and "0.5KG内价格" at kColumnCount + 2; sorting by weight puts 0.5 first.
    const QList<layout::WeightTier> tiers = layout::weightTiers(titles);
    QCOMPARE(tiers.size(), 2);
    QCOMPARE(tiers[0].upToKg, 0.5);
    QCOMPARE(tiers[0].column, layout::kColumnCount + 2);
    QCOMPARE(tiers[1].upToKg, 2.0);
    QCOMPARE(tiers[1].column, layout::kColumnCount);
}

QTEST_APPLESS_MAIN(TestWeightTiers)
#include "tst_weighttiers.moc"
