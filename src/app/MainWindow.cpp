#include "app/MainWindow.h"

#include "app/DatabaseDialog.h"
#include "app/ProgramFiles.h"
#include "batch/BatchPage.h"
#include "core/DatabaseLocation.h"
#include "core/StorageError.h"
#include "core/TemplateStore.h"
#include "core/Texts.h"
#include "fee/FeeQueryPage.h"
#include "import/NewTemplatePage.h"
#include "maintain/MaintenancePage.h"
#include "ui/BillingWeightMenu.h"
#include "ui/DesignedLayout.h"
#include "ui/Prompts.h"

#include "ui_MainWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Puts a page into a tab so that it fills it; the page's controls grow with it as
// its .ui file says.
template <typename Page> Page* placePage(QWidget* tab, Page* page) {
    DesignedLayout::install(page);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    return page;
}

} // namespace

// The picture of the side panel lives in the resources of this static library.
static void initResources() {
    Q_INIT_RESOURCE(app);
}

MainWindow::MainWindow(const QString& databasePath, Prompts& prompts, PasswordKeeper& keyring,
                       QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::MainWindow>())
    , databasePath(databasePath)
    , prompts(prompts)
    , keyring(keyring)
    , editor(databasePath) {
    initResources();
    ui->setupUi(this);
    // The frame grows with the window from the size it opens at.
    layout()->activate();
    DesignedLayout::install(ui->centralwidget);
    feePage = placePage(ui->feeQueryTab, new FeeQueryPage(databasePath, prompts));
    templatePage = placePage(ui->newTemplateTab, new NewTemplatePage(databasePath, prompts));
    maintainPage = placePage(ui->maintenanceTab, new MaintenancePage(databasePath, prompts));
    batchQuotePage = placePage(ui->batchTab, new BatchPage(databasePath, prompts));
    // One billing weight for the fee page and the batch page, kept in the settings.
    billingWeight = new BillingWeightMenu(ui->menuSettings, ui->actionAbout, this);
    feePage->setBillingWeight(billingWeight->billingWeight());
    batchQuotePage->setBillingWeight(billingWeight->billingWeight());
    connect(billingWeight, &BillingWeightMenu::changed, feePage, &FeeQueryPage::setBillingWeight);
    connect(billingWeight, &BillingWeightMenu::changed, batchQuotePage,
            &BatchPage::setBillingWeight);

    connect(ui->选择夹1, &QTabWidget::currentChanged, this, &MainWindow::refreshCatalogue);
    // The fee page's reading thread hears of other seats' changes and reads the
    // names then, off the window's thread.
    connect(feePage, &FeeQueryPage::catalogueChanged, this, [this](const QStringList& names) {
        maintainPage->setCatalogue(names);
        batchQuotePage->setCatalogue(names);
    });
    // A batch result priced with templates that changed since goes.
    connect(feePage, &FeeQueryPage::templatesChanged, batchQuotePage, &BatchPage::templatesChanged);
    connect(maintainPage, &MaintenancePage::templatesChanged, batchQuotePage,
            &BatchPage::templatesChanged);
    // The maintenance page has read the names after its change, and shows them.
    connect(maintainPage, &MaintenancePage::catalogueChanged, this,
            [this](const QStringList& names) {
                feePage->setCatalogue(names);
                batchQuotePage->setCatalogue(names);
            });
    connect(ui->actionCheckUpdate, &QAction::triggered, this, [this] { openHelpPage({}); });
    connect(ui->actionTutorial, &QAction::triggered, this, [this] { openHelpPage({}); });
    connect(ui->actionAbout, &QAction::triggered, this, &MainWindow::showAbout);
    connect(ui->actionDatabase, &QAction::triggered, this, &MainWindow::chooseDatabase);
    for (QLabel* link : {ui->超级链接框2, ui->超级链接框3, ui->超级链接框4, ui->超级链接框5})
        connect(link, &QLabel::linkActivated, this, &MainWindow::openHelpPage);
    connect(ui->按钮19, &QPushButton::clicked, this, &MainWindow::openEditorWindow);

    try {
        TemplateStore(databasePath).createIfMissing();
        refreshCatalogue();
    } catch (const StorageError& failure) {
        prompts.failure(failure);
    }
    feePage->resetDestination();
}

MainWindow::~MainWindow() = default;

void MainWindow::refreshCatalogue() {
    // A file that cannot be read shows no templates, and says why.
    QStringList names;
    try {
        names = TemplateStore(databasePath).templateNames();
    } catch (const StorageError& failure) {
        prompts.failure(failure);
    }
    maintainPage->setCatalogue(names);
    feePage->setCatalogue(names);
    batchQuotePage->setCatalogue(names);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    QCoreApplication::quit();
}

void MainWindow::openHelpPage(const QString& anchor) {
    QUrl page = QUrl::fromLocalFile(programfiles::helpPage(QCoreApplication::applicationDirPath()));
    if (anchor.startsWith(QLatin1Char('#')))
        page.setFragment(anchor.mid(1));
    QDesktopServices::openUrl(page);
}

void MainWindow::showAbout() {
    prompts.information(texts::kAbout.arg(texts::kMainWindowTitle, QStringLiteral(KUAIDI_VERSION),
                                          location::shown(databasePath)),
                        texts::kTitleAbout);
}

void MainWindow::openEditorWindow() {
    QString error;
    if (!editor.open(&error))
        prompts.error(error);
}

void MainWindow::chooseDatabase() {
    DatabaseDialog dialog(choiceFor(databasePath), keyring, prompts, this);
    if (dialog.exec() == QDialog::Accepted && dialog.location() != databasePath)
        emit databaseChosen(dialog.location());
}
