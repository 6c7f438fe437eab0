#pragma once

#include "app/EditorLauncher.h"

#include <QMainWindow>
#include <memory>

class BatchPage;
class BillingWeightMenu;
class FeeQueryPage;
class MaintenancePage;
class NewTemplatePage;
class PasswordKeeper;
class Prompts;
namespace Ui {
class MainWindow;
}

// The main window: menu, side panel and the four pages in a tab control.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(const QString& databasePath, Prompts& prompts, PasswordKeeper& keyring,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // Refills the template picker and the fee query's catalogue from the database.
    void refreshCatalogue();
    FeeQueryPage* feeQueryPage() const { return feePage; }
    NewTemplatePage* newTemplatePage() const { return templatePage; }
    MaintenancePage* maintenancePage() const { return maintainPage; }
    BatchPage* batchPage() const { return batchQuotePage; }
    const EditorLauncher& editorLauncher() const { return editor; }

signals:
    // The seller chose another database in 设置 → 数据库…; the program opens a
    // window on it in place of this one.
    void databaseChosen(const QString& location);

protected:
    // Closing the main window ends the program, also with the editor window open.
    void closeEvent(QCloseEvent* event) override;

private:
    void openHelpPage(const QString& anchor);
    // The version and the database file in use.
    void showAbout();
    void openEditorWindow();
    void chooseDatabase();

    std::unique_ptr<Ui::MainWindow> ui;
    QString databasePath;
    Prompts& prompts;
    PasswordKeeper& keyring;
    FeeQueryPage* feePage;
    NewTemplatePage* templatePage;
    MaintenancePage* maintainPage;
    BatchPage* batchQuotePage;
    BillingWeightMenu* billingWeight;
    EditorLauncher editor;
};
