#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class ReportList;
class TemplateStore;

// Writes values into columns of the list (those of the template layout and a table's
// weight tiers), in a template's table and in
// the template list showing it, the list only once the table took them, so that
// the two always agree. A failure throws a StorageError and changes nothing.

// The list row the editor holds, by its identity in the store; none held throws
// StorageError(failureText) with the hint to right-click a row.
int heldRow(const ReportList& list, std::optional<qint64> rowId, const QString& failureText);

// The titles of list columns as the store names them: the layout's name for the 41
// columns of the layout, the list's title for a table's further columns.
QStringList storedColumnNames(const ReportList& list, const QList<int>& columns);

// Typed prices and fees for these list columns as the store takes them: each a number
// as read ("8元" and "８" give "8"), an empty box empty. A box holding anything else
// throws StorageError naming the box by its column.
QStringList typedPrices(const ReportList& list, const QList<int>& columns,
                        const QStringList& typed);

// The row the editor holds.
void updateRowCells(const TemplateStore& store, const QString& table, ReportList& list,
                    std::optional<qint64> rowId, const QList<int>& columns,
                    const QStringList& values);

// Every row of the table and of the list.
void updateEveryRow(const TemplateStore& store, const QString& table, ReportList& list,
                    const QList<int>& columns, const QStringList& values);
