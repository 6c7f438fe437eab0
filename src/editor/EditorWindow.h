#pragma once

#include "ui/DialogPrompts.h"
#include "ui/ReportList.h"

#include <QWidget>
#include <memory>
#include <utility>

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
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    EditorWindow(const QString& databasePath, Prompts* externalPrompts, QWidget* parent);
    void placeOnScreen();
    void refreshTemplates();
    void loadTemplate();
    void matchRegions();
    void chooseRow(int row);

    // The browser engine runs without its sandbox (as root); set first, before any
    // browser object exists.
    const bool sandboxOff;
    // The browser engine draws in software, for want of graphics hardware; also
    // decided before any browser object exists.
    const bool softwareDrawing;
    std::unique_ptr<Ui::EditorWindow> ui;
    QString databasePath;
    DialogPrompts dialogPrompts;
    Prompts& prompts;
    ReportList list;
    std::unique_ptr<PageAutomation> automation;
    // The price controls of the panel with their distance to its bottom edge.
    QList<std::pair<QWidget*, int>> bottomControls;
    // The last template refill failed; the failure has been shown.
    bool catalogueFailing = false;
    // Counts right-clicks, so that only the last one's answer reaches the status line.
    int rowChoices = 0;
};
