#pragma once

#include "import/TemplateSaving.h"
#include "ui/ReportList.h"

#include <QFutureWatcher>
#include <QWidget>
#include <functional>
#include <memory>

class Prompts;
class WorkbookLoader;
namespace Ui {
class NewTemplatePage;
}

// The new-template page: a courier's workbook becomes a template in five steps
// (choose the workbook, match the regions, name it, preview, save).
class NewTemplatePage : public QWidget {
    Q_OBJECT

public:
    NewTemplatePage(const QString& databasePath, Prompts& prompts, QWidget* parent = nullptr);
    ~NewTemplatePage() override;

private:
    void preview();
    void save();
    void saved();
    void showReadFailure(const QString& message);
    // Runs a step on the preview list; one that runs out of memory empties the list
    // and says so, and the seller starts again from step 1.
    bool withinMemory(const std::function<void()>& step);
    // The steps a seller has taken on the sheet shown, in order.
    enum class Step { None, SheetShown, RegionsMatched, Previewed };
    void reach(Step step);
    // Each step button is enabled once the steps before it are taken, and none while
    // a workbook is read or a template saved.
    void enableSteps();

    std::unique_ptr<Ui::NewTemplatePage> ui;
    QString databasePath;
    Prompts& prompts;
    ReportList previewList;
    WorkbookLoader* loader;
    QFutureWatcher<SaveResult> saving;
    // From the click on step 5 until its result is shown; a quick save can end before
    // the watcher is asked, so the watcher's own state cannot serve.
    bool savingNow = false;
    Step reached = Step::None;
};
