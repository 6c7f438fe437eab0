#pragma once

#include "ui/DialogPrompts.h"
#include "ui/ReportList.h"

#include <QWidget>
#include <memory>

class PageAutomation;
namespace Ui {
class EditorWindow;
}

// The shop freight-template editor: the seller pages in a browser beside a list
// of regions with the prices of a courier template or a workbook.
class EditorWindow : public QWidget {
    Q_OBJECT

public:
    // A window that shows its messages and file dialog itself.
    explicit EditorWindow(const QString& databasePath, QWidget* parent = nullptr);
    // A window that shows its messages and file dialog through the prompts given.
    EditorWindow(const QString& databasePath, Prompts& prompts, QWidget* parent = nullptr);
    ~EditorWindow() override;

    const ReportList& editorList() const { return list; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    EditorWindow(const QString& databasePath, Prompts* externalPrompts, QWidget* parent);
    void loadTemplate();
    void matchRegions();
    void chooseRow(int row);

    std::unique_ptr<Ui::EditorWindow> ui;
    QString databasePath;
    DialogPrompts dialogPrompts;
    Prompts& prompts;
    ReportList list;
    std::unique_ptr<PageAutomation> automation;
};
