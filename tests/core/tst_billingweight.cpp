/*
 * Checks fee::chargedWeight and fee::readVolume. chargedWeight charges the larger of the parcel's
 * weight and its volumetric weight, then rounds that up to a step. readVolume reads a volume typed
 * by the seller. Each slot runs once for every row of its _data table, so each row is a separate
 * case.
 */
#include "core/BillingWeight.h"

#include <QTest>

class BillingWeightTest : public QObject {
    Q_OBJECT

private slots:
    void chargesTheWeight_data() {
        QTest::addColumn<double>("kilograms");
        QTest::addColumn<double>("cubicMetres");
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<double>("charged");
        // A step of 0 and a divisor of 0 turn off both rules, so the weight comes back as given
        // and the volume is ignored.
        QTest::newRow("both off: the weight itself") << 1.23 << 0.5 << 0.0 << 0 << 1.23;
        QTest::newRow("up to 0.5") << 1.2 << 0.0 << 0.5 << 0 << 1.5;
        QTest::newRow("a step stays") << 1.5 << 0.0 << 0.5 << 0 << 1.5;
        QTest::newRow("up to 1") << 1.2 << 0.0 << 1.0 << 0 << 2.0;
        // Rounding up to a step lifts any positive weight to at least one step, so 0.3 at step 1
        // becomes 1. Only zero stays zero, as the row after next shows.
        QTest::newRow("below the first step") << 0.3 << 0.0 << 1.0 << 0 << 1.0;
        // A trace of binary noise above a whole step must not add another step: 2.0000000001 at
        // step 1 stays 2.
        QTest::newRow("noise is no kilogram") << 2.0000000001 << 0.0 << 1.0 << 0 << 2.0;
        QTest::newRow("nothing") << 0.0 << 0.0 << 1.0 << 0 << 0.0;
        // 0.012 m³ × 1,000,000 ÷ divisor.
        QTest::newRow("volume at 6000") << 1.2 << 0.012 << 0.0 << 6000 << 2.0;
        // 0.012 × 1,000,000 ÷ 8000 = 1.5, which is more than 1.2, so the volumetric weight is
        // charged.
        QTest::newRow("volume at 8000") << 1.2 << 0.012 << 0.0 << 8000 << 1.5;
        // The weight 3.0 beats the volumetric 2.0, so the larger of the two is charged, not their
        // sum.
        QTest::newRow("the weight is larger") << 3.0 << 0.012 << 0.0 << 6000 << 3.0;
        // The volumetric 1.5 is rounded up to step 1, giving 2.
        QTest::newRow("volume, then rounded") << 1.2 << 0.012 << 1.0 << 8000 << 2.0;
        // Divisor 0 means there is no volumetric weight at all, not a division by zero.
        QTest::newRow("volume without divisor") << 1.2 << 0.012 << 0.0 << 0 << 1.2;
        // The volumetric weight is charged in whole 0.01 KG, rounded up.
        QTest::newRow("volume up to 0.01") << 1.0 << 0.02 << 0.0 << 6000 << 3.34;
        // 0.001 × 1,000,000 ÷ 8000 = 0.125, rounded up to 0.13. Likewise 0.02 at 6000 in the row
        // above gives 3.333…, which becomes 3.34.
        QTest::newRow("volume at 8000 up to 0.01") << 0.1 << 0.001 << 0.0 << 8000 << 0.13;
        QTest::newRow("volume of a third") << 0.2 << 0.002 << 0.0 << 6000 << 0.34;
        // A volumetric weight of exactly 10 gains no extra cent.
        QTest::newRow("a whole volumetric weight stays") << 1.0 << 0.06 << 0.0 << 6000 << 10.0;
        // Cents come first, then the step: 3.34 rounded up to step 0.5 gives 3.5.
        QTest::newRow("volume up to 0.01, then the step") << 1.0 << 0.02 << 0.5 << 6000 << 3.5;
        // The 0.01 rounding applies only to the volumetric weight. Here 3.345 beats 3.34 and is
        // charged unrounded.
        QTest::newRow("the weight itself is not rounded") << 3.345 << 0.02 << 0.0 << 6000 << 3.345;
    }
    void chargesTheWeight() {
        QFETCH(double, kilograms);
        QFETCH(double, cubicMetres);
        QFETCH(double, step);
        QFETCH(int, divisor);
        QFETCH(double, charged);
        // QCOMPARE compares doubles fuzzily, so the expected values need not match to the last
        // bit.
        QCOMPARE(fee::chargedWeight(kilograms, cubicMetres, fee::BillingWeight{step, divisor}),
                 charged);
    }

    // A volume is read as the weight box reads a weight; a text that is no number is
    // no volume, not an empty one.
    void readsVolumes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<double>("cubicMetres");
        QTest::newRow("number") << QStringLiteral(" 0.012 ") << true << 0.012;
        // An empty text reads as a volume of 0, so a blank box means no volume rather than a bad
        // one.
        QTest::newRow("empty") << QString() << true << 0.0;
        // Full-width digits and a full-width point are read here, unlike numbers::toNumber, which
        // yields 0 for them.
        QTest::newRow("full-width") << QStringLiteral("０．０２") << true << 0.02;
        // A unit after the number is dropped, whether in Chinese or as M3. A unit with no number
        // before it is refused, as the rows below show.
        QTest::newRow("unit") << QStringLiteral("0.5 立方米") << true << 0.5;
        QTest::newRow("unit m3") << QStringLiteral("0.5M3") << true << 0.5;
        QTest::newRow("no number") << QStringLiteral("大") << false << 0.0;
        QTest::newRow("letters") << QStringLiteral("abc") << false << 0.0;
        QTest::newRow("unit alone") << QStringLiteral("立方米") << false << 0.0;
        // nan is refused, so a non-number is never returned as a volume.
        QTest::newRow("not a number") << QStringLiteral("nan") << false << 0.0;
    }
    void readsVolumes() {
        QFETCH(QString, text);
        QFETCH(bool, read);
        QFETCH(double, cubicMetres);
        const std::optional<double> volume = fee::readVolume(text);
        QCOMPARE(volume.has_value(), read);
        // The value is checked only when a volume was read, because dereferencing an empty
        // optional is undefined.
        if (read)
            QCOMPARE(*volume, cubicMetres);
    }
};

QTEST_GUILESS_MAIN(BillingWeightTest)
#include "tst_billingweight.moc"
