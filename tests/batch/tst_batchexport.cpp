#include "BatchFixtures.h"

#include "Packages.h"

#include "batch/BatchExport.h"
#include "batch/BatchPricing.h"
#include "core/StorageError.h"
#include "import/WorkbookReader.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "TestHelpers.h"

namespace {

batch::BatchTable pricedTable(bool checking) {
    const SheetData sheet =
        readWorkbook(fixture(checking ? QStringLiteral("bill.csv") : QStringLiteral("orders.csv")))
            .first();
    const batch::SheetColumns columns = batch::recogniseColumns(sheet.headers);
    return checking ? *batch::checkBill(sheet.rows, columns, batchTemplates().first(), {})
                    : *batch::quoteOrders(sheet.rows, columns, batchTemplates(), {});
}

// What the program's reader gives of the exported table: the titles, then the
// rows and the summary lines (the empty line between them is no row), each row as
// wide as the widest.
void compareReadBack(const SheetData& sheet, const batch::BatchTable& table) {
    QCOMPARE(sheet.headers.mid(0, table.titles.size()), table.titles);
    QList<QStringList> expected = table.rows + table.summary;
    for (QStringList& row : expected)
        row.resize(sheet.headers.size());
    QCOMPARE(sheet.rows, expected);
}

// The attributes of a cell in the sheet's XML, such as ` r="F3" s="2" t="s"`.
QString cellAttributes(const QString& sheetXml, const QString& place) {
    const QRegularExpression cell(QStringLiteral("<c( r=\"%1\"[^>]*)>").arg(place));
    return cell.match(sheetXml).captured(1);
}

} // namespace

class BatchExportTest : public QObject {
    Q_OBJECT

private slots:
    void readsBackAsTheTable_data() {
        QTest::addColumn<bool>("checking");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("quote, xlsx") << false << QStringLiteral("报价.xlsx");
        QTest::newRow("check, xlsx") << true << QStringLiteral("对账.XLSX");
        QTest::newRow("quote, csv") << false << QStringLiteral("报价.csv");
        QTest::newRow("check, csv") << true << QStringLiteral("对账.csv");
    }
    void readsBackAsTheTable() {
        QFETCH(bool, checking);
        QFETCH(QString, fileName);
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        const batch::BatchTable table = pricedTable(checking);
        batch::exportTable(table, QStringLiteral("账单核对"), path);
        compareReadBack(readWorkbook(path).first(), table);
        // Nothing is left beside the file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{fileName});
    }

    // Amounts are numbers a spreadsheet can add up; the rows that differ are filled.
    void xlsxHoldsNumbersAndFillsDifferingRows() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("对账.xlsx"));
        batch::exportTable(pricedTable(true), QStringLiteral("账单核对"), path);
        QString sheetXml;
        QString styles;
        for (const auto& [name, content] : packageParts(fileBytes(path))) {
            if (name == QLatin1String("xl/worksheets/sheet1.xml"))
                sheetXml = QString::fromUtf8(content);
            if (name == QLatin1String("xl/styles.xml"))
                styles = QString::fromUtf8(content);
        }
        // Row 2 is YT001 (一致), row 3 YT002 (多收); F 应收运费, G 账单运费, H 差额.
        for (const char* place : {"C2", "F2", "G2", "H2", "F3", "G3", "H3"})
            QVERIFY2(
                !cellAttributes(sheetXml, QLatin1String(place)).contains(QLatin1String("t=\"")),
                place);
        QVERIFY(cellAttributes(sheetXml, QStringLiteral("A2")).contains(QLatin1String("t=\"s\"")));
        QVERIFY(!cellAttributes(sheetXml, QStringLiteral("A2")).contains(QLatin1String(" s=\"")));
        QVERIFY(cellAttributes(sheetXml, QStringLiteral("A3")).contains(QLatin1String(" s=\"")));
        QVERIFY(styles.contains(QLatin1String("FFEB9C")));
    }

    void csvBeginsWithByteOrderMark() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("报价.csv"));
        batch::exportTable(pricedTable(false), QStringLiteral("批量计算"), path);
        QVERIFY(fileBytes(path).startsWith("\xEF\xBB\xBF序号,收货地址,重量"));
    }

    void refusesOtherKindsAndUnwritablePlaces_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("reason");
        QTest::newRow("other ending")
            << QStringLiteral("结果.txt") << QStringLiteral("只能导出为 .xlsx 或 .csv 文件");
        QTest::newRow("xlsx in a missing folder") << QStringLiteral("没有/结果.xlsx") << QString();
        QTest::newRow("csv in a missing folder") << QStringLiteral("没有/结果.csv") << QString();
    }
    void refusesOtherKindsAndUnwritablePlaces() {
        QFETCH(QString, fileName);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        try {
            batch::exportTable(pricedTable(false), QStringLiteral("批量计算"), path);
            QFAIL("exported");
        } catch (const StorageError& failure) {
            QCOMPARE(failure.message(), QStringLiteral("无法导出到“%1”").arg(path));
            if (!reason.isEmpty())
                QCOMPARE(failure.reason(), reason);
            else
                QVERIFY(!failure.reason().isEmpty());
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }
};

QTEST_GUILESS_MAIN(BatchExportTest)
#include "tst_batchexport.moc"
