#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class ReportList;
class TemplateStore;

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
    // The template's weight-tier prices in rising weight; empty for a template without tiers.
    QStringList tiers;
};

// The template list column each editor box shows, in the order the boxes are written.
struct EditorBinding {
    QString EditorFields::*field;
    int column;
};
extern const EditorBinding kEditorBindings[8];

// The template list shows a template's rows with each row's identity in the store
// as its item value: the row editor follows its row by that identity, through a
// sort, whatever the row's ID text.

// Position of the list row with that identity, or -1 (always for none).
int rowWithIdentity(const ReportList& list, std::optional<qint64> rowId);

// Replaces the columns of the list by the template's columns, in table order, and its
// rows by the template's rows. A template that cannot be read throws a StorageError
// and leaves the list empty.
void loadTemplate(const TemplateStore& store, const QString& name, ReportList& list);

struct EditorRow {
    qint64 rowId;
    EditorFields fields;
};

// The list columns of the template's weight tiers, in rising weight.
QList<int> tierColumns(const ReportList& list);

// Makes a list row the one the row editor holds: it becomes the only checked row, and
// its identity and the cells of the editor boxes, its tier prices among them, are given.
EditorRow loadEditorRow(ReportList& list, int row);
