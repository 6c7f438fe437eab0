#include "maintain/TemplateRows.h"

#include "db/Connection.h"
#include "db/QueryListing.h"
#include "db/TemplateLayout.h"
#include "db/TemplateStatements.h"
#include "ui/ReportList.h"

#include <QSqlQuery>
#include <QSqlRecord>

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

// The column names of a table in table order; none when it cannot be read.
QStringList columnNames(const Connection& connection, const QString& table) {
    QSqlQuery query = connection.prepare(statements::selectAll(table));
    query.exec();
    const QSqlRecord record = query.record();
    QStringList names;
    for (int field = 0; field < record.count(); ++field)
        names << record.fieldName(field);
    return names;
}

} // namespace

int rowWithId(const ReportList& list, const QString& id) {
    if (id.isEmpty())
        return -1;
    for (int row = 0; row < list.rowCount(); ++row)
        if (list.cell(row, layout::kId) == id)
            return row;
    return -1;
}

LoadResult loadTemplate(const QString& databasePath, const QString& name, ReportList& list) {
    list.clear();
    const Connection connection(databasePath);
    if (!connection.isOpen())
        return LoadResult::OpenFailed;
    const QStringList fields = columnNames(connection, name);
    for (const QString& field : fields)
        list.appendColumn(field, kNewColumnWidth);
    return listing::listQuery(list, connection, name, fields, layout::kIdColumn)
               ? LoadResult::Loaded
               : LoadResult::QueryFailed;
}

EditorRow loadEditorRow(ReportList& list, int row) {
    list.clearChecks();
    list.setChecked(row, true);
    EditorRow editorRow{list.cell(row, layout::kId), {}};
    for (const EditorBinding& binding : kEditorBindings)
        editorRow.fields.*binding.field = list.cell(row, binding.column);
    return editorRow;
}
