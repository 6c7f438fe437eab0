#include "editor/EditorWindow.h"

#include "core/DatabaseReasons.h"
#include "core/StorageError.h"
#include "core/TemplateLayout.h"
#include "core/TemplateStore.h"
#include "core/Texts.h"
#include "editor/BrowserProfile.h"
#include "editor/BrowserRendering.h"
#include "editor/BrowserSandbox.h"
#include "editor/EditorList.h"
#include "editor/PageAutomation.h"
#include "import/WorkbookLoader.h"
#include "ui/ListSort.h"
#include "ui/TemplatePicker.h"

#include "ui_EditorWindow.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMargins>
#include <QResizeEvent>
#include <QScreen>
#include <QUrl>
#include <QWebEnginePage>
#include <algorithm>
#include <initializer_list>
#include <unistd.h>

namespace {

// Width of the sheet columns of a workbook shown in the editor list.
constexpr int kSheetColumnWidth = 80;

// The window's laid-out size opens this far from the corner of the screen's free area.
constexpr QPoint kOpeningOffset(50, 50);
// The size below which a control would lose its room: the address box keeps its
// smallest width beside the panel, the list shows several rows and the price
// boxes stay under it.
constexpr QSize kMinimumSize(740, 480);
// Room for the window's frame, its borders and title bar, which the window's size
// leaves out but the screen must hold.
constexpr QMargins kFrameAllowance(8, 40, 8, 8);

// Distances kept to the window's edges at any size, as EditorWindow.ui lays the
// controls out in a window of 1366×692: from the browser's right edge to the
// window's right edge, less the list's width; from the browser's, the list's and
// the panel's bottom edges to the window's bottom edge; from the panel and the
// list to the right edge; and the gaps of the address row.
constexpr int kBrowserRightMargin = 50;
constexpr int kBrowserBottomMargin = 52;
constexpr int kListBottomMargin = 148;
constexpr int kPanelBottomMargin = 36;
constexpr int kPanelRightMargin = 15;
constexpr int kAddressRowGap = 5;
constexpr int kAddressToPanelGap = 10;
// The status line sits under the browser.
constexpr int kStatusGap = 4;

// What the status line says of a right-click whose region code went to the page.
QString statusText(PageAutomation::Outcome outcome, const ChosenRow& chosen) {
    if (outcome == PageAutomation::Outcome::Ticked)
        return texts::kRegionTicked.arg(chosen.region, chosen.code);
    if (outcome == PageAutomation::Outcome::NotFound)
        return texts::kRegionNotOnPage.arg(chosen.code);
    return texts::kPageNotLoaded;
}

} // namespace

EditorWindow::EditorWindow(const QString& databasePath, QWidget* parent)
    : EditorWindow(databasePath, nullptr, parent) {}

EditorWindow::EditorWindow(const QString& databasePath, Prompts& prompts, QWidget* parent)
    : EditorWindow(databasePath, &prompts, parent) {}

EditorWindow::EditorWindow(const QString& databasePath, Prompts* externalPrompts, QWidget* parent)
    : QWidget(parent)
    , sandboxOff(turnOffSandboxForRoot(geteuid()))
    , softwareDrawing(drawInSoftwareWithoutHardware())
    , ui(std::make_unique<Ui::EditorWindow>())
    , databasePath(databasePath)
    , dialogPrompts(this)
    , prompts(externalPrompts ? *externalPrompts : dialogPrompts) {
    ui->setupUi(this);
    for (QWidget* control :
         std::initializer_list<QWidget*>{ui->透明标签5, ui->编辑框_首重价格, ui->透明标签20,
                                         ui->透明标签6, ui->编辑框_续重价格, ui->透明标签21})
        bottomControls.append({control, ui->分组框3->height() - control->y()});
    setMinimumSize(kMinimumSize);
    placeOnScreen();
    QStringList notes;
    if (sandboxOff)
        notes << texts::kSandboxOff;
    if (softwareDrawing)
        notes << texts::kSoftwareDrawing;
    ui->透明标签_状态->setText(notes.join(texts::kStatusSeparator));

    // Created after the browser view, the profile is deleted after it and its page.
    auto* page = new QWebEnginePage(createBrowserProfile(databasePath, this), ui->超文本浏览框1);
    ui->超文本浏览框1->setPage(page);
    automation = std::make_unique<PageAutomation>(*page);
    // A page whose drawing process ended shows nothing: the status line says so.
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status) {
                if (status != QWebEnginePage::NormalTerminationStatus)
                    ui->透明标签_状态->setText(texts::kPageNotShown);
            });

    list.setCheckable(true);
    ui->超级列表框1->setModel(&list);
    ui->组合框2->addItems(layout::levelNames());
    ui->组合框2->setCurrentIndex(-1);
    refreshTemplates();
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

EditorWindow::~EditorWindow() {
    // The page goes while the window is whole: answers of the page still pending
    // when it goes find the status line they write to.
    delete ui->超文本浏览框1;
}

void EditorWindow::placeOnScreen() {
    // The screen of the seller's click that opens the window.
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    const QRect free = (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
    const QSize room = free.marginsRemoved(kFrameAllowance).size();
    const QSize opening = size().boundedTo(room).expandedTo(minimumSize());
    resize(opening);
    // The frame opens at the usual offset where the screen has room for it, nearer
    // the corner where it has not.
    const QSize spare = room - opening;
    move(free.topLeft() + QPoint(std::clamp(spare.width(), 0, kOpeningOffset.x()),
                                 std::clamp(spare.height(), 0, kOpeningOffset.y())));
}

void EditorWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int width = event->size().width();
    const int height = event->size().height();
    QWidget* listView = ui->超级列表框1;
    QWidget* panel = ui->分组框3;
    panel->setGeometry(width - panel->width() - kPanelRightMargin, panel->y(), panel->width(),
                       height - panel->y() - kPanelBottomMargin);
    listView->setGeometry(width - listView->width() - kPanelRightMargin, listView->y(),
                          listView->width(), height - listView->y() - kListBottomMargin);
    for (const auto& [control, distance] : bottomControls)
        control->move(control->x(), panel->height() - distance);

    QWidget* view = ui->超文本浏览框1;
    const QRect browser(view->pos(), QSize(width - listView->width() - kBrowserRightMargin,
                                           height - view->y() - kBrowserBottomMargin));
    view->setGeometry(browser);
    QWidget* status = ui->透明标签_状态;
    status->setGeometry(browser.x(), browser.y() + browser.height() + kStatusGap, browser.width(),
                        status->height());

    // The address box gives way to the panel, between its smallest and its laid-out width.
    QWidget* address = ui->编辑框2;
    QWidget* open = ui->按钮4;
    address->resize(panel->x() - kAddressToPanelGap - open->width() - kAddressRowGap - address->x(),
                    address->height());
    open->move(address->x() + address->width() + kAddressRowGap, open->y());
}

void EditorWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refreshTemplates();
}

void EditorWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A second click on 按钮19 brings the open window to the front and activates it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refreshTemplates();
}

void EditorWindow::refreshTemplates() {
    try {
        fillTemplatePicker(*ui->组合框3, TemplateStore(databasePath).templateNames(),
                           ui->组合框3->currentText());
        catalogueFailing = false;
    } catch (const StorageError& failure) {
        // Shown once until the file reads again: closing the message activates the
        // window, which reads the file again.
        if (!std::exchange(catalogueFailing, true))
            prompts.failure(failure);
    }
}

void EditorWindow::loadTemplate() {
    const QString templateName = ui->组合框3->currentText();
    QStringList tiers;
    try {
        tiers = loadTemplateAtLevel(TemplateStore(databasePath), templateName,
                                    ui->组合框2->currentText(), list);
    } catch (const StorageError& failure) {
        prompts.failure(dbreasons::forAction(failure, texts::kQueryFailed));
        // A template that is gone leaves the drop-down.
        refreshTemplates();
        return;
    }
    // A level chosen before a template reads nothing, and says nothing.
    if (templateName.isEmpty())
        return;
    QString note = texts::kTemplateRead;
    if (!tiers.isEmpty())
        note += QLatin1Char('\n') + texts::kTiersOnForm.arg(tiers.first());
    if (tiers.size() > 1)
        note += texts::kTiersNotOnForm.arg(tiers.mid(1).join(u'、'));
    prompts.information(note);
}

void EditorWindow::matchRegions() {
    matchRegionCodes(list);
    prompts.information(texts::kRegionsMatched);
}

void EditorWindow::chooseRow(int row) {
    const ChosenRow chosen = markChosenRow(list, row);
    ui->编辑框_首重价格->setText(chosen.firstWeight);
    ui->编辑框_续重价格->setText(chosen.extraWeight);
    const int choice = ++rowChoices;
    if (chosen.code.isEmpty()) {
        ui->透明标签_状态->setText(texts::kRowWithoutCode.arg(chosen.region));
        return;
    }
    automation->chooseRegion(chosen.code, [this, choice, chosen](PageAutomation::Outcome outcome) {
        if (choice == rowChoices)
            ui->透明标签_状态->setText(statusText(outcome, chosen));
    });
}
