/*
 * Moves a stored template into the template list and one list row into the row editor.
 * loadTemplate gives each row its store identity as its item value; rowWithIdentity finds the row
 * again by that value after a sort. loadEditorRow fills the editor boxes through kEditorBindings,
 * then from the tier columns that tierColumns takes from the column titles.
 */
#include "maintain/TemplateRows.h"

#include "core/TemplateLayout.h"
#include "core/TemplateStore.h"
#include "core/WeightTiers.h"
#include "ui/ReportList.h"

const EditorBinding kEditorBindings[8] = {
    {&EditorFields::arrival, layout::kArrival},
    {&EditorFields::contact, layout::kContact},
    {&EditorFields::otherFee, layout::kOtherFee},
    {&EditorFields::fee30To50, layout::kFee30To50},
    {&EditorFields::fee20To30, layout::kFee20To30},
    {&EditorFields::extraWeight, layout::kExtraWeight},
    {&EditorFields::firstWeight, layout::kFirstWeight},
    {&EditorFields::region, layout::kRegion},
};

namespace {

// The width of a new column until the page fits it to its content.
constexpr int kNewColumnWidth = 50;

} // namespace

int rowWithIdentity(const ReportList& list, std::optional<qint64> rowId) {
    // An absent identity matches no row, not even one whose item value is 0.
    if (!rowId)
        return -1;
    // A linear search; if item values repeat, the first row holding the value wins.
    for (int row = 0; row < list.rowCount(); ++row)
        if (list.itemValue(row) == *rowId)
            return row;
    return -1;
}

void loadTemplate(const TemplateStore& store, const QString& name, ReportList& list) {
    // Cleared before the read, so a readTable that throws leaves the list empty.
    list.clear();
    const StoredTable table = store.readTable(name);
    QList<ReportColumn> columns;
    for (const QString& title : table.columns)
        columns.append({title, kNewColumnWidth});
    QList<QStringList> cells;
    QList<qint64> rowIds;
    cells.reserve(table.rows.size());
    rowIds.reserve(table.rows.size());
    for (const StoredRow& row : table.rows) {
        cells << row.cells;
        rowIds << row.rowId;
    }
    list.setContents(columns, cells, rowIds);
}

QList<int> tierColumns(const ReportList& list) {
    QList<int> columns;
    for (const layout::WeightTier& tier : layout::weightTiers(list.columnTitles()))
        columns << tier.column;
    return columns;
}

EditorRow loadEditorRow(ReportList& list, int row) {
    list.clearChecks();
    list.setChecked(row, true);
    EditorRow editorRow{list.itemValue(row), {}};
    for (const EditorBinding& binding : kEditorBindings)
        editorRow.fields.*binding.field = list.cell(row, binding.column);
    for (int column : tierColumns(list))
        editorRow.fields.tiers << list.cell(row, column);
    return editorRow;
}
