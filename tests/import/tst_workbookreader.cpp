/*
 * Checks the free functions of WorkbookReader against fixture workbooks. readSheetNames lists the
 * sheets, readSheet reads one sheet into a SheetData of name, headers and rows, readWorkbook reads
 * every sheet, and showSheet puts a SheetData into a ReportList. The data-driven tests share
 * compareWithTheRow, which fetches a file, its sheet names, headers and rows from the current
 * table row and checks that the three reading functions agree. Files that cannot be read throw
 * StorageError, whose message starts with the file name and carries a reason. A sheet that is too
 * wide is instead marked in its refusal field, so readWorkbook still returns the rest.
 */
#include "core/StorageError.h"
#include "import/WorkbookReader.h"
#include "ui/ReportList.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "TestHelpers.h"

namespace {

// These four headers are shared by every price fixture; the other header lists add one column to
// them.
const QStringList kPriceHeaders{QStringLiteral("地区"), QStringLiteral("首重价格"),
                                QStringLiteral("续重价格"), QStringLiteral("到达时间")};

// The price rows of the fixtures, without the empty row between them.
QList<QStringList> priceRows() {
    // Numbers come back as the text the reader gives, so 8 has no decimal point and 8.25 keeps
    // both decimals.
    return {
        {QStringLiteral("南京"), QStringLiteral("8"), QStringLiteral("4"), QStringLiteral("1")},
        {QStringLiteral("北京"), QStringLiteral("12"), QStringLiteral("6.5"), QStringLiteral("2")},
        {QStringLiteral("吉林长春"), QStringLiteral("15"), QStringLiteral("8.25"),
         QStringLiteral("3")}};
}

// The grid of tricky.xls, .xlsx and .ods, one workbook as LibreOffice wrote it in
// each format: formula results of every type, a two-line cell, runs of blanks,
// an empty text, and merged cells whose hidden cells read empty.
QStringList trickyHeaders() {
    return kPriceHeaders + QStringList{QStringLiteral("备注")};
}

QList<QStringList> trickyRows() {
    // Blank cells read as null QString, spaces inside and around text are kept, a line break in a
    // cell stays as \n, and an error result reads as its text, such as #DIV/0!.
    return {{QStringLiteral("南京"), QStringLiteral("8"), QStringLiteral("6"),
             QStringLiteral("1天"), QStringLiteral("TRUE")},
            {QStringLiteral("北京"), QStringLiteral("12"), QStringLiteral("1.7"),
             QStringLiteral("次日达"), QStringLiteral("#DIV/0!")},
            {QStringLiteral("江浙沪\n皖"), QStringLiteral("6.5"), QString(), QStringLiteral("2"),
             QStringLiteral("首重含1公斤")},
            {QStringLiteral("  深圳  "), QStringLiteral("10"), QStringLiteral("5"),
             QStringLiteral("3"), QStringLiteral("偏远加收")},
            {QStringLiteral("广州  番禺"), QStringLiteral("10"), QStringLiteral("5"),
             QStringLiteral("3"), QString()},
            {QStringLiteral("乌鲁木齐"), QStringLiteral("20"), QStringLiteral("面议"), QString(),
             QStringLiteral("另询")}};
}

// A price row of 南京 with a fifth cell.
QList<QStringList> nanjingWith(const QString& fifth) {
    return {{QStringLiteral("南京"), QStringLiteral("8"), QStringLiteral("4"), QStringLiteral("1"),
             fifth}};
}

// The price rows of 南京, 北京 and 上海 with a fifth cell each.
QList<QStringList> threeRowsWith(const QStringList& fifth) {
    // fifth must hold at least three entries, one per row; only the first three are used.
    return {{QStringLiteral("南京"), QStringLiteral("8"), QStringLiteral("4"), QStringLiteral("1"),
             fifth[0]},
            {QStringLiteral("北京"), QStringLiteral("12"), QStringLiteral("6.5"),
             QStringLiteral("2"), fifth[1]},
            {QStringLiteral("上海"), QStringLiteral("6"), QStringLiteral("2"), QStringLiteral("1"),
             fifth[2]}};
}

// The price rows with a fifth column holding a date in the first row.
QList<QStringList> datedPriceRows() {
    // Only the first row has a date. The other rows get empty fifth cells so that every row has
    // five cells, like the dated headers.
    QList<QStringList> rows = priceRows();
    rows[0] << QStringLiteral("2024-03-05");
    rows[1] << QString();
    rows[2] << QString();
    return rows;
}

// Reads the workbook of the current row of a table of files, sheet names, headers
// and rows, and compares.
void compareWithTheRow() {
    QFETCH(QString, file);
    QFETCH(QStringList, sheetNames);
    QFETCH(QStringList, headers);
    QFETCH(QList<QStringList>, rows);

    // The sheets are listed first, and then the first listed sheet is read by its name.
    QCOMPARE(readSheetNames(fixture(file)), sheetNames);
    const SheetData sheet = readSheet(fixture(file), sheetNames.first());
    QCOMPARE(sheet.name, sheetNames.first());
    QCOMPARE(sheet.headers, headers);
    QCOMPARE(sheet.rows, rows);

    // readWorkbook must return one SheetData per listed sheet, and its first sheet must match what
    // readSheet gave.
    const QList<SheetData> sheets = readWorkbook(fixture(file));
    QCOMPARE(sheets.size(), sheetNames.size());
    QCOMPARE(sheets.first().rows, rows);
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
        // The xls fixture has three sheets. The first is the plain price sheet, and the other two
        // are checked by their own tests below.
        QTest::newRow("xls") << "prices.xls"
                             << QStringList{QStringLiteral("价目表"), QStringLiteral("表头"),
                                            QStringLiteral("日期")}
                             << kPriceHeaders << priceRows();
        // openpyxl writes inline strings and absolute part names.
        QTest::newRow("xlsx by openpyxl")
            << "prices.xlsx" << twoSheets << dated << datedPriceRows();
        QTest::newRow("ods") << "prices.ods" << twoSheets << dated << datedPriceRows();
        // A part claiming to inflate to 4 GB is read as far as it really goes, and its
        // checksum holds.
        QTest::newRow("xlsx with flipped zip sizes")
            << "bad-zip-sizes.xlsx" << twoSheets << dated << datedPriceRows();
        // Each CSV is one sheet named after its file. With a byte-order mark, without one, and in
        // GBK, each must give the same rows.
        QTest::newRow("csv utf-8")
            << "prices-utf8.csv" << QStringList{QStringLiteral("prices-utf8")} << kPriceHeaders
            << priceRows();
        QTest::newRow("csv utf-8 with mark")
            << "prices-bom.csv" << QStringList{QStringLiteral("prices-bom")} << kPriceHeaders
            << priceRows();
        QTest::newRow("csv gbk") << "prices-gbk.csv" << QStringList{QStringLiteral("prices-gbk")}
                                 << kPriceHeaders << priceRows();
        // The formula cells must read as values, here 2.7 and 16, not as formula text.
        QTest::newRow("xlsx formulas by their computed values")
            << "formulas.xlsx" << QStringList{QStringLiteral("价目表")} << kPriceHeaders
            << QList<QStringList>{{QStringLiteral("南京"), QStringLiteral("8"),
                                   QStringLiteral("2.7"), QStringLiteral("2")},
                                  {QStringLiteral("北京"), QStringLiteral("12"),
                                   QStringLiteral("16"), QStringLiteral("2")}};
        // An empty shared string must not shift the strings after it: 上海 and its prices still read
        // in place.
        QTest::newRow("xls with an empty shared string")
            << "empty-text.xls" << QStringList{QStringLiteral("价目表")} << kPriceHeaders
            << QList<QStringList>{{QStringLiteral("上海"), QStringLiteral("6"), QStringLiteral("2"),
                                   QStringLiteral("1")}};
        // The same workbook saved in three formats must give one identical grid.
        for (const char* file : {"tricky.xls", "tricky.xlsx", "tricky.ods"})
            QTest::newRow(file) << file << QStringList{QStringLiteral("价目表")} << trickyHeaders()
                                << trickyRows();
        // Its dimensions record claims the whole sheet; storage follows the cells.
        QTest::newRow("xls declaring 65536 x 256")
            << "huge-dimensions.xls" << QStringList{QStringLiteral("价目表")} << trickyHeaders()
            << trickyRows();
        // Excel's escapes of characters XML cannot hold, and an escaped literal.
        QTest::newRow("xlsx escapes")
            << "escapes.xlsx" << QStringList{QStringLiteral("价目表")}
            << (kPriceHeaders + QStringList{QStringLiteral("备注")})
            << QList<QStringList>{
                   {QStringLiteral("南京"), QStringLiteral("8"), QStringLiteral("4"),
                    QStringLiteral("1"), QStringLiteral("次日达\r\n偏远除外")},
                   {QStringLiteral("北京"), QStringLiteral("12"), QStringLiteral("6.5"),
                    QStringLiteral("2"), QStringLiteral("限\x01重")},
                   {QStringLiteral("吉林长春"), QStringLiteral("15"), QStringLiteral("8.25"),
                    QStringLiteral("3"), QStringLiteral("_x0041_")}};
    }
    // Workbooks of other writers, each holding one value that was read wrong.
    void readsWhatOtherWritersMeant_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("sheetNames");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QList<QStringList>>("rows");

        const QStringList remarks = kPriceHeaders + QStringList{QStringLiteral("备注")};
        const QStringList dated = kPriceHeaders + QStringList{QStringLiteral("生效日期")};
        const QStringList oneSheet{QStringLiteral("价目表")};
        // Excel 2013 and later add an x15:workbookPr of their own after the
        // workbook's: the 1904 date system must stay.
        QTest::newRow("xlsx 1904 dates beside x15:workbookPr")
            << "dates-1904.xlsx" << oneSheet << remarks
            << nanjingWith(QStringLiteral("2028-03-06"));
        // A serial with a fractional part gets a time of day after the date, as the third row's
        // 12:00:00 shows.
        QTest::newRow("xlsx serials before 1900-03-01")
            << "early-dates.xlsx" << oneSheet << remarks
            << threeRowsWith({QStringLiteral("1900-01-01"), QStringLiteral("1900-02-28"),
                              QStringLiteral("1900-01-01 12:00:00")});
        // Elapsed times keep hours past 24, as 255:10:10 shows, rather than wrapping to a time of
        // day.
        QTest::newRow("xlsx elapsed times")
            << "elapsed-times.xlsx" << oneSheet << remarks
            << threeRowsWith({QStringLiteral("255:10:10"), QStringLiteral("04:48:00"),
                              QStringLiteral("90:30")});
        // LibreOffice's results shown cut to the unit of the format: [HH], [h]:mm, [mm]:ss.
        const QStringList cut{QStringLiteral("2962"), QStringLiteral("-47:59"),
                              QStringLiteral("-90:31")};
        // The xlsx and xls copies must give the same cut values.
        QTest::newRow("xlsx elapsed times cut")
            << "elapsed-cut.xlsx" << oneSheet << remarks << threeRowsWith(cut);
        QTest::newRow("xls elapsed times cut")
            << "elapsed-cut.xls" << oneSheet << remarks << threeRowsWith(cut);
        // In ods, negative elapsed times keep their minus sign, and a carried full day shows as
        // 24:00:00.
        QTest::newRow("ods negative and carried elapsed times")
            << "elapsed-cut.ods" << oneSheet << remarks
            << threeRowsWith({QStringLiteral("-2962:48:00"), QStringLiteral("-00:00:02"),
                              QStringLiteral("24:00:00")});
        // Only the second row's first price differs from the dated rows: an error result in an ods
        // file written by Excel reads as #NAME?.
        QList<QStringList> nameError = datedPriceRows();
        nameError[1][1] = QStringLiteral("#NAME?");
        QTest::newRow("ods by Excel with an error result")
            << "excel-errors.ods" << QStringList{QStringLiteral("价目表"), QStringLiteral("其他")}
            << dated << nameError;
        // An escape naming half a surrogate pair reads as U+FFFD between the two characters around
        // it.
        QTest::newRow("xlsx escaped lone surrogate")
            << "lone-surrogate.xlsx" << oneSheet << remarks
            << nanjingWith(QStringLiteral("限") + QChar(QChar::ReplacementCharacter) +
                           QStringLiteral("重"));
        // A BIFF8 stream under the name Book must give the same sheets and rows as prices.xls.
        QTest::newRow("xls BIFF8 in a stream named Book")
            << "biff8-book-stream.xls"
            << QStringList{QStringLiteral("价目表"), QStringLiteral("表头"), QStringLiteral("日期")}
            << kPriceHeaders << priceRows();
    }
    // Both data tables run the same comparison.
    void readsWhatOtherWritersMeant() { compareWithTheRow(); }

    void readsEveryKind() { compareWithTheRow(); }

    // A blank header cell is named F plus its one-based column number, here F2, and a sheet
    // holding only headers has no rows.
    void headerOnlySheetNamesEmptyHeaders() {
        const SheetData sheet =
            readSheet(fixture(QStringLiteral("prices.xls")), QStringLiteral("表头"));
        QCOMPARE(sheet.headers, (QStringList{QStringLiteral("地区"), QStringLiteral("F2"),
                                             QStringLiteral("备注")}));
        QVERIFY(sheet.rows.isEmpty());
    }

    // A date cell reads as year-month-day text.
    void datesAreYearMonthDay() {
        const SheetData sheet =
            readSheet(fixture(QStringLiteral("prices.xls")), QStringLiteral("日期"));
        QCOMPARE(sheet.rows,
                 (QList<QStringList>{{QStringLiteral("上海"), QStringLiteral("2024-03-05")}}));
    }

    void unreadableFilesNameFileAndReason_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        const QString damaged = QStringLiteral("文件已损坏");
        const QString encrypted = QStringLiteral("文件有密码保护");
        // The same reason covers a cell address past the sheet's range, repeat counts that would
        // pass it, and row numbers at or below zero.
        const QString outside = QStringLiteral("超出了表格的范围");
        QTest::newRow("truncated xlsx") << "corrupt.xlsx" << damaged;
        QTest::newRow("truncated xls") << "truncated.xls" << damaged;
        QTest::newRow("no workbook relationships") << "no-workbook-rels.xlsx" << damaged;
        QTest::newRow("no shared strings") << "no-shared-strings.xlsx" << damaged;
        QTest::newRow("shared string past the end") << "bad-string-index.xlsx" << damaged;
        QTest::newRow("encrypted xls") << "encrypted.xls" << encrypted;
        QTest::newRow("encrypted xlsx") << "encrypted.xlsx" << encrypted;
        QTest::newRow("encrypted ods") << "encrypted.ods" << encrypted;
        QTest::newRow("cell ZZZZZZ2") << "far-cell.xlsx" << outside;
        // A row or a cell repeated far past the sheet's range is refused with the same reason as a
        // far cell.
        QTest::newRow("row repeated 10^9 times") << "huge-repeat.ods" << outside;
        QTest::newRow("cell repeated 10^6 times") << "huge-repeat-columns.ods" << outside;
        const QString old = QStringLiteral("这是 Excel 95 或更早的格式");
        QTest::newRow("bare Excel 4.0 worksheet") << "excel4.xls" << old;
        QTest::newRow("compound file with a stream past its end")
            << "bad-stream-start.xls" << damaged;
        // Row numbers are checked before anything is subtracted from them.
        QTest::newRow("row -2^63") << "row-overflow.xlsx" << outside;
        QTest::newRow("row -1") << "row-negative.xlsx" << outside;
        QTest::newRow("row 0") << "row-zero.xlsx" << outside;
        QTest::newRow("no sheet") << "no-sheets.xlsx" << QStringLiteral("工作簿中没有工作表");
        // Counted blanks that would make one cell longer than 32767 characters are refused.
        QTest::newRow("900,000 counted blanks per cell")
            << "counted-blanks.ods" << QStringLiteral("有单元格的文字超过了 32767 个字符");
        QTest::newRow("not a workbook")
            << "not-a-workbook.xls" << QStringLiteral("不是可以读取的 excel 文档");
        QTest::newRow("gone") << "missing.xls" << QStringLiteral("文件不存在");
    }
    void unreadableFilesNameFileAndReason() {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        // Listing the sheets reads no cells; reading them refuses the file.
        const QString sheet = QStringLiteral("价目表");
        // Each reader runs in turn. If one returns instead of throwing, QFAIL ends the test.
        for (const auto& read : {std::function<void()>([&] { readSheet(fixture(file), sheet); }),
                                 std::function<void()>([&] { readWorkbook(fixture(file)); })}) {
            try {
                read();
                QFAIL("no error");
            } catch (const StorageError& error) {
                // The message must start with the fixed prefix naming the file and then contain
                // the reason. On failure, the whole message is printed.
                QVERIFY2(error.message().startsWith(QStringLiteral("无法读取文件“%1”：").arg(file)),
                         qPrintable(error.message()));
                QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
            }
        }
    }

    // A stray cell far to the right makes a sheet wider than any template: it is
    // named with that cause, and listing the sheets still works.
    void sheetWiderThanATemplateIsRefused_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("one stray cell in XFD") << "wide.xlsx";
        QTest::newRow("2,000 rows with a cell in XFD") << "xfd-rows.xlsx";
    }
    void sheetWiderThanATemplateIsRefused() {
        QFETCH(QString, file);
        // readWorkbook does not throw for the wide sheet; it returns the sheet with its refusal
        // set, naming the sheet and both column counts.
        const SheetData sheet = readWorkbook(fixture(file)).first();
        QCOMPARE(sheet.refusal,
                 QStringLiteral("无法读取文件“%1”：工作表“%2”有 16384 列，模板最多只能有 2000 "
                                "列；请删去多余的列后再试")
                     .arg(file, sheet.name));
        // readSheet on the same sheet throws instead.
        QVERIFY_THROWS_EXCEPTION(StorageError, readSheet(fixture(file), sheet.name));
        ReportList list;
        list.appendColumn(QStringLiteral("ID"), 40);
        // showSheet refuses the sheet too and leaves the list as it was, with only its one ID
        // column.
        QVERIFY_THROWS_EXCEPTION(StorageError, showSheet(list, sheet, 50));
        QCOMPARE(list.columnCount(), 1);
    }

    // The format comes from the first bytes: a workbook under another name is read.
    void formatComesFromTheContent() {
        QTemporaryDir dir;
        const QString renamed = dir.filePath(QStringLiteral("价目表.csv"));
        // The copy keeps the ods bytes under a .csv name, so only its content can tell the reader
        // the format.
        QVERIFY(QFile::copy(fixture(QStringLiteral("tricky.ods")), renamed));
        QCOMPARE(readSheet(renamed, QStringLiteral("价目表")).rows, trickyRows());
    }

    void unknownSheetIsAnError() {
        // Asking for a sheet name the workbook does not have throws StorageError.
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

        // The fourth field is given as {}, so this sheet carries no refusal.
        showSheet(list, {QStringLiteral("价目表"), kPriceHeaders, priceRows(), {}}, width);
        // The old 省区 column and its row are gone. showSheet puts an ID column first, 40 wide, and
        // gives every header the width passed in.
        QCOMPARE(list.columnTitles(), QStringList{QStringLiteral("ID")} + kPriceHeaders);
        QCOMPARE(list.columnWidth(0), 40);
        for (int column = 1; column < list.columnCount(); ++column)
            QCOMPARE(list.columnWidth(column), width);
        QCOMPARE(list.rowCount(), 3);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(list.rowCells(row), QStringList{QString::number(row + 1)} + priceRows()[row]);
    }

    void dialogOffersWorkbooksFirst() {
        // The filter holds exactly two entries split by ";;": the workbook patterns first, then
        // all files as (*).
        const QStringList filters = workbookFileFilter().split(QStringLiteral(";;"));
        QCOMPARE(filters.size(), 2);
        for (const char* pattern : {"*.xls", "*.xlsx", "*.ods", "*.csv"})
            QVERIFY(filters.first().contains(QLatin1String(pattern)));
        QVERIFY(filters.last().contains(QLatin1String("(*)")));
    }
};

QTEST_GUILESS_MAIN(WorkbookReaderTest)
#include "tst_workbookreader.moc"
