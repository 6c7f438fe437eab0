#include "db/StorageError.h"
#include "import/WorkbookReader.h"
#include "ui/ReportList.h"

#include <QTest>

#include "TestHelpers.h"

namespace {

const QStringList kPriceHeaders{QStringLiteral("地区"), QStringLiteral("首重价格"),
                                QStringLiteral("续重价格"), QStringLiteral("到达时间")};

// The price rows of the fixtures, without the empty row between them.
QList<QStringList> priceRows() {
    return {
        {QStringLiteral("南京"), QStringLiteral("8"), QStringLiteral("4"), QStringLiteral("1")},
        {QStringLiteral("北京"), QStringLiteral("12"), QStringLiteral("6.5"), QStringLiteral("2")},
        {QStringLiteral("吉林长春"), QStringLiteral("15"), QStringLiteral("8.25"),
         QStringLiteral("3")}};
}

// The price rows with a fifth column holding a date in the first row.
QList<QStringList> datedPriceRows() {
    QList<QStringList> rows = priceRows();
    rows[0] << QStringLiteral("2024-03-05");
    rows[1] << QString();
    rows[2] << QString();
    return rows;
}

} // namespace

class WorkbookReaderTest : public QObject {
    Q_OBJECT

private slots:
    void readsEveryKind_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("sheetNames");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QList<QStringList>>("rows");

        const QStringList dated = kPriceHeaders + QStringList{QStringLiteral("生效日期")};
        const QStringList twoSheets{QStringLiteral("价目表"), QStringLiteral("其他")};
        QTest::newRow("xls") << "prices.xls"
                             << QStringList{QStringLiteral("价目表"), QStringLiteral("表头"),
                                            QStringLiteral("日期")}
                             << kPriceHeaders << priceRows();
        // openpyxl writes inline strings and absolute part names, which orcus
        // skips: the file is read after LibreOffice has converted it.
        QTest::newRow("xlsx by openpyxl")
            << "prices.xlsx" << twoSheets << dated << datedPriceRows();
        QTest::newRow("ods") << "prices.ods" << twoSheets << dated << datedPriceRows();
        QTest::newRow("csv utf-8")
            << "prices-utf8.csv" << QStringList{QStringLiteral("prices-utf8")} << kPriceHeaders
            << priceRows();
        QTest::newRow("csv utf-8 with mark")
            << "prices-bom.csv" << QStringList{QStringLiteral("prices-bom")} << kPriceHeaders
            << priceRows();
        QTest::newRow("csv gbk") << "prices-gbk.csv" << QStringList{QStringLiteral("prices-gbk")}
                                 << kPriceHeaders << priceRows();
        QTest::newRow("xlsx formulas by their computed values")
            << "formulas.xlsx" << QStringList{QStringLiteral("价目表")} << kPriceHeaders
            << QList<QStringList>{{QStringLiteral("南京"), QStringLiteral("8"),
                                   QStringLiteral("2.7"), QStringLiteral("2")},
                                  {QStringLiteral("北京"), QStringLiteral("12"),
                                   QStringLiteral("16"), QStringLiteral("2")}};
        // An empty text among the shared strings: read after LibreOffice converts it.
        QTest::newRow("xls freexl cannot open")
            << "empty-text.xls" << QStringList{QStringLiteral("价目表")} << kPriceHeaders
            << QList<QStringList>{{QStringLiteral("上海"), QStringLiteral("6"), QStringLiteral("2"),
                                   QStringLiteral("1")}};
    }
    void readsEveryKind() {
        QFETCH(QString, file);
        QFETCH(QStringList, sheetNames);
        QFETCH(QStringList, headers);
        QFETCH(QList<QStringList>, rows);

        QCOMPARE(readSheetNames(fixture(file)), sheetNames);
        const SheetData sheet = readSheet(fixture(file), sheetNames.first());
        QCOMPARE(sheet.name, sheetNames.first());
        QCOMPARE(sheet.headers, headers);
        QCOMPARE(sheet.rows, rows);

        const QList<SheetData> sheets = readWorkbook(fixture(file));
        QCOMPARE(sheets.size(), sheetNames.size());
        QCOMPARE(sheets.first().rows, rows);
    }

    void headerOnlySheetNamesEmptyHeaders() {
        const SheetData sheet =
            readSheet(fixture(QStringLiteral("prices.xls")), QStringLiteral("表头"));
        QCOMPARE(sheet.headers, (QStringList{QStringLiteral("地区"), QStringLiteral("F2"),
                                             QStringLiteral("备注")}));
        QVERIFY(sheet.rows.isEmpty());
    }

    void datesAreYearMonthDay() {
        const SheetData sheet =
            readSheet(fixture(QStringLiteral("prices.xls")), QStringLiteral("日期"));
        QCOMPARE(sheet.rows,
                 (QList<QStringList>{{QStringLiteral("上海"), QStringLiteral("2024-03-05")}}));
    }

    void unreadableFilesNameFileAndReason_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("corrupt") << "corrupt.xlsx" << QStringLiteral("文件已损坏");
        QTest::newRow("not a workbook")
            << "not-a-workbook.xls" << QStringLiteral("不是可以读取的 excel 文档");
        QTest::newRow("gone") << "missing.xls" << QStringLiteral("文件不存在");
    }
    void unreadableFilesNameFileAndReason() {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        for (const auto& read : {std::function<void()>([&] { readSheetNames(fixture(file)); }),
                                 std::function<void()>([&] { readWorkbook(fixture(file)); })}) {
            try {
                read();
                QFAIL("no error");
            } catch (const StorageError& error) {
                QVERIFY2(error.message().startsWith(QStringLiteral("无法读取文件“%1”：").arg(file)),
                         qPrintable(error.message()));
                QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
            }
        }
    }

    void unknownSheetIsAnError() {
        QVERIFY_THROWS_EXCEPTION(StorageError, readSheet(fixture(QStringLiteral("prices.xls")),
                                                         QStringLiteral("无此表")));
    }

    void showSheetReplacesEverything_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("new-template page") << 50;
        QTest::newRow("editor window") << 80;
    }
    void showSheetReplacesEverything() {
        QFETCH(int, width);
        ReportList list;
        list.appendColumn(QStringLiteral("省区"), 40);
        list.appendRow({QStringLiteral("old")});

        showSheet(list, {QStringLiteral("价目表"), kPriceHeaders, priceRows(), {}}, width);
        QCOMPARE(list.columnTitles(), QStringList{QStringLiteral("ID")} + kPriceHeaders);
        QCOMPARE(list.columnWidth(0), 40);
        for (int column = 1; column < list.columnCount(); ++column)
            QCOMPARE(list.columnWidth(column), width);
        QCOMPARE(list.rowCount(), 3);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(list.rowCells(row), QStringList{QString::number(row + 1)} + priceRows()[row]);
    }

    void dialogOffersWorkbooksFirst() {
        const QStringList filters = workbookFileFilter().split(QStringLiteral(";;"));
        QCOMPARE(filters.size(), 2);
        for (const char* pattern : {"*.xls", "*.xlsx", "*.ods", "*.csv"})
            QVERIFY(filters.first().contains(QLatin1String(pattern)));
        QVERIFY(filters.last().contains(QLatin1String("(*)")));
    }
};

QTEST_GUILESS_MAIN(WorkbookReaderTest)
#include "tst_workbookreader.moc"
