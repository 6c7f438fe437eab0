/*
 * Ties a choose button, a sheet drop-down and a target list to workbook reads that run off the GUI
 * thread. openWorkbook() and readSheetAt() each fill an Outcome with what the read is for and hand
 * it, with a read function, to startRead(), which runs it through QtConcurrent under the watcher.
 * workbookRead() takes the result back on the GUI thread, fills the drop-down and the per-position
 * sheet cache, and calls showSelectedSheet() to rebuild the list. The reading flag disables the
 * button and drop-down and makes new opens and drops be ignored until that result is handled.
 */
#include "import/WorkbookLoader.h"

#include "core/StorageError.h"
#include "core/Texts.h"
#include "ui/Prompts.h"
#include "ui/ReportList.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// The first local file among dropped data, or empty.
QString droppedFile(const QMimeData* data) {
    if (!data)
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

} // namespace

WorkbookLoader::WorkbookLoader(QAbstractButton* chooseButton, QComboBox* sheetBox,
                               ReportList& target, int sheetColumnWidth, Prompts& prompts,
                               QObject* parent)
    : QObject(parent)
    , chooseButton(chooseButton)
    , sheetBox(sheetBox)
    , target(target)
    , sheetColumnWidth(sheetColumnWidth)
    , prompts(prompts) {
    connect(chooseButton, &QAbstractButton::clicked, this, &WorkbookLoader::chooseWorkbook);
    connect(sheetBox, &QComboBox::currentIndexChanged, this, &WorkbookLoader::showSelectedSheet);
    connect(&watcher, &QFutureWatcher<Outcome>::finished, this, &WorkbookLoader::workbookRead);
}

WorkbookLoader::~WorkbookLoader() {
    // The read holds nothing of this object, but no thread should outlive the window.
    watcher.waitForFinished();
}

// The new path waits in pendingPath, so path still names the workbook opened before until this
// read succeeds. names.first() cannot be empty because readSheetNames() throws for a workbook
// without sheets.
void WorkbookLoader::openWorkbook(const QString& workbook) {
    if (workbook.isEmpty() || isReading())
        return;
    pendingPath = workbook;
    Outcome opening;
    opening.opened = true;
    // The reader is copied into the task, so a setReader() call during the read does not change
    // the running read.
    startRead(opening, workbook, [workbook, read = reader](Outcome& outcome) {
        outcome.names = readSheetNames(workbook);
        outcome.sheet = read(workbook, outcome.names.first());
    });
}

void WorkbookLoader::readSheetAt(int index) {
    Outcome sheet;
    sheet.index = index;
    // Path and sheet name are captured now, on the GUI thread, because the drop-down may change
    // before the task runs.
    startRead(sheet, path,
              [workbook = path, name = sheetBox->itemText(index), read = reader](Outcome& outcome) {
                  outcome.sheet = read(workbook, name);
              });
}

void WorkbookLoader::startRead(Outcome outcome, const QString& workbook,
                               std::function<void(Outcome&)> read) {
    // The task works on its own copy of the outcome and gives it back. StorageError and bad_alloc
    // become the outcome's error, so workbookRead() sees a failure as an ordinary result.
    watcher.setFuture(QtConcurrent::run([outcome, workbook, read = std::move(read)]() mutable {
        try {
            read(outcome);
        } catch (const StorageError& error) {
            outcome.error = error.message();
        } catch (const std::bad_alloc&) {
            outcome.error = ::readFailed(workbook, texts::kOutOfMemory).message();
        }
        return outcome;
    }));
    setReading(true);
}

void WorkbookLoader::setReader(Reader read) {
    reader = std::move(read);
}

void WorkbookLoader::forgetOnFailure() {
    keepOnFailure = false;
}

void WorkbookLoader::acceptDropsOn(QWidget* widget) {
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

void WorkbookLoader::showProgressIn(QProgressBar* bar) {
    progressBar = bar;
    // A bar attached while a read is already running shows at once.
    bar->setVisible(isReading());
}

bool WorkbookLoader::isReading() const {
    return reading;
}

bool WorkbookLoader::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::DragEnter) {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        // Returning true consumes the event either way; a drag is only accepted when it carries a
        // local file and nothing is being read.
        if (!droppedFile(enter->mimeData()).isEmpty() && !isReading())
            enter->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        drop->acceptProposedAction();
        // openWorkbook() ignores an empty path or a drop during a read.
        openWorkbook(droppedFile(drop->mimeData()));
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void WorkbookLoader::chooseWorkbook() {
    // A cancelled dialog gives an empty name, which opens nothing.
    openWorkbook(prompts.chooseFile(workbookFileFilter()));
}

void WorkbookLoader::workbookRead() {
    Outcome outcome = watcher.result();
    setReading(false);
    if (!outcome.error.isEmpty()) {
        // A workbook that cannot be opened, or a sheet of it that cannot be read,
        // leaves nothing in the list to go on with.
        if (!keepOnFailure || !outcome.opened) {
            // Only after forgetOnFailure(): the drop-down and the cache are emptied and path is
            // cleared.
            if (outcome.opened)
                showWorkbook({}, {});
            target.clear();
        }
        emit readFailed(outcome.error);
        return;
    }
    if (outcome.opened)
        showWorkbook(pendingPath, outcome.names);
    // For an open, index is still 0, so the first sheet lands in the first slot of the freshly
    // sized cache.
    sheets[outcome.index] = std::move(outcome.sheet);
    showSelectedSheet();
}

void WorkbookLoader::showWorkbook(const QString& workbook, const QStringList& names) {
    path = workbook;
    sheets = QList<std::optional<SheetData>>(names.size());
    // Blocked so that refilling the drop-down does not start showSelectedSheet() before the cache
    // holds the sheet read.
    const QSignalBlocker blocker(sheetBox);
    sheetBox->clear();
    sheetBox->addItems(names);
}

void WorkbookLoader::showSelectedSheet() {
    const int index = sheetBox->currentIndex();
    // -1 when the drop-down is empty.
    if (index < 0 || index >= sheets.size())
        return;
    if (!sheets[index]) {
        readSheetAt(index);
        return;
    }
    QString failure;
    try {
        // A cached refused sheet makes showSheet() throw again, so choosing it later reports it
        // without a new read.
        showSheet(target, *sheets[index], sheetColumnWidth);
    } catch (const StorageError& error) {
        failure = error.message();
    } catch (const std::bad_alloc&) {
        failure = ::readFailed(path, texts::kOutOfMemory).message();
    }
    if (!failure.isEmpty()) {
        // The list must not go on showing another sheet under this one's name.
        target.clear();
        emit readFailed(failure);
        return;
    }
    emit sheetRead();
}

void WorkbookLoader::setReading(bool now) {
    reading = now;
    chooseButton->setEnabled(!reading);
    sheetBox->setEnabled(!reading);
    emit readingChanged(reading);
    if (progressBar) {
        // A range of 0 to 0 turns the bar into a busy indicator with no percentage.
        progressBar->setRange(0, 0);
        progressBar->setVisible(reading);
    }
}
