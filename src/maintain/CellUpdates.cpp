#include "maintain/CellUpdates.h"

#include "db/Connection.h"
#include "db/TemplateStatements.h"
#include "maintain/TemplateRows.h"
#include "ui/ReportList.h"

namespace {

QStringList titles(const ReportList& list, const QList<int>& columns) {
    QStringList names;
    for (int column : columns)
        names << list.columnTitle(column);
    return names;
}

void setCells(ReportList& list, int row, const QList<int>& columns, const QStringList& values) {
    for (qsizetype i = 0; i < columns.size(); ++i)
        list.setCell(row, columns[i], values[i]);
}

} // namespace

bool updateRowCells(const QString& databasePath, const QString& table, ReportList& list,
                    const QString& rowId, const QList<int>& columns, const QStringList& values) {
    const int row = rowWithId(list, rowId);
    if (row < 0)
        return false;
    const Connection connection(databasePath);
    if (!statements::execute(connection, statements::updateRow(table, titles(list, columns)),
                             values + QStringList{rowId}))
        return false;
    setCells(list, row, columns, values);
    return true;
}

bool updateEveryRow(const QString& databasePath, const QString& table, ReportList& list,
                    const QList<int>& columns, const QStringList& values) {
    const Connection connection(databasePath);
    if (!statements::execute(connection, statements::updateAllRows(table, titles(list, columns)),
                             values))
        return false;
    for (int row = 0; row < list.rowCount(); ++row)
        setCells(list, row, columns, values);
    return true;
}
