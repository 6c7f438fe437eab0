#include "fee/FeeQueryPage.h"

#include "ui_FeeQueryPage.h"

FeeQueryPage::FeeQueryPage(const QString& databasePath, Prompts& prompts, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::FeeQueryPage>())
    , databasePath(databasePath)
    , prompts(prompts) {
    ui->setupUi(this);
}

FeeQueryPage::~FeeQueryPage() = default;

void FeeQueryPage::setCatalogue(const QStringList& names) {
    templateNames = names;
}

void FeeQueryPage::resetDestination() {
    ui->编辑框_目的地->clear();
}
