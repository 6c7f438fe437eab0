#include "BatchFixtures.h"

#include "Packages.h"

#include "batch/BatchExport.h"
#include "batch/BatchPricing.h"
#include "core/StorageError.h"
#include "core/TemplateLayout.h"
#include "import/WorkbookReader.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "TestHelpers.h"

namespace {

PricedTable pricedTable(bool checking) {
    const SheetData sheet =
        readWorkbook(fixture(checking ? QStringLiteral("bill.csv") : QStringLiteral("orders.csv")))
            .first();
    const batch::SheetColumns columns = batch::recogniseColumns(sheet.headers);
    return checking ? checkBill(sheet.rows, columns, batchTemplates().first(), {})
                    : quoteOrders(sheet.rows, columns, batchTemplates(), {});
}

// The lines of a sheet as the program's reader gives them: the titles without the
// names it gives untitled columns (F3), then the rows (an empty line is no row), each
// without the empty cells at its end.
QList<QStringList> linesOf(const SheetData& sheet) {
    QStringList titles = sheet.headers;
    while (!titles.isEmpty() && titles.last() == QStringLiteral("F%1").arg(titles.size()))
        titles.removeLast();
    QList<QStringList> lines = QList<QStringList>{titles} + sheet.rows;
    for (QStringList& line : lines)
        while (!line.isEmpty() && line.last().isEmpty())
            line.removeLast();
    return lines;
}

// What the reader gives of an export: the pricing conditions, then the titles, the
// rows and the summary lines; in a workbook, the conditions on a sheet of their own.
void compareReadBack(const QString& path, const PricedTable& table,
                     const QList<QStringList>& conditions) {
    const QList<SheetData> sheets = readWorkbook(path);
    QList<QStringList> expected = QList<QStringList>{table.titles} + table.rows + table.summary;
    for (QStringList& line : expected)
        while (!line.isEmpty() && line.last().isEmpty())
            line.removeLast();
    if (path.endsWith(QLatin1String(".csv"))) {
        QCOMPARE(sheets.size(), 1);
        QCOMPARE(linesOf(sheets[0]), conditions + expected);
    } else {
        QCOMPARE(sheets.size(), 2);
        QCOMPARE(sheets[0].name, QStringLiteral("计价条件"));
        QCOMPARE(linesOf(sheets[0]), conditions);
        QCOMPARE(linesOf(sheets[1]), expected);
    }
}

// The conditions of the base level with both billing options off.
QList<QStringList> baseConditions() {
    return {
        {QStringLiteral("收费级别"), QStringLiteral("原参数价格")},
        {QStringLiteral("计费重量"), QStringLiteral("重量不取整"), QStringLiteral("不计体积重量")}};
}

// The permissions of a new file of this process: read and write for all, less the
// umask.
QFile::Permissions newFilePermissions(const QString& folder) {
    QFile probe(folder + QStringLiteral("/probe"));
    probe.open(QIODevice::WriteOnly);
    const QFile::Permissions permissions = probe.permissions();
    probe.remove();
    return permissions;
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
        const PricedTable table = pricedTable(checking);
        exportTable(table, QStringLiteral("账单核对"), {}, path);
        compareReadBack(path, table, baseConditions());
        // Nothing is left beside the file, and it gets the permissions of a new file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{fileName});
        QCOMPARE(QFile::permissions(path), newFilePermissions(dir.path()));
    }

    // Amounts are numbers a spreadsheet can add up; the rows that differ are filled.
    void xlsxHoldsNumbersAndFillsDifferingRows() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("对账.xlsx"));
        exportTable(pricedTable(true), QStringLiteral("账单核对"), {}, path);
        QString sheetXml;
        QString styles;
        for (const auto& [name, content] : packageParts(fileBytes(path))) {
            // The first sheet holds the pricing conditions.
            if (name == QLatin1String("xl/worksheets/sheet2.xml"))
                sheetXml = QString::fromUtf8(content);
            if (name == QLatin1String("xl/styles.xml"))
                styles = QString::fromUtf8(content);
        }
        // Row 2 is YT001 (一致), row 3 YT002 (多收); F 应收运费, G 账单运费, H 差额.
        for (const char* place : {"C2", "F2", "G2", "H2", "F3", "G3", "H3"})
            QVERIFY2(
                !cellAttributes(sheetXml, QLatin1String(place)).contains(QLatin1String("t=\"")),
                place);
        // The rows go to the file as they come, their texts inline.
        QVERIFY(cellAttributes(sheetXml, QStringLiteral("A2"))
                    .contains(QLatin1String("t=\"inlineStr\"")));
        QVERIFY(!cellAttributes(sheetXml, QStringLiteral("A2")).contains(QLatin1String(" s=\"")));
        QVERIFY(cellAttributes(sheetXml, QStringLiteral("A3")).contains(QLatin1String(" s=\"")));
        QVERIFY(styles.contains(QLatin1String("FFEB9C")));
    }

    void csvBeginsWithByteOrderMark() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("报价.csv"));
        exportTable(pricedTable(false), QStringLiteral("批量计算"), {}, path);
        QVERIFY(fileBytes(path).startsWith("\xEF\xBB\xBF收费级别,原参数价格\r\n"
                                           "计费重量,重量不取整,不计体积重量\r\n\r\n"
                                           "序号,收货地址,重量"));
    }

    // The level and the billing weight the table was priced with head the export.
    void statesItsPricingConditions_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<QStringList>("billing");
        const QStringList rounded{QStringLiteral("计费重量"),
                                  QStringLiteral("重量向上取整到 0.5KG"),
                                  QStringLiteral("体积重量：立方米 × 1000000 ÷ 6000")};
        for (const QString& fileName : {QStringLiteral("报价.xlsx"), QStringLiteral("报价.csv")}) {
            QTest::addRow("%s, base level", qPrintable(fileName))
                << fileName << 0 << 0.0 << 0 << baseConditions()[1];
            QTest::addRow("%s, 三星客户 rounded by volume", qPrintable(fileName))
                << fileName << 3 << 0.5 << 6000 << rounded;
        }
    }
    void statesItsPricingConditions() {
        QFETCH(QString, fileName);
        QFETCH(int, level);
        QFETCH(double, step);
        QFETCH(int, divisor);
        QFETCH(QStringList, billing);
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        const PricedTable table = pricedTable(false);
        exportTable(table, QStringLiteral("批量计算"), {{level, {step, divisor}}}, path);
        compareReadBack(path, table,
                        {{QStringLiteral("收费级别"), layout::levelNames()[level]}, billing});
    }

    // A bill check names the template it was checked against and the bill's file.
    void namesTheBillAndItsTemplate_data() {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("xlsx") << QStringLiteral("对账.xlsx");
        QTest::newRow("csv") << QStringLiteral("对账.csv");
    }
    void namesTheBillAndItsTemplate() {
        QFETCH(QString, fileName);
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        const PricedTable table = pricedTable(true);
        exportTable(table, QStringLiteral("账单核对"),
                    {{}, QStringLiteral("申通快递"), QStringLiteral("九月账单.csv")}, path);
        compareReadBack(
            path, table,
            baseConditions() +
                QList<QStringList>{{QStringLiteral("核对模板"), QStringLiteral("申通快递")},
                                   {QStringLiteral("账单文件"), QStringLiteral("九月账单.csv")}});
    }

    // A text that looks like the workbook's escape of a character is written so that
    // it reads back as written.
    void keepsTextsThatLookLikeEscapes() {
        PricedTable table = pricedTable(false);
        table.rows[0][1] = QStringLiteral("_x0041_路 _X00e9_ _x12_ __x0041__");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("报价.xlsx"));
        exportTable(table, QStringLiteral("批量计算"), {}, path);
        QCOMPARE(readSheet(path, QStringLiteral("批量计算")).rows[0][1], table.rows[0][1]);
    }

    // A file in the way is replaced whole and keeps its permissions.
    void replacesAFileInTheWay() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("报价.xlsx"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        const PricedTable table = pricedTable(false);
        exportTable(table, QStringLiteral("批量计算"), {}, path);
        compareReadBack(path, table, baseConditions());
        QCOMPARE(QFile::permissions(path) &
                     (QFile::ReadOther | QFile::ReadGroup | QFile::WriteOwner),
                 QFile::ReadGroup | QFile::WriteOwner);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("报价.xlsx")});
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
            exportTable(pricedTable(false), QStringLiteral("批量计算"), {}, path);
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
