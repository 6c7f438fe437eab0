/*
 * Tests the functions behind the editor's list. loadTemplateAtLevel fills a seven-column
 * ReportList with a stored template priced at one customer level, and matchRegionCodes fills the
 * code column from the region names. markChosenRow checks a single row and returns its code,
 * region and prices, and insertCodeColumn prepares a workbook sheet list for it. A level price is
 * the base price plus the level's increment, printed without trailing zeros, while the base level
 * keeps the stored texts. A template with weight tiers takes its lightest tier as first weight,
 * and a failed load throws StorageError.
 */
#include "TestDatabase.h"

#include "core/StorageError.h"
#include "core/TemplateLayout.h"
#include "core/TemplateStore.h"
#include "core/Texts.h"
#include "editor/EditorList.h"
#include "ui/ReportList.h"

#include <QTest>

namespace {

const QString kTemplate = QStringLiteral("汇通快递");

// A template row priced 8.50 and 3.00 whose level 一星客户 adds 0 and 二星客户 adds
// 1.5 and 0.25; 五星客户 holds texts that are no numbers.
QStringList pricedRow(const QString& id, const QString& region) {
    // templateRow gives the base row; the lines after it fill province, city level, the first two
    // increments of level 2 and those of level 5.
    QStringList row = templateRow(id, region, QStringLiteral("8.50"), QStringLiteral("3.00"));
    row[layout::kProvince] = QStringLiteral("江苏");
    row[layout::kCityLevel] = QStringLiteral("二级");
    row[layout::levelColumn(2, 0)] = QStringLiteral("1.5");
    row[layout::levelColumn(2, 1)] = QStringLiteral("0.25");
    // Level 5 holds layout::kEmptyCell and a null string, and both add nothing: 五星客户 prices come
    // out as 8.5 and 3.
    row[layout::levelColumn(5, 0)] = layout::kEmptyCell;
    row[layout::levelColumn(5, 1)] = QString();
    return row;
}

// Collects the widths in column order, to compare with the widths loadTemplateAtLevel sets.
QList<int> widths(const ReportList& list) {
    QList<int> result;
    for (int column = 0; column < list.columnCount(); ++column)
        result << list.columnWidth(column);
    return result;
}

// An editor list with the region texts given and the codes given.
void fillRegions(ReportList& list, const QStringList& regions, const QStringList& codes) {
    // The three columns ID, an untitled code column and 地区 stand in the same places as in a loaded
    // list, so editorlist::kCode and kRegion address them.
    list.clear();
    for (const char* title : {"ID", "", "地区"})
        list.appendColumn(QString::fromUtf8(title), 50);
    for (int i = 0; i < regions.size(); ++i)
        list.appendRow({QString::number(i + 1), codes.value(i), regions[i]});
}

} // namespace

class EditorListTest : public QObject {
    Q_OBJECT

private slots:
    void loadsTemplateAtLevel_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("firstWeight");
        QTest::addColumn<QString>("extraWeight");
        QTest::newRow("base level keeps the stored texts")
            << QStringLiteral("原参数价格") << QStringLiteral("8.50") << QStringLiteral("3.00");
        // Adding 0 still turns the texts into numbers: "8.50" becomes "8.5" and "3.00" becomes
        // "3".
        QTest::newRow("level adding 0 computes")
            << QStringLiteral("一星客户") << QStringLiteral("8.5") << QStringLiteral("3");
        // For 二星客户, 8.50 + 1.5 = 10 and 3.00 + 0.25 = 3.25.
        QTest::newRow("level adding amounts")
            << QStringLiteral("二星客户") << QStringLiteral("10") << QStringLiteral("3.25");
        QTest::newRow("increments that are no numbers")
            << QStringLiteral("五星客户") << QStringLiteral("8.5") << QStringLiteral("3");
        // Without a level name the price cells stay empty.
        QTest::newRow("no level") << QString() << QString() << QString();
    }
    void loadsTemplateAtLevel() {
        QFETCH(QString, level);
        QFETCH(QString, firstWeight);
        QFETCH(QString, extraWeight);
        TestDatabase db;
        db.createTemplate(kTemplate, {pricedRow(QStringLiteral("1"), QStringLiteral("江苏南京")),
                                      pricedRow(QStringLiteral("2"), QStringLiteral("苏州"))});
        ReportList list;
        loadTemplateAtLevel(TemplateStore(db.path()), kTemplate, level, list);
        QCOMPARE(list.rowCount(), 2);
        // The cells are ID, an empty code, region, province, city level, first weight and extra
        // weight.
        QCOMPARE(list.rowCells(0), (QStringList{QStringLiteral("1"), QString(),
                                                QStringLiteral("江苏南京"), QStringLiteral("江苏"),
                                                QStringLiteral("二级"), firstWeight, extraWeight}));
        QCOMPARE(list.cell(1, editorlist::kRegion), QStringLiteral("苏州"));
    }

    // A template priced by weight tiers fills 首重价格 from its first tier, whatever
    // order its tier columns stand in, and names its tiers.
    void loadsFirstTierAsFirstWeight_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("firstWeight");
        QTest::newRow("base level") << QStringLiteral("原参数价格") << QStringLiteral("2.8");
        QTest::newRow("level adding 1.5") << QStringLiteral("二星客户") << QStringLiteral("4.3");
    }
    void loadsFirstTierAsFirstWeight() {
        QFETCH(QString, level);
        QFETCH(QString, firstWeight);
        TestDatabase db;
        // The tier columns are stored with the heavier tier first, to show that the order of
        // columns does not matter.
        const QStringList tiers{QStringLiteral("1KG内价格"), QStringLiteral("0.5KG内价格")};
        TemplateStore store(db.path());
        store.createTemplate(kTemplate, layout::columnNames() + tiers,
                             {pricedRow(QStringLiteral("1"), QStringLiteral("江苏南京")) +
                              QStringList{QStringLiteral("3.2"), QStringLiteral("2.8")}});
        ReportList list;
        // The tier titles come back in rising weight; the 0.5KG tier's 2.8 becomes the first
        // weight, and at 二星客户 2.8 + 1.5 = 4.3.
        QCOMPARE(loadTemplateAtLevel(store, kTemplate, level, list),
                 (QStringList{tiers[1], tiers[0]}));
        QCOMPARE(list.cell(0, editorlist::kFirstWeight), firstWeight);
        // The extra weight still comes from the template's own extra weight column: "3.00" at the
        // base level, and 3.00 + 0.25 at 二星客户.
        QCOMPARE(list.cell(0, editorlist::kExtraWeight), level == QStringLiteral("原参数价格")
                                                             ? QStringLiteral("3.00")
                                                             : QStringLiteral("3.25"));
        db.createTemplate(QStringLiteral("申通快递"),
                          {pricedRow(QStringLiteral("1"), QStringLiteral("南京"))});
        // A template without tier columns gives an empty list of tiers.
        QCOMPARE(loadTemplateAtLevel(store, QStringLiteral("申通快递"), level, list),
                 QStringList());
    }

    void loadGivesSevenColumns() {
        TestDatabase db;
        db.createTemplate(kTemplate);
        ReportList list;
        loadTemplateAtLevel(TemplateStore(db.path()), kTemplate, QStringLiteral("原参数价格"),
                            list);
        QCOMPARE(list.columnTitles(),
                 (QStringList{QStringLiteral("ID"), QString(), QStringLiteral("地区"),
                              QStringLiteral("省区"), QStringLiteral("市等级"),
                              QStringLiteral("首重价格"), QStringLiteral("续重价格")}));
        // The code column has width 0, so it is there but not seen.
        QCOMPARE(widths(list), (QList<int>{50, 0, 60, 80, 60, 100, 100}));
        QCOMPARE(list.rowCount(), 0);
    }

    // Names with quotes reach the database as names, never as statement text.
    void loadsTemplateWhoseNameHoldsQuotes() {
        TestDatabase db;
        const QString name = QStringLiteral("申通\"快递'; drop table x");
        db.createTemplate(name, {pricedRow(QStringLiteral("7"), QStringLiteral("南京"))});
        ReportList list;
        loadTemplateAtLevel(TemplateStore(db.path()), name, QStringLiteral("原参数价格"), list);
        QCOMPARE(list.cell(0, editorlist::kId), QStringLiteral("7"));
    }

    void failedLoadLeavesColumnsWithoutRows_data() {
        QTest::addColumn<bool>("databaseExists");
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing template") << true << QStringLiteral("韵达快递")
                                          << texts::kTemplateGone.arg(QStringLiteral("韵达快递"));
        QTest::newRow("missing database file") << false << kTemplate << texts::kConnectFailed;
    }
    void failedLoadLeavesColumnsWithoutRows() {
        QFETCH(bool, databaseExists);
        QFETCH(QString, templateName);
        QFETCH(QString, message);
        TestDatabase db;
        db.createTemplate(kTemplate, {pricedRow(QStringLiteral("1"), QStringLiteral("南京"))});
        // The second path names a file that does not exist in the test folder, so the store cannot
        // connect to it.
        const QString path = databaseExists ? db.path() : db.folder() + QStringLiteral("/none.mdb");
        ReportList list;
        // An old row is put in first to show that the failed load removes it.
        fillRegions(list, {QStringLiteral("old row")}, {});
        const TemplateStore store(path);
        const QString level = QStringLiteral("原参数价格");
        try {
            loadTemplateAtLevel(store, templateName, level, list);
            // Reaching this line means loadTemplateAtLevel returned instead of throwing.
            QFAIL("no failure");
        } catch (const StorageError& failure) {
            QCOMPARE(failure.message(), message);
        }
        // Even after the failure, the list has the seven editor columns and no rows.
        QCOMPARE(list.columnCount(), 7);
        QCOMPARE(list.rowCount(), 0);
    }

    void matchesRegionCodes_data() {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("codeBefore");
        QTest::addColumn<QString>("codeAfter");
        QTest::newRow("city after its province")
            << QStringLiteral("江苏南京") << QString() << QStringLiteral("J_City_320100");
        QTest::newRow("later row wins")
            << QStringLiteral("吉林长春") << QString() << QStringLiteral("J_City_220200");
        QTest::newRow("group code")
            << QStringLiteral("广东") << QString() << QStringLiteral("J_Group_3");
        QTest::newRow("match replaces an old code")
            << QStringLiteral("海外") << QStringLiteral("J_Group_3")
            << QStringLiteral("J_Province_990000");
        // A region with no match leaves the code as it was, whether empty or an old code.
        QTest::newRow("no region keeps empty code")
            << QStringLiteral("火星") << QString() << QString();
        QTest::newRow("no region keeps old code")
            << QStringLiteral("火星") << QStringLiteral("J_Group_3") << QStringLiteral("J_Group_3");
    }
    void matchesRegionCodes() {
        QFETCH(QString, region);
        QFETCH(QString, codeBefore);
        QFETCH(QString, codeAfter);
        ReportList list;
        fillRegions(list, {QStringLiteral("南京"), region}, {QString(), codeBefore});
        matchRegionCodes(list);
        QCOMPARE(list.cell(0, editorlist::kCode), QStringLiteral("J_City_320100"));
        QCOMPARE(list.cell(1, editorlist::kCode), codeAfter);
        // Matching writes only the code column and never changes the region text.
        QCOMPARE(list.cell(1, editorlist::kRegion), region);
    }

    void chosenRowIsTheOnlyOneMarked() {
        TestDatabase db;
        db.createTemplate(kTemplate, {pricedRow(QStringLiteral("1"), QStringLiteral("江苏南京")),
                                      pricedRow(QStringLiteral("2"), QStringLiteral("火星"))});
        ReportList list;
        // The list must be checkable for markChosenRow to check a row.
        list.setCheckable(true);
        loadTemplateAtLevel(TemplateStore(db.path()), kTemplate, QStringLiteral("二星客户"), list);
        matchRegionCodes(list);

        // The region is named as the region chooser names the code's box.
        ChosenRow chosen = markChosenRow(list, 0);
        QCOMPARE(chosen.code, QStringLiteral("J_City_320100"));
        QCOMPARE(chosen.region, QStringLiteral("南京"));
        // At 二星客户 the first weight is 8.50 + 1.5 = 10; the region is given as "南京" although the
        // cell reads "江苏南京".
        QCOMPARE(chosen.firstWeight, QStringLiteral("10"));
        QCOMPARE(chosen.extraWeight, QStringLiteral("3.25"));

        chosen = markChosenRow(list, 1);
        // 火星 matched no code, so the code stays empty, while the region and prices are still
        // returned.
        QVERIFY(chosen.code.isEmpty());
        QCOMPARE(chosen.region, QStringLiteral("火星"));
        QCOMPARE(chosen.firstWeight, QStringLiteral("10"));
        // Marking row 1 unchecks row 0, so only one row is ever checked.
        QVERIFY(!list.isChecked(0));
        QVERIFY(list.isChecked(1));
    }

    // A workbook sheet in the list after the code column went in: the prices of the
    // row 南京 | 8 | 4 | 1 | 备注 come from the columns its header names.
    void chosenSheetRowTakesNamedPriceColumns_data() {
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QString>("firstWeight");
        QTest::addColumn<QString>("extraWeight");
        QTest::newRow("the price list layout")
            << QStringList{QStringLiteral("地区"), QStringLiteral("首重价格"),
                           QStringLiteral("续重价格"), QStringLiteral("到达时间"),
                           QStringLiteral("备注")}
            << QStringLiteral("8") << QStringLiteral("4");
        // Headers match after trimming and in any order: " 续重价格" is the third sheet column,
        // holding "4", and "首重价格 " is the last one, holding "备注".
        QTest::newRow("named in another order, with blanks")
            << QStringList{QStringLiteral("地区"), QStringLiteral("到达时间"),
                           QStringLiteral(" 续重价格"), QStringLiteral("F4"),
                           QStringLiteral("首重价格 ")}
            << QStringLiteral("备注") << QStringLiteral("4");
        // When only one price column is named, neither header is used, and the prices come from
        // the fourth and fifth sheet columns, "1" and "备注".
        QTest::newRow("only one named: fourth and fifth columns")
            << QStringList{QStringLiteral("地区"), QStringLiteral("首重价格"),
                           QStringLiteral("续重"), QStringLiteral("到达时间"),
                           QStringLiteral("备注")}
            << QStringLiteral("1") << QStringLiteral("备注");
        QTest::newRow("none named: fourth and fifth columns")
            << QStringList{QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3"),
                           QStringLiteral("F4"), QStringLiteral("F5")}
            << QStringLiteral("1") << QStringLiteral("备注");
    }
    void chosenSheetRowTakesNamedPriceColumns() {
        QFETCH(QStringList, headers);
        QFETCH(QString, firstWeight);
        QFETCH(QString, extraWeight);
        ReportList list;
        list.appendColumn(QStringLiteral("ID"), 40);
        for (const QString& header : headers)
            list.appendColumn(header, 80);
        // The row has six cells: the ID, then one cell for each of the five header columns.
        list.appendRow({QStringLiteral("1"), QStringLiteral("南京"), QStringLiteral("8"),
                        QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("备注")});
        // The code column goes in before the row is marked, as it does for a sheet in the editor.
        insertCodeColumn(list);
        const ChosenRow chosen = markChosenRow(list, 0);
        QCOMPARE(chosen.firstWeight, firstWeight);
        QCOMPARE(chosen.extraWeight, extraWeight);
    }
};

QTEST_GUILESS_MAIN(EditorListTest)
#include "tst_editorlist.moc"
