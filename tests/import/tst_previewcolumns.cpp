/*
 * Tests the two preview steps that turn a sheet shown with showSheet into the template's column
 * layout. matchRegions puts the id, region, province and city-level columns in front, and
 * addPreviewColumns inserts the fee, contact and filler columns from PreviewValues. Each test
 * builds a fresh ReportList through fill, runs region matching before addPreviewColumns, and
 * checks titles, widths and cells. Running either step again must refresh its columns rather than
 * add a second set, and an empty list still gets the columns.
 */
#include "core/TemplateLayout.h"
#include "import/PreviewColumns.h"
#include "import/WorkbookReader.h"
#include "ui/ReportList.h"

#include <QTest>

namespace {

// The last box value mixes text and digits, and it is expected to reach the contact cell
// unchanged.
const PreviewValues kValues{QStringLiteral("1.5"), QStringLiteral("2"), QStringLiteral("3"),
                            QStringLiteral("电话 123")};

// A preview list after step 1 for a sheet with the given columns.
void fill(ReportList& list, const QStringList& headers, const QList<QStringList>& rows) {
    // The sheet aggregate gets only headers and rows, and its other two members stay default.
    // Every column takes the preview sheet width.
    showSheet(list, {{}, headers, rows, {}}, kPreviewSheetColumnWidth);
}

const QStringList kSheetHeaders{QStringLiteral("地区"), QStringLiteral("首重价格"),
                                QStringLiteral("续重价格"), QStringLiteral("到达时间")};

} // namespace

class PreviewColumnsTest : public QObject {
    Q_OBJECT

private slots:
    void matchingFillsProvinces() {
        ReportList list;
        fill(list, kSheetHeaders,
             {{QStringLiteral("南京")},
              {QStringLiteral("江苏南京")},
              {QStringLiteral("吉林长春")},
              {QStringLiteral("火星")}});
        matchRegions(list);
        QCOMPARE(list.columnTitles().mid(0, 5),
                 (QStringList{layout::kIdColumn, layout::kRegionColumn, layout::kProvinceColumn,
                              layout::kCityLevelColumn, layout::kFirstWeightColumn}));
        // The two columns placed after the region are 40 wide, whatever width the sheet columns
        // had.
        QCOMPARE(list.columnWidth(2), 40);
        QCOMPARE(list.columnWidth(3), 40);
        // A city alone, a province plus city, and 吉林长春 resolve to their provinces. 火星 matches
        // nothing, so the province cell is left empty and matching does not fail.
        const QStringList provinces{QStringLiteral("江苏"), QStringLiteral("江苏"),
                                    QStringLiteral("吉林"), QString()};
        for (int row = 0; row < list.rowCount(); ++row) {
            QCOMPARE(list.cell(row, 2), provinces[row]);
            // Matching fills no city-level cell on any row.
            QCOMPARE(list.cell(row, 3), QString());
        }
    }

    void bothStepsGiveTheTemplateLayout() {
        ReportList list;
        fill(list, kSheetHeaders,
             {{QStringLiteral("南京"), QStringLiteral("8"), QStringLiteral("4"),
               QStringLiteral("1")}});
        matchRegions(list);
        addPreviewColumns(list, kValues);
        QCOMPARE(list.columnTitles(), layout::columnNames());
        // Each column from kFee20To30 up to, but not including, kArrival is 90 wide.
        for (int column = layout::kFee20To30; column < layout::kArrival; ++column)
            QCOMPARE(list.columnWidth(column), 90);
        // The id is the 1-based row number. The sheet's two price values follow the empty
        // city-level cell, and the four box values come after them.
        QStringList expected{QStringLiteral("1"), QStringLiteral("南京"), QStringLiteral("江苏"),
                             QString(),           QStringLiteral("8"),    QStringLiteral("4"),
                             kValues.fee20To30,   kValues.fee30To50,      kValues.otherFee,
                             kValues.contact};
        // Every column after the contact and before kArrival holds kNoAmount. The sheet's 到达时间
        // value lands last, in kArrival.
        while (expected.size() < layout::kArrival)
            expected << layout::kNoAmount;
        expected << QStringLiteral("1");
        QCOMPARE(list.rowCells(0), expected);
    }

    // Running a step again refreshes its columns; a second set would make the
    // save fail with duplicate column titles.
    void runningStepsAgainRefreshes() {
        ReportList list;
        fill(list, kSheetHeaders, {{QStringLiteral("南京")}});
        matchRegions(list);
        addPreviewColumns(list, kValues);
        // Changing the region between runs shows that the second matchRegions recomputes the
        // province and does not keep 江苏.
        list.setCell(0, layout::kRegion, QStringLiteral("北京"));
        matchRegions(list);
        addPreviewColumns(list, {QStringLiteral("5"), QString(), QString(), QString()});
        // The titles equal the layout exactly, so neither second run added duplicate columns.
        QCOMPARE(list.columnTitles(), layout::columnNames());
        QCOMPARE(list.cell(0, layout::kProvince), QStringLiteral("北京"));
        QCOMPARE(list.cell(0, layout::kFee20To30), QStringLiteral("5"));
        // Emptied boxes give empty cells, not 0.
        QCOMPARE(list.cell(0, layout::kFee30To50), QString());
        QCOMPARE(list.cell(0, layout::kContact), QString());
    }

    // With six sheet columns, a and b take the two price positions. The inserted fee block runs
    // from 6 to 39, and the sheet's remaining c, d and e follow it.
    void otherSheetLayoutsGetTheColumnsAtTheirPositions() {
        ReportList list;
        fill(list,
             {QStringLiteral("城市"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
              QStringLiteral("d"), QStringLiteral("e")},
             {{QStringLiteral("上海")}});
        matchRegions(list);
        addPreviewColumns(list, kValues);
        QCOMPARE(list.columnCount(), 9 + 34);
        QCOMPARE(list.columnTitle(2), layout::kProvinceColumn);
        QCOMPARE(list.columnTitle(6), layout::kFee20To30Column);
        QCOMPARE(list.columnTitle(39), QStringLiteral("五星客户其他手续费"));
        QCOMPARE(list.columnTitles().mid(40),
                 (QStringList{QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")}));
        // 上海 under the 城市 title is still matched, so its province cell reads 上海.
        QCOMPARE(list.cell(0, 2), QStringLiteral("上海"));
    }

    void emptyListGetsOnlyTheColumns() {
        ReportList list;
        // Both steps work on a list with no rows and no sheet columns.
        matchRegions(list);
        addPreviewColumns(list, kValues);
        QCOMPARE(list.rowCount(), 0);
        QCOMPARE(list.columnCount(), 36);
        // A second run on the empty list leaves the column count at 36.
        matchRegions(list);
        addPreviewColumns(list, kValues);
        QCOMPARE(list.columnCount(), 36);
    }
};

QTEST_GUILESS_MAIN(PreviewColumnsTest)
#include "tst_previewcolumns.moc"
