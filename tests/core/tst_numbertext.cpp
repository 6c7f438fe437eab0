/*
 * Checks the numbers helpers that print, round, read and compare amounts. roundsToCents prints its
 * results through numberText, so a rounded amount is checked as the text the seller would see.
 */
#include "core/NumberText.h"

#include <QTest>

class NumberTextTest : public QObject {
    Q_OBJECT

private slots:
    void rendersShortestText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("integral") << 10.0 << QStringLiteral("10");
        QTest::newRow("half") << 8.5 << QStringLiteral("8.5");
        // 0.1 + 0.2 is 0.30000000000000004 in binary. The digits beyond the printed precision are
        // dropped.
        QTest::newRow("binary noise") << 0.1 + 0.2 << QStringLiteral("0.3");
        QTest::newRow("quarter") << 8.75 << QStringLiteral("8.75");
        QTest::newRow("hundreds") << 385.5 << QStringLiteral("385.5");
        QTest::newRow("negative") << -4.25 << QStringLiteral("-4.25");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0");
        // Negative zero prints without its sign.
        QTest::newRow("negative zero") << -0.0 << QStringLiteral("0");
        QTest::newRow("small") << 0.00001 << QStringLiteral("0.00001");
        QTest::newRow("cents") << 1.1 * 3 << QStringLiteral("3.3");
        QTest::newRow("large") << 123456789.0 << QStringLiteral("123456789");
        // Magnitudes from 1e-15 up to 999999999999999 are written out in full. Beyond them, the
        // exponent form is used, -1e15 included.
        QTest::newRow("smallest written out") << 1e-15 << QStringLiteral("0.000000000000001");
        QTest::newRow("largest written out")
            << 999999999999999.0 << QStringLiteral("999999999999999");
        QTest::newRow("tiny") << 1e-300 << QStringLiteral("1e-300");
        QTest::newRow("huge") << 1.5e300 << QStringLiteral("1.5e+300");
        QTest::newRow("huge negative") << -1e15 << QStringLiteral("-1e+15");
    }
    void rendersShortestText() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(numbers::numberText(value), text);
    }

    // Half up on the decimal value, whatever binary value lies behind it.
    void roundsToCents_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // 2.675 is stored just below 2.675, yet it rounds up, because the rounding works on the
        // decimal value.
        QTest::newRow("half a cent up, binary below it") << 2.675 << QStringLiteral("2.68");
        QTest::newRow("half a cent up, 1.005") << 1.005 << QStringLiteral("1.01");
        QTest::newRow("below half a cent") << 2.6749 << QStringLiteral("2.67");
        // 65 ÷ 3 = 21.666…, which rounds to 21.67.
        QTest::newRow("endless decimals") << 65.0 / 3 << QStringLiteral("21.67");
        QTest::newRow("a third") << 1.0 / 3 << QStringLiteral("0.33");
        QTest::newRow("whole stays whole") << 16.0 << QStringLiteral("16");
        QTest::newRow("trailing zero trimmed") << 8.5 << QStringLiteral("8.5");
        QTest::newRow("binary noise") << 0.1 + 0.2 << QStringLiteral("0.3");
        // 9.996 rounds to 10.00, which prints as 10.
        QTest::newRow("just below a whole") << 9.996 << QStringLiteral("10");
        // Halves round away from zero, so negatives mirror positives.
        QTest::newRow("negative half away") << -2.675 << QStringLiteral("-2.68");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0");
        QTest::newRow("large") << 123456.785 << QStringLiteral("123456.79");
    }
    void roundsToCents() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(numbers::numberText(numbers::roundToCents(value)), text);
    }

    void readsNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("integer") << QStringLiteral("12") << 12.0;
        QTest::newRow("decimal") << QStringLiteral("8.50") << 8.5;
        QTest::newRow("blanks") << QStringLiteral(" 3 ") << 3.0;
        // Empty text, and any text that is not wholly a number, reads as 0. A caller cannot tell a
        // failed read from zero.
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("placeholder empty") << QStringLiteral("空") << 0.0;
        QTest::newRow("placeholder not filled") << QStringLiteral("未填") << 0.0;
        QTest::newRow("text") << QStringLiteral("abc") << 0.0;
        // Infinity is refused and read as 0.
        QTest::newRow("infinity") << QStringLiteral("inf") << 0.0;
        QTest::newRow("negative") << QStringLiteral("-2") << -2.0;
        QTest::newRow("plus sign") << QStringLiteral("+5") << 5.0;
        QTest::newRow("exponent") << QStringLiteral("1.5e2") << 150.0;
        QTest::newRow("no leading digit") << QStringLiteral(".5") << 0.5;
        // A unit after the number makes the whole text unreadable, unlike fee::readVolume.
        QTest::newRow("number then text") << QStringLiteral("5kg") << 0.0;
        // Full-width digits read as 0 here, though readVolume accepts them.
        QTest::newRow("full-width digits") << QStringLiteral("５") << 0.0;
    }
    void readsNumbers() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(numbers::toNumber(text), value);
    }

    void comparesWithTolerance() {
        // atMost allows a small tolerance above the limit: 20.00000005 passes but 20.000001 does
        // not.
        QVERIFY(numbers::atMost(20.00000005, 20));
        QVERIFY(!numbers::atMost(20.000001, 20));
        // A value well below the limit, negative or not, is simply at most.
        QVERIFY(numbers::atMost(-5, 1));
    }
};

QTEST_GUILESS_MAIN(NumberTextTest)
#include "tst_numbertext.moc"
