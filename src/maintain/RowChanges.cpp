#include "maintain/RowChanges.h"

#include "core/RegionTable.h"
#include "core/TemplateLayout.h"
#include "core/TemplateStore.h"
#include "core/Texts.h"
#include "maintain/CellUpdates.h"
#include "ui/ReportList.h"

#include <algorithm>

namespace {

QString stored(const QString& cell) {
    return cell.isEmpty() ? layout::kEmptyCell : cell;
}

} // namespace

AddResult addRow(const TemplateStore& store, const QString& table, ReportList& list,
                 EditorFields& fields) {
    if (fields.region.isEmpty())
        return AddResult::RegionMissing;
    for (const EditorBinding& binding : kEditorBindings)
        if ((fields.*binding.field).isEmpty())
            fields.*binding.field = layout::kNotFilled;

    QStringList cells(layout::kColumnCount);
    for (const EditorBinding& binding : kEditorBindings)
        cells[binding.column] = fields.*binding.field;
    const std::optional<Region> region = regionFor(fields.region);
    cells[layout::kProvince] = region ? region->province : layout::kUnknownRegion;
    std::transform(cells.begin(), cells.end(), cells.begin(), stored);

    const StoredRow row = store.appendRow(table, cells);
    list.appendRow(row.cells, row.rowId);
    return AddResult::Added;
}

void modifyRow(const TemplateStore& store, const QString& table, ReportList& list,
               std::optional<qint64> rowId, const EditorFields& fields) {
    QStringList cells = list.rowCells(heldRow(list, rowId, texts::kChangeFailed));
    cells.resize(std::max<qsizetype>(cells.size(), layout::kColumnCount));
    for (const EditorBinding& binding : kEditorBindings)
        cells[binding.column] = fields.*binding.field;
    QList<int> columns;
    QStringList values;
    const int last = layout::kColumnCount - 1;
    for (int column = layout::kId + 1; column <= last; ++column) {
        columns << column;
        values << (column == last ? cells[column] : stored(cells[column]));
    }
    updateRowCells(store, table, list, rowId, columns, values);
}

void deleteRow(const TemplateStore& store, const QString& table, ReportList& list,
               std::optional<qint64> rowId) {
    const int row = heldRow(list, rowId, texts::kDeleteFailed);
    store.deleteRow(table, *rowId);
    list.removeRowAt(row);
}
