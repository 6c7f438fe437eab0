#include "editor/EditorWindow.h"

#include "core/StorageError.h"
#include "core/TemplateLayout.h"
#include "core/TemplateStore.h"
#include "core/Texts.h"
#include "editor/BrowserProfile.h"
#include "editor/EditorList.h"
#include "editor/PageAutomation.h"
#include "import/WorkbookLoader.h"
#include "ui/ListSort.h"
#include "ui/TemplatePicker.h"

#include "ui_EditorWindow.h"

#include <QResizeEvent>
#include <QUrl>
#include <QWebEnginePage>

namespace {

// Width of the sheet columns of a workbook shown in the editor list.
constexpr int kSheetColumnWidth = 80;

} // namespace

EditorWindow::EditorWindow(const QString& databasePath, QWidget* parent)
    : EditorWindow(databasePath, nullptr, parent) {}

EditorWindow::EditorWindow(const QString& databasePath, Prompts& prompts, QWidget* parent)
    : EditorWindow(databasePath, &prompts, parent) {}

EditorWindow::EditorWindow(const QString& databasePath, Prompts* externalPrompts, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::EditorWindow>())
    , databasePath(databasePath)
    , dialogPrompts(this)
    , prompts(externalPrompts ? *externalPrompts : dialogPrompts) {
    ui->setupUi(this);
    // uic gives a window its size only; the window opens near the top left corner.
    move(50, 50);

    // Created after the browser view, the profile is deleted after it and its page.
    auto* page = new QWebEnginePage(createBrowserProfile(databasePath, this), ui->超文本浏览框1);
    ui->超文本浏览框1->setPage(page);
    automation = std::make_unique<PageAutomation>(*page);

    list.setCheckable(true);
    ui->超级列表框1->setModel(&list);
    ui->组合框2->addItems(layout::levelNames());
    ui->组合框2->setCurrentIndex(-1);
    try {
        fillTemplatePicker(*ui->组合框3, TemplateStore(databasePath).templateNames());
    } catch (const StorageError& failure) {
        prompts.failure(failure);
    }
    auto* workbook =
        new WorkbookLoader(ui->按钮1, ui->组合框1, list, kSheetColumnWidth, prompts, this);

    // A level chosen again after another template loads that template.
    connect(ui->组合框2, &QComboBox::activated, this, &EditorWindow::loadTemplate);
    connect(workbook, &WorkbookLoader::sheetRead, this, [this] { insertCodeColumn(list); });
    connect(workbook, &WorkbookLoader::readFailed, this,
            [this](const QString& message) { prompts.error(message); });
    connect(ui->按钮3, &QPushButton::clicked, this, &EditorWindow::matchRegions);
    connect(ui->超级列表框1, &ReportView::headerClicked, this,
            [this](int column) { sortOnHeaderClick(list, column); });
    connect(ui->超级列表框1, &ReportView::rowRightClicked, this, &EditorWindow::chooseRow);
    connect(ui->按钮4, &QPushButton::clicked, this,
            [this] { ui->超文本浏览框1->setUrl(QUrl::fromUserInput(ui->编辑框2->text())); });
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int width = event->size().width();
    const int height = event->size().height();
    QWidget* listView = ui->超级列表框1;
    QWidget* panel = ui->分组框3;
    ui->超文本浏览框1->setGeometry(6, 48, width - listView->width() - 50, height - 100);
    listView->move(width - listView->width() - 15, listView->y());
    panel->move(width - panel->width() - 15, panel->y());
}

void EditorWindow::loadTemplate() {
    const QString templateName = ui->组合框3->currentText();
    try {
        loadTemplateAtLevel(TemplateStore(databasePath), templateName, ui->组合框2->currentText(),
                            list);
    } catch (const StorageError& failure) {
        prompts.failure(failure);
        return;
    }
    // A level chosen before a template reads nothing, and says nothing.
    if (!templateName.isEmpty())
        prompts.information(texts::kTemplateRead);
}

void EditorWindow::matchRegions() {
    matchRegionCodes(list);
    prompts.information(texts::kRegionsMatched);
}

void EditorWindow::chooseRow(int row) {
    const ChosenRow chosen = markChosenRow(list, row);
    automation->chooseRegion(chosen.code);
    ui->编辑框_首重价格->setText(chosen.firstWeight);
    ui->编辑框_续重价格->setText(chosen.extraWeight);
}
