#include "maintain/MaintenancePage.h"

#include "ui_MaintenancePage.h"

MaintenancePage::MaintenancePage(const QString& databasePath, Prompts& prompts, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::MaintenancePage>())
    , databasePath(databasePath)
    , prompts(prompts) {
    ui->setupUi(this);
}

MaintenancePage::~MaintenancePage() = default;

void MaintenancePage::setCatalogue(const QStringList& names) {
    const QSignalBlocker blocker(ui->组合框3);
    ui->组合框3->clear();
    for (int i = 0; i < names.size(); ++i)
        ui->组合框3->addItem(names[i], i + 1);
    ui->组合框3->setCurrentIndex(-1);
}
