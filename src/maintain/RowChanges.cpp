#include "maintain/RowChanges.h"

#include "db/Connection.h"
#include "db/NumberText.h"
#include "db/TemplateLayout.h"
#include "db/TemplateStatements.h"
#include "import/RegionTable.h"
#include "maintain/CellUpdates.h"
#include "ui/ReportList.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace {

QStringList tableIds(const Connection& connection, const QString& table) {
    QSqlQuery query = connection.prepare(statements::selectColumns(table, {layout::kIdColumn}));
    QStringList ids;
    if (query.exec())
        while (query.next())
            ids << query.value(0).toString();
    return ids;
}

// The editor addresses the template list by the column positions of the template layout.
bool hasTemplateLayout(const ReportList& list) {
    return list.columnCount() >= layout::kColumnCount;
}

QString stored(const QString& cell) {
    return cell.isEmpty() ? layout::kEmptyCell : cell;
}

} // namespace

QString newRowId(const QStringList& ids) {
    const QString next = QString::number(ids.size() + 1);
    if (!ids.contains(next))
        return next;
    double largest = 0;
    for (const QString& id : ids) {
        bool numeric = false;
        const double value = id.trimmed().toDouble(&numeric);
        if (numeric && std::isfinite(value))
            largest = std::max(largest, value);
    }
    return numbers::numberText(std::floor(largest) + 1);
}

AddResult addRow(const QString& databasePath, const QString& table, ReportList& list,
                 EditorFields& fields) {
    if (fields.region.isEmpty())
        return AddResult::RegionMissing;
    for (const EditorBinding& binding : kEditorBindings)
        if ((fields.*binding.field).isEmpty())
            fields.*binding.field = layout::kNotFilled;

    const Connection connection(databasePath);
    if (!connection.isOpen())
        return AddResult::OpenFailed;
    if (!hasTemplateLayout(list))
        return AddResult::InsertFailed;
    const QString id = newRowId(tableIds(connection, table));
    QStringList cells(list.columnCount());
    cells[layout::kId] = id;
    for (const EditorBinding& binding : kEditorBindings)
        cells[binding.column] = fields.*binding.field;
    const std::optional<Region> region = regionFor(fields.region);
    cells[layout::kProvince] = region ? region->province : layout::kUnknownRegion;
    std::transform(cells.begin(), cells.end(), cells.begin(), stored);

    if (!statements::execute(connection, statements::insertRow(table, list.columnTitles()), cells))
        return AddResult::InsertFailed;
    list.appendRow(cells, id.toInt());
    return AddResult::Added;
}

bool modifyRow(const QString& databasePath, const QString& table, ReportList& list,
               const QString& rowId, const EditorFields& fields) {
    QStringList cells = list.rowCells(rowWithId(list, rowId));
    if (cells.isEmpty() || !hasTemplateLayout(list))
        return false;
    for (const EditorBinding& binding : kEditorBindings)
        cells[binding.column] = fields.*binding.field;
    QList<int> columns;
    QStringList values;
    const int last = list.columnCount() - 1;
    for (int column = layout::kId + 1; column <= last; ++column) {
        columns << column;
        values << (column == last ? cells[column] : stored(cells[column]));
    }
    return updateRowCells(databasePath, table, list, rowId, columns, values);
}

bool deleteRow(const QString& databasePath, const QString& table, ReportList& list,
               const QString& rowId) {
    const int row = rowWithId(list, rowId);
    if (row < 0)
        return false;
    const Connection connection(databasePath);
    if (!statements::execute(connection, statements::deleteRow(table), {rowId}))
        return false;
    list.removeRowAt(row);
    return true;
}
