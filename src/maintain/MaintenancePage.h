#pragma once

#include "ui/ReportList.h"

#include <QStringList>
#include <QWidget>
#include <memory>

class Prompts;
class QLineEdit;
struct EditorFields;
namespace Ui {
class MaintenancePage;
}

// The template maintenance page: rows, member levels, contact details, renaming.
class MaintenancePage : public QWidget {
    Q_OBJECT

public:
    MaintenancePage(const QString& databasePath, Prompts& prompts, QWidget* parent = nullptr);
    ~MaintenancePage() override;

    // Refills the template picker (item values 1, 2, 3 …), leaving it without a selection.
    void setCatalogue(const QStringList& names);

private:
    void chooseTemplate();
    void holdRow(int row);
    void addEditorRow();
    void modifyEditorRow();
    void deleteEditorRow();
    void displayLevel();
    void updateLevel(bool allRows);
    void updateContact(bool allRows);
    void renameLoadedTemplate();

    // The table the row, level and contact changes go to: the picker's selected template.
    QString selectedTable() const;
    void reportChange(bool changed);
    void fitColumnsToContent();
    QList<std::pair<QLineEdit*, QString EditorFields::*>> editorBoxes() const;
    EditorFields editorFields() const;
    void showEditorFields(const EditorFields& fields);
    QList<QLineEdit*> incrementBoxes() const;
    QStringList increments() const;

    std::unique_ptr<Ui::MaintenancePage> ui;
    QString databasePath;
    Prompts& prompts;
    ReportList templateList;
    // The ID of the list row the row editor holds; empty when it holds none.
    QString editorRowId;
};
