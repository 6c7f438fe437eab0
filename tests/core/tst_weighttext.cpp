/*
 * Checks how fee reads what a seller types: readWeight gives kilograms together with the text the
 * detail shows, readTypedPrice gives the text of a price, and checkParcel sorts a weight beyond 50
 * KG into WeightAboveFifty, whose text outcomeText supplies. Both readers take blanks, full-width
 * characters and a unit of their own, and they refuse anything else.
 */
#include "core/FeeRule.h"
#include "core/Texts.h"
#include "core/WeightText.h"

#include <QTest>
#include <cmath>

class WeightTextTest : public QObject {
    Q_OBJECT

private slots:
    // What a seller types, with the number read and the text the detail shows; an
    // empty expected text with readable false means "not a number".
    void readsWhatASellerTypes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("kilograms");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("5") << true << 5.0 << QStringLiteral("5");
        // The kilograms become 1.5, while the text keeps 1.50 as typed.
        QTest::newRow("fraction") << QStringLiteral("1.50") << true << 1.5
                                  << QStringLiteral("1.50");
        QTest::newRow("blanks") << QStringLiteral("  2.5 ") << true << 2.5 << QStringLiteral("2.5");
        QTest::newRow("kg") << QStringLiteral("5kg") << true << 5.0 << QStringLiteral("5");
        QTest::newRow("KG with a blank")
            << QStringLiteral("5 KG") << true << 5.0 << QStringLiteral("5");
        QTest::newRow("公斤") << QStringLiteral("3公斤") << true << 3.0 << QStringLiteral("3");
        QTest::newRow("千克") << QStringLiteral("0.5千克") << true << 0.5 << QStringLiteral("0.5");
        // Full-width digits and the full-width point are read as ASCII, and the text shows them
        // that way.
        QTest::newRow("full-width digits")
            << QStringLiteral("１２．５") << true << 12.5 << QStringLiteral("12.5");
        QTest::newRow("full-width blank and kg")
            << QStringLiteral("\u3000５ｋｇ") << true << 5.0 << QStringLiteral("5");
        // An empty box is read as 0 kg with an empty text, not refused.
        QTest::newRow("empty box") << QString() << true << 0.0 << QString();
        QTest::newRow("negative") << QStringLiteral("-3") << true << -3.0 << QStringLiteral("-3");
        // A comma is not taken as a decimal point, so 1,5 is refused.
        QTest::newRow("comma") << QStringLiteral("1,5") << false << 0.0 << QString();
        QTest::newRow("words") << QStringLiteral("五公斤") << false << 0.0 << QString();
        // A unit with no number reads the way an empty box does.
        QTest::newRow("unit alone") << QStringLiteral("kg") << true << 0.0 << QString();
        QTest::newRow("two numbers") << QStringLiteral("5 6") << false << 0.0 << QString();
        // The word nan is refused even though a floating-point parser could read it.
        QTest::newRow("nan") << QStringLiteral("nan") << false << 0.0 << QString();
    }
    void readsWhatASellerTypes() {
        QFETCH(QString, typed);
        QFETCH(bool, readable);
        QFETCH(double, kilograms);
        QFETCH(QString, text);
        const std::optional<fee::Weight> weight = fee::readWeight(typed);
        QCOMPARE(weight.has_value(), readable);
        if (weight) {
            QCOMPARE(weight->kilograms, kilograms);
            QCOMPARE(weight->text, text);
        }
    }

    // A number too large to hold is above every limit, never the ≤ 1 KG case.
    // A price or fee typed in a box: a number with an optional 元, or nothing.
    void readsAPrice_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("8") << true << QStringLiteral("8");
        QTest::newRow("元") << QStringLiteral("8元") << true << QStringLiteral("8");
        QTest::newRow("blank before 元")
            << QStringLiteral(" 8.5 元") << true << QStringLiteral("8.5");
        QTest::newRow("full-width") << QStringLiteral("８．５元") << true << QStringLiteral("8.5");
        QTest::newRow("empty") << QString() << true << QString();
        // A negative price is accepted, as an increment may be below zero.
        QTest::newRow("negative increment") << QStringLiteral("-1") << true << QStringLiteral("-1");
        QTest::newRow("words") << QStringLiteral("abc") << false << QString();
        QTest::newRow("未填") << QStringLiteral("未填") << false << QString();
        QTest::newRow("kg is no price unit") << QStringLiteral("8kg") << false << QString();
        QTest::newRow("元 first") << QStringLiteral("元8") << false << QString();
        // A number too large to hold is refused as a price, while as a weight it counts as above
        // fifty.
        QTest::newRow("too large") << QStringLiteral("1e999") << false << QString();
    }
    void readsAPrice() {
        QFETCH(QString, typed);
        QFETCH(bool, readable);
        QFETCH(QString, text);
        const std::optional<QString> price = fee::readTypedPrice(typed);
        QCOMPARE(price.has_value(), readable);
        if (price)
            QCOMPARE(*price, text);
    }

    void hugeNumbersAreAboveFifty_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("exponent") << QStringLiteral("1e400");
        QTest::newRow("many digits") << QString(400, QLatin1Char('9'));
        QTest::newRow("fifty and a bit") << QStringLiteral("50.0001");
    }
    // Each row ends up past 50 KG: 1e400 and the 400 nines are beyond what a double can hold, and
    // 50.0001 shows that exactly 50 is the last weight not counted as above it.
    void hugeNumbersAreAboveFifty() {
        QFETCH(QString, typed);
        fee::Weight weight{};
        QCOMPARE(fee::checkParcel(typed, 0, weight), fee::FeeOutcome::WeightAboveFifty);
        QCOMPARE(fee::outcomeText(fee::FeeOutcome::WeightAboveFifty), texts::kWeightAboveLimit);
    }

    void tinyNumbersAreNothing() {
        // The value is too small for a double, so it is read as 0 kg rather than refused.
        const std::optional<fee::Weight> weight = fee::readWeight(QStringLiteral("1e-400"));
        QVERIFY(weight);
        QCOMPARE(weight->kilograms, 0.0);
    }
};

QTEST_GUILESS_MAIN(WeightTextTest)
#include "tst_weighttext.moc"
