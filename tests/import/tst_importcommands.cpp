/*
 * Tests the command-line tool's sheets, region and import commands by running it as a separate
 * process through runKuaidi. Each check reads the exit code and the printed out and err text of
 * the returned CommandResult. Import tests give each case a fresh TestDatabase and then read back
 * its tables, columns and rows. The failure cases also compare a SHA-256 hash of the database file
 * taken before and after the run, which proves a refused import left every byte in place. The
 * large-input cases build their workbooks in memory and write them to a temporary folder before
 * importing.
 */
#include "Packages.h"
#include "TestDatabase.h"

#include "core/TemplateLayout.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/resource.h>

#include "TestHelpers.h"

namespace {

// Hashes the whole file so that any change to the database file, even one that leaves the tables
// looking the same, alters the result.
QByteArray fileHash(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives an empty array instead of a hash.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// kuaidi import of a fixture into the database under a name, with further options.
CommandResult importAs(const TestDatabase& db, const QString& file, const QString& name,
                       const QStringList& options = {}) {
    // The options are appended after the fixed arguments, so a case can add flags such as a fee
    // option and its value.
    return runKuaidi(QStringList{QStringLiteral("--db"), db.path(), QStringLiteral("import"),
                                 fixture(file), QStringLiteral("--name"), name} +
                     options);
}

// Row count shared by the CSV and ODS builders and by the expected row counts in the refusal
// messages.
constexpr int kMillion = 1'000'000;

// A price list of a million rows as comma-separated text.
QByteArray millionRowCsv() {
    // The header names a region column and two price columns, so the text passes as a price list
    // and reaches the row-count check.
    QByteArray csv = "地区,首重价格,续重价格,到达时间\n";
    // Each row is 12 UTF-8 bytes of region, at most six digits and 8 bytes of ",10,5,2\n". The
    // largest row, 999999, is 26 bytes, so 30 bytes a row leaves room and the buffer never has to
    // regrow.
    csv.reserve(30 * kMillion);
    for (int row = 0; row < kMillion; ++row)
        csv += "江苏南京" + QByteArray::number(row) + ",10,5,2\n";
    return csv;
}

// The .ods price list of the fixtures with one row repeated a million times after
// its rows, in place of the empty rows that fill its sheet: a few kilobytes.
QByteArray millionRowOds() {
    // Unpacks the fixture's zip package and changes only its content.xml part. All other parts are
    // zipped again unchanged.
    QList<PackagePart> parts = packageParts(fileBytes(fixture(QStringLiteral("prices.ods"))));
    for (PackagePart& part : parts) {
        if (part.first != QLatin1String("content.xml"))
            continue;
        // Finds the first row element that uses number-rows-repeated, which the comment above
        // calls the empty filler rows.
        const qsizetype empty = part.second.indexOf("number-rows-repeated");
        // Searches backwards from that attribute to the start of the row element that holds it.
        // The new row is inserted there, so it comes after the real data rows and before the
        // filler.
        const qsizetype end = part.second.lastIndexOf("<table:table-row", empty);
        // The inserted row is repeated a million times by the attribute alone, so the package
        // stays small while the sheet holds kMillion + 3 rows.
        part.second.insert(end,
                           "<table:table-row table:number-rows-repeated=\"1000000\">"
                           "<table:table-cell office:value-type=\"string\"><text:p>江苏南京"
                           "</text:p></table:table-cell><table:table-cell "
                           "office:value-type=\"float\" office:value=\"10\"><text:p>10</text:p>"
                           "</table:table-cell></table:table-row>");
    }
    return zipPackage(parts);
}

// kuaidi import in a process whose address space is capped, as on a machine
// short of memory.
CommandResult importWithinAddressSpace(const QStringList& arguments, rlim_t bytes) {
    // The lambda is handed to runKuaidi along with the arguments, for the run whose address space
    // is capped.
    return runKuaidi(arguments, [bytes] {
        // Soft and hard limits are both set to bytes, so the limited process cannot raise its soft
        // limit again.
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_AS, &limit);
    });
}

} // namespace

class ImportCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // The prices.xls fixture has three sheets, and each name is printed on its own line in
    // workbook order.
    void sheetsListsTheSheetNames() {
        const CommandResult result =
            runKuaidi({QStringLiteral("sheets"), fixture(QStringLiteral("prices.xls"))});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QStringLiteral("价目表\n表头\n日期\n"));
    }

    // A file of no bytes holds no sheet, not even one named after the file.
    void sheetsRefusesAnEmptyFile() {
        const CommandResult result =
            runKuaidi({QStringLiteral("sheets"), fixture(QStringLiteral("empty.xls"))});
        QVERIFY(result.exitedNormally);
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.out, QString());
        QCOMPARE(result.err, QStringLiteral("kuaidi: 无法读取文件“empty.xls”：文件是空的\n"));
    }

    // Each row gives one region text, the expected exit code and the expected output. A match
    // prints the province, a tab and a code. A text with no match exits 1 with nothing on standard
    // out.
    void regionPrintsProvinceAndCode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::newRow("match") << "江苏南京" << 0 << "江苏\tJ_City_320100\n";
        QTest::newRow("none") << "火星" << 1 << "";
    }
    void regionPrintsProvinceAndCode() {
        QFETCH(QString, text);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        const CommandResult result = runKuaidi({QStringLiteral("region"), text});
        QCOMPARE(result.exitCode, exitCode);
        QCOMPARE(result.out, out);
    }

    // The options are given in two spellings, a separate value after the flag and --other-fee=3 in
    // one word, and both must be accepted.
    void importRunsTheFiveSteps() {
        TestDatabase db;
        const CommandResult result = runKuaidi(
            {QStringLiteral("--db"), db.path(), QStringLiteral("import"),
             fixture(QStringLiteral("prices.xls")), QStringLiteral("--name"),
             QStringLiteral("中通快递"), QStringLiteral("--contact"), QStringLiteral("400"),
             QStringLiteral("--fee-20-30"), QStringLiteral("1"), QStringLiteral("--fee-30-50"),
             QStringLiteral("2"), QStringLiteral("--other-fee=3")});
        QCOMPARE(result.exitCode, 0);
        // A plain price list must give exactly the template layout's columns and no extra ones.
        QCOMPARE(db.columns(QStringLiteral("中通快递")), layout::columnNames());
        const QList<QStringList> rows = db.rows(QStringLiteral("中通快递"));
        QCOMPARE(rows.size(), 3);
        // Traced from the options: the three fees 1, 2 and 3 fill the three columns after the two
        // prices, and --contact 400 follows them. Ahead of these come the running ID 1, the
        // region, the province and an empty column.
        QCOMPARE(
            rows[0].mid(0, 10),
            (QStringList{QStringLiteral("1"), QStringLiteral("南京"), QStringLiteral("江苏"),
                         QString(), QStringLiteral("8"), QStringLiteral("4"), QStringLiteral("1"),
                         QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("400")}));
        QCOMPARE(rows[0].at(layout::kArrival), QStringLiteral("1"));
    }

    // Formula prices are saved as the results the spreadsheet computed, in every format.
    void importSavesFormulaResults_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("xls") << "tricky.xls";
        QTest::newRow("xlsx") << "tricky.xlsx";
        QTest::newRow("ods") << "tricky.ods";
    }
    void importSavesFormulaResults() {
        QFETCH(QString, file);
        TestDatabase db;
        const CommandResult result = importAs(db, file, QStringLiteral("韵达快递"));
        QVERIFY(result.exitedNormally);
        QCOMPARE(result.exitCode, 0);
        const QList<QStringList> rows = db.rows(QStringLiteral("韵达快递"));
        // All six rows of each format are kept. The first two rows' extra-weight prices are the
        // results the spreadsheet computed, not the formula text.
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows[0].at(layout::kExtraWeight), QStringLiteral("6"));
        QCOMPARE(rows[1].at(layout::kExtraWeight), QStringLiteral("1.7"));
        // A text arrival time such as 1天 is saved as written, unit included.
        QCOMPARE(rows[0].at(layout::kArrival), QStringLiteral("1天"));
    }

    // The sheet named is saved: a sheet's own ID column keeps its values under 原ID
    // (原ID2 when the sheet has a 原ID too) after the template's columns, and the ID
    // column holds the running numbers.
    void importTakesTheNamedSheet_data() {
        // extraColumns are the columns expected after the template's own columns. firstRow is the
        // first five template cells followed by those extra cells.
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("extraColumns");
        QTest::addColumn<QStringList>("firstRow");
        QTest::newRow("ID first") << "价目表" << QStringList{QStringLiteral("原ID")}
                                  << QStringList{QStringLiteral("1"),    QStringLiteral("南京"),
                                                 QStringLiteral("江苏"), QString(),
                                                 QStringLiteral("8"),    QStringLiteral("A01")};
        QTest::newRow("id and 原ID")
            << "两列编号" << QStringList{QStringLiteral("原ID"), QStringLiteral("原ID2")}
            << QStringList{QStringLiteral("1"), QStringLiteral("上海"), QStringLiteral("上海"),
                           QString(),           QStringLiteral("9"),    QStringLiteral("旧7"),
                           QStringLiteral("7")};
    }
    void importTakesTheNamedSheet() {
        QFETCH(QString, sheet);
        QFETCH(QStringList, extraColumns);
        QFETCH(QStringList, firstRow);
        TestDatabase db;
        const CommandResult result =
            runKuaidi({QStringLiteral("--db"), db.path(), QStringLiteral("import"),
                       fixture(QStringLiteral("id-column.xlsx")), QStringLiteral("--name"),
                       QStringLiteral("编号表"), QStringLiteral("--sheet"), sheet});
        QVERIFY(result.exitedNormally);
        // The named sheet must import without any warning on err.
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(db.columns(QStringLiteral("编号表")), layout::columnNames() + extraColumns);
        const QStringList row = db.rows(QStringLiteral("编号表")).first();
        // The running ID is checked in the first five cells. The sheet's own ID values are checked
        // only in the columns past kColumnCount.
        QCOMPARE(row.mid(0, 5) + row.mid(layout::kColumnCount), firstRow);
    }

    // A CSV price list that a seller saved under a .xls name is still a price list.
    void importTakesACsvPriceListUnderAnXlsName() {
        TestDatabase db;
        const CommandResult result =
            runKuaidi({QStringLiteral("--db"), db.path(), QStringLiteral("import"),
                       fixture(QStringLiteral("prices-text.xls")), QStringLiteral("--name"),
                       QStringLiteral("圆通")});
        QCOMPARE(result.exitCode, 0);
        // The file is read by what it contains, not by its extension, so all three text rows
        // arrive. The last row's region is kept whole and its province is split off.
        QCOMPARE(db.rows(QStringLiteral("圆通")).size(), 3);
        QCOMPARE(db.rows(QStringLiteral("圆通")).last().mid(0, 5),
                 (QStringList{QStringLiteral("3"), QStringLiteral("吉林长春"),
                              QStringLiteral("吉林"), QString(), QStringLiteral("15")}));
    }

    // A message that ends with its line end is the whole of what is printed; the
    // others are followed by the reader's detail.
    void failedImportLeavesTheDatabaseAlone_data() {
        // The sheet column is empty for cases that import the first sheet, and names the sheet to
        // pass with --sheet otherwise.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("sheet");
        QTest::newRow("corrupt") << "corrupt.xlsx"
                                 << "圆通"
                                 << "无法读取文件“corrupt.xlsx”：文件已损坏" << QString();
        // Once handed to an office suite, it was saved as rows of binary bytes.
        QTest::newRow("truncated xls") << "truncated.xls"
                                       << "圆通"
                                       << "无法读取文件“truncated.xls”：文件已损坏" << QString();
        QTest::newRow("password") << "encrypted.xlsx"
                                  << "圆通"
                                  << "无法读取文件“encrypted.xlsx”：文件有密码保护" << QString();
        // The database is given a template of this name before each run, so importing under the
        // same name must fail.
        QTest::newRow("name taken") << "prices.xls"
                                    << "申通快递"
                                    << "保存失败，请查看快递模板是否重名！" << QString();
        // A name made only of a blank gets the same message as a taken name.
        QTest::newRow("blank name") << "prices.xls"
                                    << " "
                                    << "保存失败，请查看快递模板是否重名！" << QString();
        // Sheets the template layout cannot take name their cause, not the name.
        QTest::newRow("stray cell in XFD")
            << "wide.xlsx"
            << "圆通"
            << "无法读取文件“wide.xlsx”：工作表“价目表”有 16384 列，模板最多只能有 2000 列"
            << QString();
        QTest::newRow("NUL in a header")
            << "nul-header.xlsx"
            << "圆通"
            << "保存失败：列标题“生效␀日期”含有无法保存的字符，请修改 excel 文档的表头"
            << QString();
        QTest::newRow("two tiers of one weight")
            << "tiers.xlsx"
            << "圆通"
            << "无法排列重量段：“1KG”和“1公斤”都是 1KG 以内的价格，请修改 excel 文档的表头"
            << QStringLiteral("同重量");
        QTest::newRow("two headers 地区") << "duplicate-headers.xlsx"
                                          << "圆通"
                                          << "保存失败：有两列的标题都是“地区”，请修改 excel "
                                             "文档的表头"
                                          << QString();
        // Shared text for the missing-price messages below, which each put it into the %1 place.
        const QString missingPrices =
            QStringLiteral("价格列（“首重价格”、“续重价格”或“0.5KG内价格”这样的重量段价格）");
        QTest::newRow("empty file") << "empty.xls"
                                    << "圆通"
                                    << "无法读取文件“empty.xls”：文件是空的\n"
                                    << QString();
        // Three rows, one per extension, each with a text file whose name carries that extension.
        // The message is built from the file name and the same extension.
        for (const char* kind : {"xls", "xlsx", "ods"}) {
            const QString file = QStringLiteral("note.") + QLatin1String(kind);
            QTest::addRow("text under a .%s name", kind)
                << file << "圆通"
                << QStringLiteral("无法读取文件“%1”：文件内容是文本，不是 .%2 工作簿\n")
                       .arg(file, QLatin1String(kind))
                << QString();
        }
        // Sheets that are no price list, named or first.
        QTest::newRow("no price column")
            << "prices.xls"
            << "圆通"
            << QStringLiteral("保存失败：没有%1，请修改 excel 文档的表头\n").arg(missingPrices)
            << "日期";
        QTest::newRow("header only, no price column")
            << "prices.xls"
            << "圆通"
            << QStringLiteral("保存失败：没有%1，请修改 excel 文档的表头\n").arg(missingPrices)
            << "表头";
        QTest::newRow("no region and no price column")
            << "prices.xlsx"
            << "圆通"
            << QStringLiteral("保存失败：没有“地区”列和%1，请修改 excel 文档的表头\n")
                   .arg(missingPrices)
            << "其他";
        QTest::newRow("csv order sheet")
            << "no-weight.csv"
            << "圆通"
            << QStringLiteral("保存失败：没有“地区”列和%1，请修改 excel 文档的表头\n")
                   .arg(missingPrices)
            << QString();
    }
    void failedImportLeavesTheDatabaseAlone() {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, sheet);
        TestDatabase db;
        // The existing template gives the name-taken case something to collide with. It also means
        // the before and after hashes cover a database that holds data.
        db.createTemplate(QStringLiteral("申通快递"));
        const QByteArray before = fileHash(db.path());
        QStringList arguments{QStringLiteral("--db"),   db.path(),
                              QStringLiteral("import"), fixture(file),
                              QStringLiteral("--name"), name};
        // --sheet is added only for cases that name a sheet.
        if (!sheet.isEmpty())
            arguments << QStringLiteral("--sheet") << sheet;
        const CommandResult result = runKuaidi(arguments);
        QVERIFY(result.exitedNormally);
        QCOMPARE(result.exitCode, 1);
        // Only the start of err is checked, so the reader's detail after the message may vary. The
        // err text is printed if the check fails.
        QVERIFY2(result.err.startsWith(QStringLiteral("kuaidi: ") + message),
                 qPrintable(result.err));
        // The database file must be byte-for-byte the same after the failed import.
        QCOMPARE(fileHash(db.path()), before);
    }

    // The three fee options take what the maintenance page's fee boxes take: a number
    // (full-width, with 元) saved as read, or nothing; anything else is refused with
    // the maintenance page's message, and no template is saved.
    void importFeeOptionsTakeOnlyNumbers_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("message");
        // %1 takes the column name of the fee and %2 the text exactly as typed.
        const QString notANumber =
            QStringLiteral("%1 请填数字（例如 8 或 8元），或者留空；“%2”不是数字\n");
        QTest::newRow("letters") << "--fee-20-30"
                                 << "abc" << layout::kFee20To30 << QString()
                                 << notANumber.arg(layout::kFee20To30Column, QStringLiteral("abc"));
        QTest::newRow("decimal comma")
            << "--fee-30-50"
            << "1,5" << layout::kFee30To50 << QString()
            << notANumber.arg(layout::kFee30To50Column, QStringLiteral("1,5"));
        QTest::newRow("Chinese numeral")
            << "--other-fee"
            << "五" << layout::kOtherFee << QString()
            << notANumber.arg(layout::kOtherFeeColumn, QStringLiteral("五"));
        // Accepted cases have an empty message. Full-width digits with 元 are stored as the plain
        // number 1.5.
        QTest::newRow("full-width with 元")
            << "--fee-20-30"
            << "１.５元" << layout::kFee20To30 << "1.5" << QString();
        QTest::newRow("blanks around") << "--other-fee"
                                       << " 2 " << layout::kOtherFee << "2" << QString();
        // An empty value is accepted and saved as an empty cell.
        QTest::newRow("empty") << "--fee-30-50"
                               << "" << layout::kFee30To50 << "" << QString();
    }
    void importFeeOptionsTakeOnlyNumbers() {
        QFETCH(QString, option);
        QFETCH(QString, typed);
        QFETCH(int, column);
        QFETCH(QString, saved);
        QFETCH(QString, message);
        TestDatabase db;
        const CommandResult result =
            importAs(db, QStringLiteral("prices.xls"), QStringLiteral("圆通"), {option, typed});
        QVERIFY(result.exitedNormally);
        // A refused value must end the command before anything is saved. err must match exactly,
        // out must not contain the success text, and the database must hold no table.
        if (!message.isEmpty()) {
            QCOMPARE(result.exitCode, 1);
            QCOMPARE(result.err, QStringLiteral("kuaidi: ") + message);
            QVERIFY(!result.out.contains(QStringLiteral("保存成功！")));
            QCOMPARE(db.tables(), QStringList());
            return;
        }
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QStringLiteral("保存成功！\n"));
        // Accepted values must be written to the same fee column in every row, not only in the
        // first.
        for (const QStringList& row : db.rows(QStringLiteral("圆通")))
            QCOMPARE(row.at(column), saved);
    }

    // A price list by weight tiers keeps the template's 41 columns, the further-KG
    // price as 续重价格, and gets one column per tier after them, in every format.
    void importTakesWeightTiers_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsx") << "tiers.xlsx";
        QTest::newRow("xls") << "tiers.xls";
        QTest::newRow("csv") << "tiers.csv";
    }
    void importTakesWeightTiers() {
        QFETCH(QString, file);
        TestDatabase db;
        const CommandResult result = importAs(db, file, QStringLiteral("韵达快递"));
        QVERIFY(result.exitedNormally);
        QCOMPARE(result.exitCode, 0);
        // Output names each source column and the template column it was read into. The further-KG
        // column goes to the template's further-weight price, and the tiers go to their own tier
        // columns, with the success line after them.
        QCOMPARE(result.out, QStringLiteral("按重量段读取：续重（元/KG） → 续重价格，0.5KG → "
                                            "0.5KG内价格，1KG → 1KG内价格，2KG → 2KG内价格，3KG → "
                                            "3KG内价格\n保存成功！\n"));
        // The tier columns follow the template's columns in rising weight.
        QCOMPARE(db.columns(QStringLiteral("韵达快递")),
                 layout::columnNames() +
                     QStringList({QStringLiteral("0.5KG内价格"), QStringLiteral("1KG内价格"),
                                  QStringLiteral("2KG内价格"), QStringLiteral("3KG内价格")}));
        const QList<QStringList> rows = db.rows(QStringLiteral("韵达快递"));
        QCOMPARE(rows.size(), 2);
        // The second row has no first-weight price. Its index-4 cell is empty and its
        // further-weight price is 8.
        QCOMPARE(rows[1].mid(0, 6),
                 (QStringList{QStringLiteral("2"), QStringLiteral("新疆"), QStringLiteral("新疆"),
                              QString(), QString(), QStringLiteral("8")}));
        QCOMPARE(rows[0].at(layout::kArrival), QStringLiteral("1"));
        // The first row's four tier prices, in the same order as the tier columns.
        QCOMPARE(rows[0].mid(layout::kColumnCount),
                 (QStringList{QStringLiteral("2.8"), QStringLiteral("3.2"), QStringLiteral("4.5"),
                              QStringLiteral("5.5")}));
    }

    // Tier titles written other ways, out of order, are put in rising weight; a
    // further column stays among the sheet's columns before the tiers.
    void importOrdersTierTitles() {
        TestDatabase db;
        const CommandResult result = runKuaidi(
            {QStringLiteral("--db"), db.path(), QStringLiteral("import"),
             fixture(QStringLiteral("tiers.xlsx")), QStringLiteral("--sheet"),
             QStringLiteral("写法"), QStringLiteral("--name"), QStringLiteral("韵达快递")});
        QCOMPARE(result.exitCode, 0);
        const QStringList columns = db.columns(QStringLiteral("韵达快递"));
        // From the arrival column onward, the sheet's extra 备注 column comes before the tiers, and
        // the tiers are sorted by weight whatever order or spelling the sheet used.
        QCOMPARE(columns.mid(layout::kArrival),
                 (QStringList{layout::kArrivalColumn, QStringLiteral("备注"),
                              QStringLiteral("0.5KG内价格"), QStringLiteral("1KG内价格"),
                              QStringLiteral("2KG内价格"), QStringLiteral("3KG内价格")}));
        const QStringList row = db.rows(QStringLiteral("韵达快递")).first();
        QCOMPARE(row.at(layout::kExtraWeight), QStringLiteral("3"));
        // The cells follow the same order as the columns, so each tier price moves with its column
        // when the columns are reordered.
        QCOMPARE(row.mid(layout::kArrival),
                 (QStringList{QStringLiteral("2"), QStringLiteral("不含偏远"), QStringLiteral("5"),
                              QStringLiteral("6"), QStringLiteral("7.5"), QStringLiteral("9")}));
    }

    // A price list of a million rows would take more memory than an import may: it
    // is refused, with its rows named, before the preview is made, also where a
    // process may hold no more than 1.5 GB, and nothing is written.
    void millionRowsAreRefusedWithinMemory_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("rows");
        // The CSV count leaves out the header line, so it is exactly kMillion.
        QTest::newRow("csv") << "million.csv" << millionRowCsv() << kMillion;
        // The fixture's own three data rows and the repeated one.
        QTest::newRow("ods") << "million.ods" << millionRowOds() << kMillion + 3;
    }
    void millionRowsAreRefusedWithinMemory() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(int, rows);
        QTemporaryDir dir;
        const QString path = dir.filePath(file);
        QFile workbook(path);
        QVERIFY(workbook.open(QIODevice::WriteOnly));
        // The whole content must be written, or the row count the command reports would not match.
        QCOMPARE(workbook.write(content), content.size());
        workbook.close();
        TestDatabase db;
        // An existing template makes the unchanged-hash check cover real data.
        db.createTemplate(QStringLiteral("申通快递"));
        const QByteArray before = fileHash(db.path());

        // 1536 MiB is the 1.5 GB cap named in the comment above.
        constexpr rlim_t kAddressSpace = 1536ULL * 1024 * 1024;
        QElapsedTimer timer;
        timer.start();
        const CommandResult result =
            importWithinAddressSpace({QStringLiteral("--db"), db.path(), QStringLiteral("import"),
                                      path, QStringLiteral("--name"), QStringLiteral("圆通")},
                                     kAddressSpace);
        // The time is only logged. No limit on it is checked.
        qInfo("refused in %lld ms", timer.elapsed());
        QVERIFY(result.exitedNormally);
        QCOMPARE(result.exitCode, 1);
        const QString expected =
            QStringLiteral("kuaidi: 无法读取文件“%1”：价目表有 %2 行，超过了 ").arg(file).arg(rows);
        QVERIFY2(result.err.startsWith(expected), qPrintable(result.err));
        QVERIFY2(result.err.endsWith(QStringLiteral(" 行\n")), qPrintable(result.err));
        QCOMPARE(fileHash(db.path()), before);
    }

    // Every tier weight an import takes is written as a plain decimal that reads back
    // as a tier; one under 0.01 KG is refused with its title.
    void tierWeightsAreKeptOrRefused_data() {
        QTest::addColumn<QString>("tierTitle");
        QTest::addColumn<QString>("err");
        QTest::addColumn<QString>("column");
        // An empty err marks a title that must be accepted. Such a row names the first column
        // expected after the template's columns.
        QTest::newRow("0.00001KG")
            << "0.00001KG"
            << "kuaidi: 无法排列重量段：“0.00001KG”的重量不到 0.01KG，请修改 excel 文档的表头\n"
            << QString();
        QTest::newRow("0.01KG") << "0.01KG" << QString() << "0.01KG内价格";
        QTest::newRow("0.0125公斤") << "0.0125公斤" << QString() << "0.0125KG内价格";
    }
    void tierWeightsAreKeptOrRefused() {
        QFETCH(QString, tierTitle);
        QFETCH(QString, err);
        QFETCH(QString, column);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tiers.csv"));
        QFile workbook(path);
        QVERIFY(workbook.open(QIODevice::WriteOnly));
        // The CSV has the tier under test, a 1KG tier and a further-weight column, and one row
        // priced 3 for the tier under test.
        workbook.write((QStringLiteral("地区,%1,1KG,续重\n南京,3,5,2\n").arg(tierTitle)).toUtf8());
        workbook.close();
        TestDatabase db;
        const CommandResult result =
            runKuaidi({QStringLiteral("--db"), db.path(), QStringLiteral("import"), path,
                       QStringLiteral("--name"), QStringLiteral("圆通")});
        QVERIFY(result.exitedNormally);
        QCOMPARE(result.err, err);
        // A refused title must exit 1 and an accepted one 0.
        QCOMPARE(result.exitCode, err.isEmpty() ? 0 : 1);
        // Refused titles stop here, since no template was saved to quote from.
        if (column.isEmpty())
            return;
        // Quoting 0.01 KG must reach the tier that was written, which shows the saved column title
        // reads back as a tier and gives price 3 in the tab-separated output.
        const CommandResult quote = runKuaidi(
            {QStringLiteral("--db"), db.path(), QStringLiteral("quote"), QStringLiteral("南京"),
             QStringLiteral("0.01"), QStringLiteral("--format"), QStringLiteral("tsv")});
        QVERIFY2(quote.out.contains(QStringLiteral("圆通\t南京\t3\t")), qPrintable(quote.out));
        // The first column past the template is the tier under test, with its weight written as a
        // plain decimal and 公斤 written as KG.
        QCOMPARE(db.columns(QStringLiteral("圆通")).value(layout::kColumnCount), column);
    }

    // Runs without --db and checks only that the command fails and that its error names the
    // missing --name option.
    void importNeedsAName() {
        const CommandResult result =
            runKuaidi({QStringLiteral("import"), fixture(QStringLiteral("prices.xls"))});
        QVERIFY(result.exitedNormally);
        QVERIFY(result.exitCode != 0);
        QVERIFY(result.err.contains(QStringLiteral("--name")));
    }
};

// The tests drive only external processes and never create widgets, so a GUI-less main is enough.
QTEST_GUILESS_MAIN(ImportCommandsTest)
#include "tst_importcommands.moc"
