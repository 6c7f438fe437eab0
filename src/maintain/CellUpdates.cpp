/*
 * Carries edits of list columns into a template's table and then into the ReportList showing it.
 * Column indexes become the names the store uses through storedColumnNames, typedPrices checks
 * typed prices against those names, and heldRow finds the list row of the held store identity.
 * updateRowCells and updateEveryRow call the store first and touch the list only after the store
 * has returned, so a throw leaves the list as it was.
 */
#include "maintain/CellUpdates.h"

#include "core/StorageError.h"
#include "core/TemplateLayout.h"
#include "core/TemplateStore.h"
#include "core/Texts.h"
#include "core/WeightText.h"
#include "maintain/TemplateRows.h"
#include "ui/ReportList.h"

namespace {

// values must hold at least as many entries as columns; entry i goes to column i.
void setCells(ReportList& list, int row, const QList<int>& columns, const QStringList& values) {
    for (qsizetype i = 0; i < columns.size(); ++i)
        list.setCell(row, columns[i], values[i]);
}

// The title of a list column as the store names it: the layout's name for the 41
// columns of the layout, the list's title for a table's further columns.
QString storedColumnName(const ReportList& list, int column) {
    // With 41 layout columns, column 40 takes its layout name and column 41, a table's further
    // column, takes its list title.
    return column < layout::kColumnCount ? layout::columnNames().at(column)
                                         : list.columnTitle(column);
}

} // namespace

QStringList storedColumnNames(const ReportList& list, const QList<int>& columns) {
    QStringList names;
    for (int column : columns)
        names << storedColumnName(list, column);
    return names;
}

QStringList typedPrices(const ReportList& list, const QList<int>& columns,
                        const QStringList& typed) {
    QStringList prices;
    for (qsizetype i = 0; i < columns.size(); ++i)
        prices << fee::checkedTypedPrice(storedColumnName(list, columns[i]), typed[i]);
    return prices;
}

int heldRow(const ReportList& list, std::optional<qint64> rowId, const QString& failureText) {
    const int row = rowWithIdentity(list, rowId);
    if (row < 0)
        throw StorageError(failureText, texts::kNoRowChosen);
    return row;
}

void updateRowCells(const TemplateStore& store, const QString& table, ReportList& list,
                    std::optional<qint64> rowId, const QList<int>& columns,
                    const QStringList& values) {
    // The row is looked up before the store is written, so a row that is not held throws with
    // nothing changed.
    const int row = heldRow(list, rowId, texts::kChangeFailed);
    store.updateNamedColumns(table, *rowId, storedColumnNames(list, columns), values);
    setCells(list, row, columns, values);
}

void updateEveryRow(const TemplateStore& store, const QString& table, ReportList& list,
                    const QList<int>& columns, const QStringList& values) {
    store.updateNamedColumnsOfEveryRow(table, storedColumnNames(list, columns), values);
    for (qsizetype i = 0; i < columns.size(); ++i)
        list.setColumnText(columns[i], values[i]);
}
