#include "batch/BatchPage.h"

#include "batch/BatchExport.h"
#include "batch/BatchTexts.h"
#include "core/StorageError.h"
#include "core/TemplateLayout.h"
#include "core/TemplateStore.h"
#include "import/WorkbookLoader.h"
#include "ui/Prompts.h"

#include "ui_BatchPage.h"

#include <QPromise>
#include <QSignalBlocker>
#include <QtConcurrent/QtConcurrentRun>

using batch::Mode;
namespace texts = batch::texts;

namespace {

// Display width of the sheet's columns.
constexpr int kSheetColumnWidth = 90;

} // namespace

BatchPage::BatchPage(const QString& databasePath, Prompts& prompts, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::BatchPage>())
    , databasePath(databasePath)
    , prompts(prompts) {
    ui->setupUi(this);
    columnBoxes = {ui->组合框_收货地址列, ui->组合框_省份列,    ui->组合框_城市列,
                   ui->组合框_重量列,     ui->组合框_运费列,    ui->组合框_体积列,
                   ui->组合框_运单号列,   ui->组合框_快递公司列};
    ui->组合框_收费级别->addItems(layout::levelNames());
    ui->超级列表框_批量结果->setModel(&sheetList);

    loader = new WorkbookLoader(ui->按钮_选择表格, ui->组合框_工作表, sheetList, kSheetColumnWidth,
                                prompts, this);
    loader->acceptDropsOn(this);
    loader->showProgressIn(ui->进度条_批量);
    connect(loader, &WorkbookLoader::readFailed, ui->标签_表格提示, &QLabel::setText);
    connect(loader, &WorkbookLoader::sheetRead, this, &BatchPage::showSheet);

    for (QComboBox* box : columnBoxes) {
        connect(box, &QComboBox::currentIndexChanged, this, &BatchPage::updateReadiness);
        connect(box, &QComboBox::currentIndexChanged, this, &BatchPage::inputsChanged);
    }
    connect(ui->单选框_账单核对, &QRadioButton::toggled, this, &BatchPage::updateReadiness);
    connect(ui->单选框_账单核对, &QRadioButton::toggled, this, &BatchPage::inputsChanged);
    for (QComboBox* box : {ui->组合框_账单模板, ui->组合框_收费级别})
        connect(box, &QComboBox::currentIndexChanged, this, &BatchPage::inputsChanged);
    connect(ui->按钮_开始计算, &QPushButton::clicked, this, &BatchPage::start);
    connect(ui->按钮_取消, &QPushButton::clicked, &work, &QFutureWatcher<Outcome>::cancel);
    connect(ui->选择框_只看不一致, &QCheckBox::toggled, this, &BatchPage::showResult);
    connect(ui->按钮_导出, &QPushButton::clicked, this, &BatchPage::exportResult);
    connect(&work, &QFutureWatcher<Outcome>::finished, this, &BatchPage::workDone);
    connect(&work, &QFutureWatcher<Outcome>::progressRangeChanged, ui->进度条_批量,
            &QProgressBar::setRange);
    connect(&work, &QFutureWatcher<Outcome>::progressValueChanged, ui->进度条_批量,
            &QProgressBar::setValue);
    updateReadiness();
}

BatchPage::~BatchPage() {
    work.cancel();
    work.waitForFinished();
}

void BatchPage::setCatalogue(const QStringList& names) {
    templateNames = names;
    const QString chosen = ui->组合框_账单模板->currentText();
    {
        // The catalogue is read again at every page change; the bill's template
        // stays chosen.
        const QSignalBlocker blocker(ui->组合框_账单模板);
        ui->组合框_账单模板->clear();
        ui->组合框_账单模板->addItems(names);
        ui->组合框_账单模板->setCurrentIndex(std::max(0, int(names.indexOf(chosen))));
    }
    if (ui->组合框_账单模板->currentText() != chosen)
        inputsChanged();
    updateReadiness();
}

void BatchPage::setBillingWeight(const fee::BillingWeight& billing) {
    if (billing == billingWeight)
        return;
    billingWeight = billing;
    inputsChanged();
}

void BatchPage::openWorkbook(const QString& path) {
    loader->openWorkbook(path);
}

void BatchPage::inputsChanged() {
    work.cancel();
    clearResult();
}

void BatchPage::clearResult() {
    result.reset();
    resultList.clear();
    ui->按钮_导出->setEnabled(false);
    ui->超级列表框_批量结果->setModel(&sheetList);
    ui->编辑框_汇总->clear();
}

void BatchPage::showSheet() {
    // A new sheet ends the work on the one before.
    inputsChanged();
    // The drop-downs offer the sheet's columns; the list's first column is its ID.
    const QStringList headers = sheetList.columnTitles().mid(1);
    const batch::SheetColumns recognised = batch::recogniseColumns(headers);
    for (int role = 0; role < batch::kRoleCount; ++role) {
        QComboBox* box = columnBoxes[std::size_t(role)];
        const QSignalBlocker blocker(box);
        box->clear();
        box->addItem(texts::kNoColumn);
        box->addItems(headers);
        box->setCurrentIndex(recognised.columns[std::size_t(role)] + 1);
    }
    updateReadiness();
    emit sheetShown();
}

batch::SheetColumns BatchPage::chosenColumns() const {
    // Item 0 is "none"; item i is the sheet's column i - 1, which is the list's column i.
    batch::SheetColumns columns;
    for (int role = 0; role < batch::kRoleCount; ++role) {
        const int item = columnBoxes[std::size_t(role)]->currentIndex();
        columns.columns[std::size_t(role)] = item > 0 ? item : -1;
    }
    return columns;
}

Mode BatchPage::chosenMode() const {
    return ui->单选框_账单核对->isChecked() ? Mode::Check : Mode::Quote;
}

void BatchPage::updateReadiness() {
    const Mode mode = chosenMode();
    ui->组合框_账单模板->setEnabled(mode == Mode::Check);
    QString problem;
    if (sheetList.columnCount() > 0)
        problem = batch::missingColumns(chosenColumns(), mode);
    if (problem.isEmpty() && templateNames.isEmpty())
        problem = texts::kNoTemplates;
    ui->标签_表格提示->setText(problem);
    ui->按钮_开始计算->setEnabled(problem.isEmpty() && sheetList.columnCount() > 0 && !isWorking());
}

void BatchPage::start() {
    if (isWorking())
        return;
    const Mode mode = chosenMode();
    const QStringList names =
        mode == Mode::Quote ? templateNames : QStringList{ui->组合框_账单模板->currentText()};
    const batch::PricingOptions options{layout::levelIndex(ui->组合框_收费级别->currentText()),
                                        billingWeight};
    // The result of a run before goes now: one cancelled leaves none.
    clearResult();
    resultMode = mode;
    resultOptions = options;
    working = true;
    ui->按钮_开始计算->setEnabled(false);
    ui->按钮_取消->setEnabled(true);
    ui->进度条_批量->setRange(0, 0);
    ui->进度条_批量->show();
    // The rows are copied out of the list, so the pricing runs on its own thread
    // while the page stays usable.
    work.setFuture(QtConcurrent::run([path = databasePath, rows = sheetList.allRows(),
                                      columns = chosenColumns(), names, options,
                                      mode](QPromise<Outcome>& promise) {
        const batch::Progress progress = [&promise](int done, int total) {
            promise.setProgressRange(0, total);
            promise.setProgressValue(done);
            return !promise.isCanceled();
        };
        Outcome outcome;
        try {
            const QList<batch::PriceTemplate> templates =
                batch::readTemplates(TemplateStore(path), names);
            outcome.table =
                mode == Mode::Quote
                    ? batch::quoteOrders(rows, columns, templates, options, progress)
                    : batch::checkBill(rows, columns, templates.first(), options, progress);
        } catch (const StorageError& failure) {
            outcome.failure = failure;
        }
        promise.addResult(outcome);
    }));
}

void BatchPage::workDone() {
    working = false;
    ui->按钮_取消->setEnabled(false);
    ui->进度条_批量->hide();
    updateReadiness();
    if (work.isCanceled() || work.future().resultCount() == 0) {
        ui->标签_表格提示->setText(texts::kCancelled);
        emit workEnded();
        return;
    }
    const Outcome outcome = work.result();
    if (outcome.failure) {
        prompts.failure(*outcome.failure);
    } else if (outcome.table) {
        result = outcome.table;
        showResult();
    }
    emit workEnded();
}

void BatchPage::showResult() {
    if (!result)
        return;
    const batch::BatchTable shown = shownTable();
    batch::showTable(shown, resultList);
    ui->超级列表框_批量结果->setModel(&resultList);
    QStringList lines;
    for (const QStringList& line : shown.summary)
        lines << batch::summaryText(line);
    ui->编辑框_汇总->setPlainText(lines.join(QLatin1Char('\n')));
    ui->按钮_导出->setEnabled(true);
}

batch::BatchTable BatchPage::shownTable() const {
    return ui->选择框_只看不一致->isChecked() ? batch::flaggedOnly(*result) : *result;
}

void BatchPage::exportResult() {
    if (!result)
        return;
    // The dialog gives the name the ending of the type chosen, and has the seller
    // confirm replacing a file.
    const QString path = prompts.chooseSaveFile(texts::kExportFilter);
    if (path.isEmpty())
        return;
    try {
        batch::exportTable(shownTable(),
                           resultMode == Mode::Quote ? texts::kQuoteSheet : texts::kCheckSheet,
                           resultOptions, path);
        prompts.information(texts::kExported.arg(path));
    } catch (const StorageError& failure) {
        prompts.failure(failure);
    }
}
