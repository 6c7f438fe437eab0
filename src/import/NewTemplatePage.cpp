#include "import/NewTemplatePage.h"

#include "core/StorageError.h"
#include "core/Texts.h"
#include "import/FormatExample.h"
#include "import/PreviewColumns.h"
#include "import/PriceWorkbook.h"
#include "import/TierColumns.h"
#include "import/WorkbookLoader.h"
#include "ui/Prompts.h"

#include "ui_NewTemplatePage.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

NewTemplatePage::NewTemplatePage(const QString& databasePath, Prompts& prompts, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::NewTemplatePage>())
    , databasePath(databasePath)
    , prompts(prompts) {
    ui->setupUi(this);
    ui->超级列表框1->setModel(&previewList);
    ui->图片框_格式示例->setPixmap(formatExamplePicture());

    loader = new WorkbookLoader(ui->按钮1, ui->组合框1, previewList, kPreviewSheetColumnWidth,
                                prompts, this);
    // Only a price list is taken, and a file refused leaves nothing of the workbook
    // before it to match, preview or save.
    loader->setReader(readListedPriceSheet);
    loader->forgetOnFailure();
    loader->acceptDropsOn(this);
    loader->showProgressIn(ui->progress);
    connect(loader, &WorkbookLoader::readFailed, this, &NewTemplatePage::showReadFailure);
    connect(loader, &WorkbookLoader::sheetRead, this, [this] {
        ui->readMessage->clear();
        ui->tierNote->clear();
        ui->readMessage->setToolTip({});
        reach(Step::SheetShown);
    });
    connect(loader, &WorkbookLoader::readingChanged, this, &NewTemplatePage::enableSteps);

    connect(ui->按钮2, &QPushButton::clicked, this, [this] {
        if (withinMemory([this] { matchRegions(previewList); }))
            reach(Step::RegionsMatched);
    });
    connect(ui->按钮3, &QPushButton::clicked, this, &NewTemplatePage::preview);
    connect(ui->按钮9, &QPushButton::clicked, this, &NewTemplatePage::save);
    connect(&saving, &QFutureWatcher<SaveResult>::finished, this, &NewTemplatePage::saved);
    connect(&saving, &QFutureWatcher<SaveResult>::progressRangeChanged, ui->progress,
            &QProgressBar::setRange);
    connect(&saving, &QFutureWatcher<SaveResult>::progressValueChanged, ui->progress,
            &QProgressBar::setValue);
    enableSteps();
}

NewTemplatePage::~NewTemplatePage() {
    saving.waitForFinished();
}

void NewTemplatePage::preview() {
    TierArrangement tiers;
    try {
        if (!withinMemory([this, &tiers] {
                tiers = previewTemplate(previewList, {ui->编辑框_新建模板手续费1->text(),
                                                      ui->编辑框_新建模板手续费2->text(),
                                                      ui->编辑框_新建模板其他手续费->text(),
                                                      ui->编辑框_新建模板联系方式->text()});
            }))
            return;
    } catch (const StorageError& failure) {
        // A fee that is no number: step 5 waits for a preview with numbers.
        prompts.failure(failure);
        reach(Step::RegionsMatched);
        return;
    }
    if (tiers.refusal) {
        prompts.error(*tiers.refusal, texts::kTitleHint);
        return;
    }
    ui->tierNote->setText(tiers.taken.isEmpty() ? QString() : takenColumnsNote(tiers.taken));
    ui->分组框1->setTitle(ui->编辑框_为模板命名->text());
    reach(Step::Previewed);
}

void NewTemplatePage::reach(Step step) {
    reached = step;
    enableSteps();
}

void NewTemplatePage::enableSteps() {
    const bool busy = loader->isReading() || savingNow;
    ui->按钮2->setEnabled(!busy && reached >= Step::SheetShown);
    ui->按钮3->setEnabled(!busy && reached >= Step::RegionsMatched);
    ui->按钮9->setEnabled(!busy && reached >= Step::Previewed);
}

void NewTemplatePage::save() {
    if (savingNow || reached < Step::Previewed)
        return;
    savingNow = true;
    const QList<QStringList> rows = previewList.allRows();
    // The rows are copied out of the list, so the database work runs on its own
    // thread while the window stays responsive.
    ui->progress->setRange(0, 0);
    ui->progress->show();
    saving.setFuture(QtConcurrent::run([path = databasePath, name = ui->编辑框_为模板命名->text(),
                                        columns = previewList.columnTitles(),
                                        rows](QPromise<SaveResult>& promise) {
        promise.setProgressRange(0, int(rows.size()));
        promise.addResult(saveTemplate(path, name, columns, rows, [&promise](int done, int) {
            promise.setProgressValue(done);
        }));
    }));
    enableSteps();
}

void NewTemplatePage::saved() {
    savingNow = false;
    enableSteps();
    ui->progress->hide();
    const SaveResult result = saving.result();
    if (result.saved)
        prompts.information(result.message);
    else
        prompts.failure(StorageError(result.message, result.reason, result.detail),
                        texts::kTitleHint);
}

bool NewTemplatePage::withinMemory(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::bad_alloc&) {
        // A step stopped halfway leaves a list that is no sheet and no template.
        previewList.clear();
        ui->分组框1->setTitle(texts::kUnnamedTemplate);
        reach(Step::None);
        prompts.error(texts::kOutOfMemory, texts::kTitleHint);
        return false;
    }
}

void NewTemplatePage::showReadFailure(const QString& message) {
    // A long file name must not push the reason out of sight: the line keeps both
    // ends, and the whole text is the tooltip.
    QLabel* line = ui->readMessage;
    line->setText(line->fontMetrics().elidedText(message, Qt::ElideMiddle, line->width()));
    line->setToolTip(message);
    // A sheet that could not be shown leaves nothing to take the steps on.
    if (previewList.columnCount() == 0) {
        ui->分组框1->setTitle(texts::kUnnamedTemplate);
        reach(Step::None);
    }
}
