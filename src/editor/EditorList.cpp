#include "editor/EditorList.h"

#include "core/NumberText.h"
#include "core/RegionTable.h"
#include "core/StorageError.h"
#include "core/TemplateLayout.h"
#include "core/TemplateStore.h"
#include "core/Texts.h"
#include "core/WeightTiers.h"
#include "ui/ReportList.h"

namespace {

// The columns after a template load, in list order; the code column stays hidden.
const QList<ReportColumn>& templateColumns() {
    static const QList<ReportColumn> columns{
        {layout::kIdColumn, 50},          {QString(), 0},
        {layout::kRegionColumn, 60},      {layout::kProvinceColumn, 80},
        {layout::kCityLevelColumn, 60},   {layout::kFirstWeightColumn, 100},
        {layout::kExtraWeightColumn, 100}};
    return columns;
}

// The price in a base column at the member level: the stored text at the base
// level, the base plus the level's increment at another, empty for no level.
QString priceAtLevel(const QStringList& cells, int baseColumn, int level, int increment) {
    if (level < 0)
        return {};
    if (level == 0)
        return cells[baseColumn];
    return numbers::sumText(cells[baseColumn], cells[layout::levelColumn(level, increment)]);
}

struct PriceColumns {
    int firstWeight;
    int extraWeight;
};

// The columns of the two prices; see markChosenRow.
PriceColumns priceColumns(const ReportList& editorList) {
    QStringList titles = editorList.columnTitles();
    // A header cell typed with blanks around the name still names it.
    for (QString& title : titles)
        title = title.trimmed();
    const int firstWeight = int(titles.indexOf(layout::kFirstWeightColumn));
    const int extraWeight = int(titles.indexOf(layout::kExtraWeightColumn));
    if (firstWeight < 0 || extraWeight < 0)
        return {editorlist::kFirstWeight, editorlist::kExtraWeight};
    return {firstWeight, extraWeight};
}

} // namespace

QStringList loadTemplateAtLevel(const TemplateStore& store, const QString& templateName,
                                const QString& levelName, ReportList& editorList) {
    editorList.setColumns(templateColumns());
    // A level chosen before any template loads nothing.
    if (templateName.isEmpty())
        return {};
    // A template renamed or deleted since the drop-down was filled says so.
    if (!store.templateNames().contains(templateName))
        throw StorageError(texts::kTemplateGone.arg(templateName));
    const int level = layout::levelIndex(levelName);
    const StoredTable table = store.readTable(templateName);
    const QList<layout::WeightTier> tiers = layout::weightTiers(table.columns);
    // The form's first weight takes the first tier's price, the tier's place among the
    // layout's columns.
    QList<int> positions;
    for (const QString& name : layout::columnNames())
        positions << int(table.columns.indexOf(name));
    if (!tiers.isEmpty())
        positions[layout::kFirstWeight] = tiers.first().column;
    QList<QStringList> rows;
    for (const StoredRow& stored : table.rows) {
        QStringList cells;
        for (int position : positions)
            cells << (position < 0 ? QString() : stored.cells.value(position));
        rows.append({cells[layout::kId], QString(), cells[layout::kRegion],
                     cells[layout::kProvince], cells[layout::kCityLevel],
                     priceAtLevel(cells, layout::kFirstWeight, level, 0),
                     priceAtLevel(cells, layout::kExtraWeight, level, 1)});
    }
    editorList.appendRows(rows);
    QStringList tierTitles;
    for (const layout::WeightTier& tier : tiers)
        tierTitles << table.columns[tier.column];
    return tierTitles;
}

void insertCodeColumn(ReportList& editorList) {
    editorList.insertColumnAt(editorlist::kCode, editorlist::kCodeTitle, 0);
}

void matchRegionCodes(ReportList& editorList) {
    for (int row = 0; row < editorList.rowCount(); ++row) {
        if (const std::optional<Region> region =
                regionFor(editorList.cell(row, editorlist::kRegion)))
            editorList.setCell(row, editorlist::kCode, region->code);
    }
}

ChosenRow markChosenRow(ReportList& editorList, int row) {
    editorList.clearChecks();
    editorList.setChecked(row, true);
    const QString code = editorList.cell(row, editorlist::kCode);
    const std::optional<Region> region = regionWithCode(code);
    const PriceColumns prices = priceColumns(editorList);
    return {code, region ? region->region : editorList.cell(row, editorlist::kRegion),
            editorList.cell(row, prices.firstWeight), editorList.cell(row, prices.extraWeight)};
}
