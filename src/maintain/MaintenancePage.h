#pragma once

#include "core/TemplateStore.h"
#include "ui/ReportList.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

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

signals:
    // A template was renamed or deleted here: the names of the templates as the
    // page has just read them (none when they could not be read), for the other
    // lists of templates.
    void catalogueChanged(const QStringList& names);
    // A row, price, contact or tier of a template was changed here.
    void templatesChanged();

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
    void deleteLoadedTemplate();
    // Refills the picker from the store after a rename or a delete, and tells the
    // window.
    void refreshCatalogue();
    void updateTierForAllRows();

    // Shows a template's name as the one loaded, with the row editor empty.
    void showTemplate(const QString& name);
    // Clears the list and the editor of a template that is gone, saying so.
    void forgetTemplate(const QString& note);
    // The table the row, level and contact changes go to: the template loaded.
    QString selectedTable() const;
    // Runs a change of the store and shows the success text, or the failure with
    // its reason, headed by the change's own failure text where the database was
    // held by another program.
    void runChange(const std::function<void()>& change, const QString& successText,
                   const QString& failureText);
    QList<std::pair<QLineEdit*, QString EditorFields::*>> editorBoxes() const;
    EditorFields editorFields() const;
    void showEditorFields(const EditorFields& fields);
    QList<QLineEdit*> incrementBoxes() const;
    // One box per weight tier of the template loaded, shown only for a template with tiers.
    void showTierBoxes();
    QStringList increments() const;

    std::unique_ptr<Ui::MaintenancePage> ui;
    TemplateStore store;
    Prompts& prompts;
    ReportList templateList;
    // The template the list shows; empty before one is chosen.
    QString loadedTemplate;
    // The store's identity of the row the row editor holds; none when it holds none.
    std::optional<qint64> editorRowId;
    // The price boxes of the weight tiers, in rising weight, with their labels.
    QList<QLineEdit*> tierBoxes;
    QList<QWidget*> tierWidgets;
};
