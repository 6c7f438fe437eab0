#include "import/NewTemplatePage.h"

#include "ui_NewTemplatePage.h"

NewTemplatePage::NewTemplatePage(const QString& databasePath, Prompts& prompts, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::NewTemplatePage>())
    , databasePath(databasePath)
    , prompts(prompts) {
    ui->setupUi(this);
}

NewTemplatePage::~NewTemplatePage() = default;
