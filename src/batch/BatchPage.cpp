#include "batch/BatchPage.h"

#include "batch/BatchExport.h"
#include "batch/BatchTexts.h"
#include "core/StorageError.h"
#include "core/TemplateLayout.h"
#include "core/TemplateStore.h"
#include "import/WorkbookLoader.h"
#include "ui/Prompts.h"

#include "ui_BatchPage.h"

#include <QFileInfo>
#include <QPromise>
#include <QSignalBlocker>
#include <QtConcurrent/QtConcurrentRun>
#include <new>
#include <numeric>

using batch::Mode;
namespace texts = batch::texts;

namespace {

// Display width of the sheet's columns.
constexpr int kSheetColumnWidth = 90;
// The progress bar moves every this many rows; the stop is looked for at every row.
constexpr int kProgressStep = 256;

} // namespace

// The rows of a result, each priced again from its sheet row when the list or an
// export asks for it, so that the page keeps no cells of its own for them.
class BatchPage::ResultRows : public RowSource {
public:
    ResultRows(std::unique_ptr<batch::SheetPricer> pricer, QList<QStringList> sheetRows)
        : pricer(std::move(pricer))
        , sheetRows(std::move(sheetRows)) {}

    // The row of the table for the sheet's row `key`.
    const batch::TableRow& row(qint64 key) const {
        if (key != madeKey) {
            made = pricer->row(sheetRows[key], int(key) + 1);
            madeKey = key;
        }
        return made;
    }

    QString cell(qint64 key, int column) const override { return row(key).cells.value(column); }

    const batch::SheetPricer& table() const { return *pricer; }

private:
    const std::unique_ptr<batch::SheetPricer> pricer;
    const QList<QStringList> sheetRows;
    // The list asks for a row's cells one by one: the row made last is kept.
    mutable qint64 madeKey = -1;
    mutable batch::TableRow made;
};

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
    ui->进度条_批量->setFormat(texts::kProgress);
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
    // A template added, renamed or deleted changes what the sheet is priced with.
    if (names != templateNames)
        templatesChanged();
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
    updateReadiness();
}

void BatchPage::templatesChanged() {
    inputsChanged();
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
    resultConditions = {options};
    if (mode == Mode::Check)
        resultConditions = {options, names.first(), QFileInfo(loader->workbookPath()).fileName()};
    working = true;
    ui->按钮_开始计算->setEnabled(false);
    ui->按钮_取消->setEnabled(true);
    ui->进度条_批量->setRange(0, 0);
    ui->进度条_批量->show();
    // The rows are copied out of the list, so the pricing runs on its own thread
    // while the page stays usable; it looks for the stop before each template read
    // and each row priced.
    work.setFuture(QtConcurrent::run([path = databasePath, rows = sheetList.allRows(),
                                      columns = chosenColumns(), names, options,
                                      mode](QPromise<Outcome>& promise) {
        const auto goOn = [&promise] { return !promise.isCanceled(); };
        Outcome outcome;
        try {
            QList<batch::PriceTemplate> templates =
                batch::readTemplates(TemplateStore(path), names, goOn);
            auto pricer =
                std::make_unique<batch::SheetPricer>(mode, columns, std::move(templates), options);
            Result result;
            result.rowCount = rows.size();
            promise.setProgressRange(0, int(rows.size()));
            for (qint64 row = 0; row < rows.size(); ++row) {
                if (!goOn())
                    return;
                if (row % kProgressStep == 0)
                    promise.setProgressValue(int(row));
                if (pricer->add(rows[row], int(row) + 1).flagged)
                    result.flaggedRows << row;
            }
            promise.setProgressValue(int(rows.size()));
            result.summary = pricer->summary();
            result.rows = std::make_shared<ResultRows>(std::move(pricer), rows);
            outcome.result = std::move(result);
        } catch (const StorageError& failure) {
            outcome.failure = failure;
        } catch (const std::bad_alloc&) {
            outcome.failure = StorageError(texts::kOutOfMemory, texts::kOutOfMemoryReason);
        }
        promise.addResult(std::move(outcome));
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
    } else if (outcome.result) {
        result = outcome.result;
        showResult();
    }
    emit workEnded();
}

void BatchPage::showResult() {
    if (!result)
        return;
    resultList.setColumns(batch::tableColumns(result->rows->table().titles()));
    resultList.showSourceRows(result->rows, shownRows());
    ui->超级列表框_批量结果->setModel(&resultList);
    QStringList lines;
    for (const QStringList& line : result->summary)
        lines << batch::summaryText(line);
    ui->编辑框_汇总->setPlainText(lines.join(QLatin1Char('\n')));
    ui->按钮_导出->setEnabled(true);
}

QList<qint64> BatchPage::shownRows() const {
    if (ui->选择框_只看不一致->isChecked())
        return result->flaggedRows;
    QList<qint64> keys(result->rowCount);
    std::iota(keys.begin(), keys.end(), qint64(0));
    return keys;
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
        const batch::SheetPricer& table = result->rows->table();
        batch::TableWriter writer(
            path, resultMode == Mode::Quote ? texts::kQuoteSheet : texts::kCheckSheet,
            resultConditions, table.titles(), table.numberColumns());
        for (const qint64 key : shownRows())
            writer.write(result->rows->row(key));
        writer.finish(result->summary);
        prompts.information(texts::kExported.arg(path));
    } catch (const StorageError& failure) {
        prompts.failure(failure);
    } catch (const std::bad_alloc&) {
        prompts.failure(StorageError(texts::kExportFailed.arg(path), texts::kOutOfMemoryReason));
    }
}
