#include "maintain/MemberLevels.h"

#include "db/TemplateLayout.h"
#include "maintain/CellUpdates.h"
#include "ui/ReportList.h"

QList<int> levelColumns(int level) {
    QList<int> columns;
    for (int increment = 0; increment < layout::kIncrementsPerLevel; ++increment)
        columns << layout::levelColumn(level, increment);
    return columns;
}

LevelDisplay showLevel(const ReportList& list, int row, int level) {
    if (level == 0)
        return {QStringList(layout::kIncrementsPerLevel, layout::kNoAmount), false};
    LevelDisplay display{{}, true};
    for (int column : levelColumns(level))
        display.increments << list.cell(row, column);
    return display;
}

bool updateLevelForRow(const QString& databasePath, const QString& table, ReportList& list,
                       const QString& rowId, int level, const QStringList& increments) {
    return updateRowCells(databasePath, table, list, rowId, levelColumns(level), increments);
}

bool updateLevelForAllRows(const QString& databasePath, const QString& table, ReportList& list,
                           int level, const QStringList& increments) {
    return updateEveryRow(databasePath, table, list, levelColumns(level), increments);
}
