#pragma once

#include <QString>

class ReportList;

// The boxes of the row editor.
struct EditorFields {
    QString region;
    QString firstWeight;
    QString extraWeight;
    QString fee20To30;
    QString fee30To50;
    QString otherFee;
    QString contact;
    QString arrival;
};

// The template list column each editor box shows, in the order the boxes are written.
struct EditorBinding {
    QString EditorFields::*field;
    int column;
};
extern const EditorBinding kEditorBindings[8];

// Position of the list row whose ID cell holds the ID, or -1 (always for an empty ID).
int rowWithId(const ReportList& list, const QString& id);

enum class LoadResult {
    Loaded,      // the list holds the template's columns and rows
    OpenFailed,  // the database did not open: the list is empty
    QueryFailed, // the rows could not be read: the list has no rows
};

// Replaces the columns of the list by the template's columns, in table order, and its
// rows by the template's rows; each row's item value is its ID read as an integer.
LoadResult loadTemplate(const QString& databasePath, const QString& name, ReportList& list);

struct EditorRow {
    QString id;
    EditorFields fields;
};

// Makes a list row the one the row editor holds: it becomes the only checked row, and
// its ID and the cells of the editor boxes are given.
EditorRow loadEditorRow(ReportList& list, int row);
