#pragma once

#include <QWidget>
#include <memory>

class Prompts;
namespace Ui {
class NewTemplatePage;
}

// The new-template page: a courier's workbook becomes a template in five steps.
class NewTemplatePage : public QWidget {
    Q_OBJECT

public:
    NewTemplatePage(const QString& databasePath, Prompts& prompts, QWidget* parent = nullptr);
    ~NewTemplatePage() override;

private:
    std::unique_ptr<Ui::NewTemplatePage> ui;
    QString databasePath;
    Prompts& prompts;
};
