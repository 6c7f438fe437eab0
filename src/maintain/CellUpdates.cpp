#include "maintain/CellUpdates.h"

#include "core/StorageError.h"
#include "core/TemplateStore.h"
#include "core/Texts.h"
#include "maintain/TemplateRows.h"
#include "ui/ReportList.h"

namespace {

void setCells(ReportList& list, int row, const QList<int>& columns, const QStringList& values) {
    for (qsizetype i = 0; i < columns.size(); ++i)
        list.setCell(row, columns[i], values[i]);
}

} // namespace

int heldRow(const ReportList& list, std::optional<qint64> rowId, const QString& failureText) {
    const int row = rowWithIdentity(list, rowId);
    if (row < 0)
        throw StorageError(failureText, texts::kNoRowChosen);
    return row;
}

void updateRowCells(const TemplateStore& store, const QString& table, ReportList& list,
                    std::optional<qint64> rowId, const QList<int>& columns,
                    const QStringList& values) {
    const int row = heldRow(list, rowId, texts::kChangeFailed);
    store.updateRow(table, *rowId, columns, values);
    setCells(list, row, columns, values);
}

void updateEveryRow(const TemplateStore& store, const QString& table, ReportList& list,
                    const QList<int>& columns, const QStringList& values) {
    store.updateEveryRow(table, columns, values);
    for (qsizetype i = 0; i < columns.size(); ++i)
        list.setColumnText(columns[i], values[i]);
}
