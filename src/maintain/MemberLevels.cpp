/*
 * Maps a member level to its increment columns, reads those columns for display, and writes typed
 * increments through CellUpdates to the held row or to every row.
 */
#include "maintain/MemberLevels.h"

#include "core/TemplateLayout.h"
#include "maintain/CellUpdates.h"
#include "ui/ReportList.h"

QList<int> levelColumns(int level) {
    QList<int> columns;
    // A level's increments are the kIncrementsPerLevel columns that layout::levelColumn gives, in
    // increment order.
    for (int increment = 0; increment < layout::kIncrementsPerLevel; ++increment)
        columns << layout::levelColumn(level, increment);
    return columns;
}

LevelDisplay showLevel(const ReportList& list, int row, int level) {
    // The base level is never read from the list; its boxes each get kNoAmount.
    if (level == 0)
        return {QStringList(layout::kIncrementsPerLevel, layout::kNoAmount), false};
    LevelDisplay display{{}, true};
    for (int column : levelColumns(level))
        display.increments << list.cell(row, column);
    return display;
}

void updateLevelForRow(const TemplateStore& store, const QString& table, ReportList& list,
                       std::optional<qint64> rowId, int level, const QStringList& increments) {
    const QList<int> columns = levelColumns(level);
    // typedPrices checks every box before the store is written, so one bad box throws with nothing
    // changed.
    updateRowCells(store, table, list, rowId, columns, typedPrices(list, columns, increments));
}

void updateLevelForAllRows(const TemplateStore& store, const QString& table, ReportList& list,
                           int level, const QStringList& increments) {
    const QList<int> columns = levelColumns(level);
    updateEveryRow(store, table, list, columns, typedPrices(list, columns, increments));
}
