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
        QTest::newRow("both off: the weight itself") << 1.23 << 0.5 << 0.0 << 0 << 1.23;
        QTest::newRow("up to 0.5") << 1.2 << 0.0 << 0.5 << 0 << 1.5;
        QTest::newRow("a step stays") << 1.5 << 0.0 << 0.5 << 0 << 1.5;
        QTest::newRow("up to 1") << 1.2 << 0.0 << 1.0 << 0 << 2.0;
        QTest::newRow("below the first step") << 0.3 << 0.0 << 1.0 << 0 << 1.0;
        QTest::newRow("noise is no kilogram") << 2.0000000001 << 0.0 << 1.0 << 0 << 2.0;
        QTest::newRow("nothing") << 0.0 << 0.0 << 1.0 << 0 << 0.0;
        // 0.012 m³ × 1,000,000 ÷ divisor.
        QTest::newRow("volume at 6000") << 1.2 << 0.012 << 0.0 << 6000 << 2.0;
        QTest::newRow("volume at 8000") << 1.2 << 0.012 << 0.0 << 8000 << 1.5;
        QTest::newRow("the weight is larger") << 3.0 << 0.012 << 0.0 << 6000 << 3.0;
        QTest::newRow("volume, then rounded") << 1.2 << 0.012 << 1.0 << 8000 << 2.0;
        QTest::newRow("volume without divisor") << 1.2 << 0.012 << 0.0 << 0 << 1.2;
    }
    void chargesTheWeight() {
        QFETCH(double, kilograms);
        QFETCH(double, cubicMetres);
        QFETCH(double, step);
        QFETCH(int, divisor);
        QFETCH(double, charged);
        QCOMPARE(fee::chargedWeight(kilograms, cubicMetres, fee::BillingWeight{step, divisor}),
                 charged);
    }

    void readsVolumes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("cubicMetres");
        QTest::newRow("number") << QStringLiteral(" 0.012 ") << 0.012;
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("no number") << QStringLiteral("大") << 0.0;
    }
    void readsVolumes() {
        QFETCH(QString, text);
        QFETCH(double, cubicMetres);
        QCOMPARE(fee::readVolume(text), cubicMetres);
    }
};

QTEST_GUILESS_MAIN(BillingWeightTest)
#include "tst_billingweight.moc"
