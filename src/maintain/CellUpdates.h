#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ReportList;

// Writes values into columns of a template's table and of the template list showing
// it, the list only once the table took them, so that the two always agree. Columns
// are list positions; the table columns are named by the list's column titles.

// The row with the ID. False, and nothing changed, when no list row has the ID or the
// table refuses the change.
bool updateRowCells(const QString& databasePath, const QString& table, ReportList& list,
                    const QString& rowId, const QList<int>& columns, const QStringList& values);

// Every row of the table and of the list. False, and nothing changed, when the table
// refuses the change.
bool updateEveryRow(const QString& databasePath, const QString& table, ReportList& list,
                    const QList<int>& columns, const QStringList& values);
