/*
 * Tests weight-tier columns, read from sheet titles such as 0.5KG or 1KG以内, as a step after
 * showSheet and matchRegions. sheetTierWeight reads a weight from a title and isExtraWeightTitle
 * recognises extra-weight titles. arrangeTierColumns moves a list's tier and extra-weight columns
 * into place and returns a TierArrangement holding an optional refusal and the taken columns;
 * addPreviewColumns then completes the layout. In these tests tiers end up after the layout's
 * columns, titled by weight. A refused sheet, or one without tiers, is left unchanged.
 */
#include "core/TemplateLayout.h"
#include "core/Texts.h"
#include "import/NewTemplateTexts.h"
#include "import/PreviewColumns.h"
#include "import/TierColumns.h"
#include "import/WorkbookReader.h"
#include "ui/ReportList.h"

#include <QTest>

namespace {

// A preview list after steps 1 and 2 for a sheet with these titles and rows.
void fill(ReportList& list, const QStringList& headers, const QList<QStringList>& rows) {
    // Region matching runs here, so each test only has to call arrangeTierColumns and
    // addPreviewColumns.
    showSheet(list, {{}, headers, rows, {}}, kPreviewSheetColumnWidth);
    matchRegions(list);
}

// Four weight tiers, an extra-weight title with its unit in full-width brackets, and an arrival
// column.
const QStringList kTierHeaders{QStringLiteral("地区"),    QStringLiteral("0.5KG"),
                               QStringLiteral("1KG"),     QStringLiteral("2KG"),
                               QStringLiteral("3KG"),     QStringLiteral("续重（元/KG）"),
                               QStringLiteral("到达时间")};
const QList<QStringList> kTierRows{
    {QStringLiteral("江苏"), QStringLiteral("2.8"), QStringLiteral("3.2"), QStringLiteral("4.5"),
     QStringLiteral("5.5"), QStringLiteral("1.5"), QStringLiteral("1")}};

// The titles the four tiers get in the preview, in ascending weight.
const QStringList kTierTitles{QStringLiteral("0.5KG内价格"), QStringLiteral("1KG内价格"),
                              QStringLiteral("2KG内价格"), QStringLiteral("3KG内价格")};

} // namespace

class TierColumnsTest : public QObject {
    Q_OBJECT

private slots:
    void tierTitles_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("kg"); // 0: no tier title
        QTest::newRow("0.5KG") << "0.5KG" << 0.5;
        QTest::newRow("0.5kg") << "0.5kg" << 0.5;
        QTest::newRow("0.5公斤") << "0.5公斤" << 0.5;
        QTest::newRow("1KG以内") << "1KG以内" << 1.0;
        QTest::newRow("2kg内") << "2kg内" << 2.0;
        QTest::newRow("3公斤内") << "3公斤内" << 3.0;
        QTest::newRow("首重1KG") << "首重1KG" << 1.0;
        // Blanks around and between the number and the unit are ignored.
        QTest::newRow("blanks") << " 5 KG " << 5.0;
        // A template tier title reads back as its weight.
        QTest::newRow("template title") << "0.5KG内价格" << 0.5;
        QTest::newRow("首重价格") << "首重价格" << 0.0;
        QTest::newRow("续重") << "续重" << 0.0;
        // A title starting with 续重 is no tier, even with a weight in it.
        QTest::newRow("续重1KG") << "续重1KG" << 0.0;
        QTest::newRow("地区") << "地区" << 0.0;
        QTest::newRow("unit alone") << "kg" << 0.0;
        // A zero weight, words before the number, or a unit with no number give no tier.
        QTest::newRow("no weight") << "0KG" << 0.0;
        QTest::newRow("words before") << "超过30kg" << 0.0;
        QTest::newRow("unit in brackets") << "重量(kg)" << 0.0;
    }
    void tierTitles() {
        QFETCH(QString, title);
        QFETCH(double, kg);
        const std::optional<double> weight = sheetTierWeight(title);
        QCOMPARE(weight.has_value(), kg > 0);
        if (weight)
            QCOMPARE(*weight, kg);
    }

    void extraWeightTitles_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("extra");
        QTest::newRow("续重") << "续重" << true;
        QTest::newRow("续重（元/KG）") << "续重（元/KG）" << true;
        QTest::newRow("续重(元/kg)") << "续重(元/kg)" << true;
        QTest::newRow("续重价格") << "续重价格" << true;
        // 续重1KG counts as an extra-weight title even though it names a weight, matching its
        // refusal as a tier.
        QTest::newRow("续重1KG") << "续重1KG" << true;
        QTest::newRow("首重价格") << "首重价格" << false;
        QTest::newRow("1KG") << "1KG" << false;
    }
    void extraWeightTitles() {
        QFETCH(QString, title);
        QFETCH(bool, extra);
        QCOMPARE(isExtraWeightTitle(title), extra);
    }

    // The sheet of a courier's outlet becomes the template's 41 columns and its tiers.
    void tiersFollowTheTemplateLayout() {
        ReportList list;
        fill(list, kTierHeaders, kTierRows);
        // Arranging comes before addPreviewColumns, which here gets default box values.
        const TierArrangement arrangement = arrangeTierColumns(list);
        QVERIFY(!arrangement.refusal);
        addPreviewColumns(list, {});
        QCOMPARE(list.columnTitles(), layout::columnNames() + kTierTitles);
        const QStringList row = list.rowCells(0);
        // The sheet has no first-weight column, so that cell stays empty, while the bracketed 续重
        // title fills the extra-weight column.
        QCOMPARE(row.at(layout::kFirstWeight), QString());
        QCOMPARE(row.at(layout::kExtraWeight), QStringLiteral("1.5"));
        QCOMPARE(row.at(layout::kArrival), QStringLiteral("1"));
        // Tier prices follow the layout from kColumnCount on, in ascending weight.
        QCOMPARE(row.mid(layout::kColumnCount),
                 (QStringList{QStringLiteral("2.8"), QStringLiteral("3.2"), QStringLiteral("4.5"),
                              QStringLiteral("5.5")}));
        // The note lists the extra-weight column first, then each tier, as sheet title → layout
        // title.
        QCOMPARE(takenColumnsNote(arrangement.taken),
                 QStringLiteral("按重量段读取：续重（元/KG） → 续重价格，0.5KG → 0.5KG内价格，1KG "
                                "→ 1KG内价格，2KG → 2KG内价格，3KG → 3KG内价格"));
    }

    // Without 到达时间 the tiers still come after the 41 columns, and a sheet's own
    // 首重价格 stays where the layout has it.
    void tiersNeverTakeTheLayoutsPlace() {
        ReportList list;
        fill(list,
             {QStringLiteral("地区"), QStringLiteral("1KG"), QStringLiteral("首重价格"),
              QStringLiteral("续重")},
             {{QStringLiteral("北京"), QStringLiteral("6"), QStringLiteral("5"),
               QStringLiteral("2")}});
        QVERIFY(!arrangeTierColumns(list).refusal);
        addPreviewColumns(list, {});
        // Only 1KG becomes a tier, and the sheet's own 首重价格 and 续重 fill the layout's price
        // columns.
        QCOMPARE(list.columnTitles(), layout::columnNames() + QStringList{kTierTitles[1]});
        QCOMPARE(list.cell(0, layout::kFirstWeight), QStringLiteral("5"));
        QCOMPARE(list.cell(0, layout::kExtraWeight), QStringLiteral("2"));
        // With no arrival column in the sheet, kArrival stays empty.
        QCOMPARE(list.cell(0, layout::kArrival), QString());
        QCOMPARE(list.cell(0, layout::kColumnCount), QStringLiteral("6"));
    }

    // Running step 4 again changes nothing more.
    void arrangingTwiceKeepsTheLayout() {
        ReportList list;
        fill(list, kTierHeaders, kTierRows);
        arrangeTierColumns(list);
        addPreviewColumns(list, {});
        // The rows captured after the first run must match those after the second, so arranging
        // again moves no cell.
        const QList<QStringList> rows = list.allRows();
        QVERIFY(!arrangeTierColumns(list).refusal);
        addPreviewColumns(list, {});
        QCOMPARE(list.columnTitles(), layout::columnNames() + kTierTitles);
        QCOMPARE(list.allRows(), rows);
    }

    // A sheet in today's layout, or with tiers that cannot be ordered, is left as it was.
    void listsLeftAsTheyWere_data() {
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QString>("refusal");
        // A sheet without tier titles gives no refusal and is simply left alone.
        QTest::newRow("four columns")
            << QStringList{QStringLiteral("地区"), QStringLiteral("首重价格"),
                           QStringLiteral("续重价格"), QStringLiteral("到达时间")}
            << QString();
        // 1KG and 1公斤 read as the same weight, so the tiers cannot be ordered. The message names
        // both titles and the shared weight.
        QTest::newRow("one weight twice")
            << QStringList{QStringLiteral("地区"), QStringLiteral("1KG"), QStringLiteral("2KG"),
                           QStringLiteral("1公斤"), QStringLiteral("续重")}
            << texts::kTiersUnordered.arg(QStringLiteral("1KG"), QStringLiteral("1公斤"),
                                          QStringLiteral("1"));
        QTest::newRow("one weight written two ways")
            << QStringList{QStringLiteral("地区"), QStringLiteral("0.5KG"),
                           QStringLiteral("0.50kg以内")}
            << texts::kTiersUnordered.arg(QStringLiteral("0.5KG"), QStringLiteral("0.50kg以内"),
                                          QStringLiteral("0.5"));
        // A tier under 0.01 KG is refused with its own newtemplate message.
        QTest::newRow("lighter than 0.01 KG")
            << QStringList{QStringLiteral("地区"), QStringLiteral("1KG"),
                           QStringLiteral("0.00001KG")}
            << newtemplate::texts::kTierTooLight.arg(QStringLiteral("0.00001KG"),
                                                     QStringLiteral("0.01"));
    }
    void listsLeftAsTheyWere() {
        QFETCH(QStringList, headers);
        QFETCH(QString, refusal);
        ReportList list;
        // One row of 1s, as wide as the headers.
        fill(list, headers, {QStringList(headers.size(), QStringLiteral("1"))});
        const QStringList titles = list.columnTitles();
        const QList<QStringList> rows = list.allRows();
        const TierArrangement arrangement = arrangeTierColumns(list);
        QCOMPARE(arrangement.refusal.value_or(QString()), refusal);
        // A refusal, or a sheet without tiers, reports no taken columns and keeps the titles and
        // rows as they were.
        QVERIFY(arrangement.taken.isEmpty());
        QCOMPARE(list.columnTitles(), titles);
        QCOMPARE(list.allRows(), rows);
    }
};

QTEST_GUILESS_MAIN(TierColumnsTest)
#include "tst_tiercolumns.moc"
