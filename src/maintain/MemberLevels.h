#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class ReportList;
class TemplateStore;

// The five template list columns of a member level's increments (level 0 原参数价格 to
// 5 五星客户).
QList<int> levelColumns(int level);

struct LevelDisplay {
    QStringList increments; // the five increment boxes
    bool editable;          // false for the base level, whose increments are always "0"
};

// The increments of a level shown for a list row: the row's cells, or "0" five times,
// not editable, for the base level.
LevelDisplay showLevel(const ReportList& list, int row, int level);

// Stores the five increments of a level into the row the editor holds, in the table
// and the list, each a number or empty (see typedPrices). A failure throws a
// StorageError and changes nothing.
void updateLevelForRow(const TemplateStore& store, const QString& table, ReportList& list,
                       std::optional<qint64> rowId, int level, const QStringList& increments);

// Stores the five increments of a level into every row of the table and the list. A
// failure throws a StorageError and changes nothing.
void updateLevelForAllRows(const TemplateStore& store, const QString& table, ReportList& list,
                           int level, const QStringList& increments);
