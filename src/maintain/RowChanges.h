#pragma once

#include "maintain/TemplateRows.h"

#include <QString>
#include <QStringList>

class ReportList;

// The ID of a new row among the IDs in use: their count plus 1 unless that ID is taken,
// else one more than the largest numeric ID, so it never repeats an ID.
QString newRowId(const QStringList& ids);

enum class AddResult {
    Added,
    RegionMissing, // the region box is empty: nothing changed
    OpenFailed,    // the database did not open: nothing changed
    InsertFailed,  // the table refused the row: nothing changed
};

// Adds the editor's row to the table and as the last row of the list. Empty boxes other
// than the region are set to "未填" first; the province is looked up from the region;
// cells the editor does not cover are stored, and listed, as "空".
AddResult addRow(const QString& databasePath, const QString& table, ReportList& list,
                 EditorFields& fields);

// Writes the editor into the row with the ID, every column but ID: empty cells other than
// the last are stored as "空". False, and nothing changed, when no list row has the ID or
// the table refuses the change.
bool modifyRow(const QString& databasePath, const QString& table, ReportList& list,
               const QString& rowId, const EditorFields& fields);

// Deletes the row with the ID from the table and the list. False, and nothing changed,
// when no list row has the ID or the table refuses the statement.
bool deleteRow(const QString& databasePath, const QString& table, ReportList& list,
               const QString& rowId);
