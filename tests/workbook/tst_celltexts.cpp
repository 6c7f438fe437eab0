#include "workbook/CellTexts.h"

#include <QTest>

using workbook::NumberShape;
using workbook::NumberTexts;

// How number cells read under the number format of their cell.
class TestCellTexts : public QObject {
    Q_OBJECT

private slots:
    // Elapsed times read as the spreadsheet programs show them: the value rounded to
    // whole seconds, then cut (not rounded) to the smallest unit of the format, the
    // sign kept for any value that rounds to a second or more.
    void elapsedTimesAreCutToTheUnitShown_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("days");
        QTest::addColumn<QString>("text");

        constexpr double kSecond = 1.0 / 86400;
        QTest::newRow("[HH] cuts 2962.8 hours") << "[HH]" << 123.45 << "2962";
        QTest::newRow("[HH] negative") << "[HH]" << -123.45 << "-2962";
        QTest::newRow("[h] cuts 47.99 hours") << "[h]" << 1.99999 << "47";
        QTest::newRow("[h] under an hour") << "[h]" << 1.5 * kSecond << "0";
        QTest::newRow("[h]:mm cuts the minutes") << "[h]:mm" << 1.99999 << "47:59";
        QTest::newRow("[h]:mm negative") << "[h]:mm" << -1.99999 << "-47:59";
        QTest::newRow("[mm]:ss rounds the seconds") << "[mm]:ss" << 5430.6 * kSecond << "90:31";
        QTest::newRow("[mm]:ss negative") << "[mm]:ss" << -5430.6 * kSecond << "-90:31";
        QTest::newRow("[ss] counts seconds") << "[ss]" << 1.99999 << "172799";
        QTest::newRow("[h]:mm:ss half a second up") << "[h]:mm:ss" << 0.5 * kSecond << "0:00:01";
        QTest::newRow("[h]:mm:ss carries into the hours")
            << "[h]:mm:ss" << 0.99999999 << "24:00:00";
        QTest::newRow("[HH] after the carry") << "[HH]" << 0.99999999 << "24";
        QTest::newRow("[h]:mm:ss 255 hours") << "[h]:mm:ss" << 918610 * kSecond << "255:10:10";
        QTest::newRow("[HH] a negative second below the hour")
            << "[HH]" << -0.864 * kSecond << "-00";
        QTest::newRow("[h]:mm:ss no second, no sign") << "[h]:mm:ss" << -0.3 * kSecond << "0:00:00";
        QTest::newRow("[hh]:mm:ss negative") << "[hh]:mm:ss" << -1.5 * kSecond << "-00:00:02";
    }
    void elapsedTimesAreCutToTheUnitShown() {
        QFETCH(QString, format);
        QFETCH(double, days);
        QFETCH(QString, text);
        constexpr int kCustomFormat = 164;
        NumberTexts numbers(false);
        QCOMPARE(numbers.text(days, workbook::numberShape(kCustomFormat, format)), text);
    }

    // Excel's built-in format 46 is [h]:mm:ss.
    void builtInElapsedFormatCutsAsItsCode() {
        NumberTexts numbers(false);
        QCOMPARE(numbers.text(-1.99999, workbook::numberShape(46, {})),
                 QStringLiteral("-47:59:59"));
    }
};

QTEST_GUILESS_MAIN(TestCellTexts)
#include "tst_celltexts.moc"
