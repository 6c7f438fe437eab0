#pragma once

#include <QStringList>
#include <QWidget>
#include <memory>

class Prompts;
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
    std::unique_ptr<Ui::MaintenancePage> ui;
    QString databasePath;
    Prompts& prompts;
};
