#pragma once

#include "import/WorkbookReader.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QComboBox;
class QProgressBar;
class Prompts;
class ReportList;

// Step 1 of loading a price table from a workbook, for any window that has a
// choose button, a sheet drop-down and a target list: the button asks for a file
// and opens it, the drop-down lists the sheets of the workbook opened last, and
// the chosen sheet is shown in the list with the given width for the sheet columns.
// The workbook is read in the background; the sheets it holds are kept until the
// next workbook is opened, so choosing another sheet only rebuilds the list.
class WorkbookLoader : public QObject {
    Q_OBJECT

public:
    WorkbookLoader(QAbstractButton* chooseButton, QComboBox* sheetBox, ReportList& target,
                   int sheetColumnWidth, Prompts& prompts, QObject* parent = nullptr);
    ~WorkbookLoader() override;

    // Opens a workbook by path (a dropped file, a test): on success the drop-down
    // holds its sheet names and the list shows its first sheet; on failure both keep
    // what they held (unless forgetOnFailure() was called) and readFailed() tells
    // why. A sheet that is refused (far too wide) leaves the list empty and
    // readFailed() names the cause. An empty path does nothing.
    void openWorkbook(const QString& path);
    // What reads a workbook in the background: readWorkbook() unless a window that
    // takes only some workbooks gives its own.
    using Reader = std::function<QList<SheetData>(const QString& path)>;
    void setReader(Reader read);
    // Makes a workbook that cannot be read empty the drop-down and the list and
    // forget the workbook opened before, so that nothing of it goes on into the
    // window's next steps.
    void forgetOnFailure();
    // Lets a widget take workbooks dropped onto it.
    void acceptDropsOn(QWidget* widget);
    // Shows a busy bar that is visible only while reading.
    void showProgressIn(QProgressBar* bar);

    // The path of the workbook opened last, or empty.
    QString workbookPath() const { return path; }
    bool isReading() const;

signals:
    // The list has been rebuilt from a sheet.
    void sheetRead();
    // A workbook or the chosen sheet could not be read; the message names the file
    // and the reason.
    void readFailed(const QString& message);
    // A workbook read began or ended.
    void readingChanged(bool reading);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseWorkbook();
    void workbookRead();
    // Takes the workbook's sheets and lists their names in the drop-down.
    void showWorkbook(const QString& workbook, QList<SheetData> workbookSheets);
    void showSelectedSheet();
    void setReading(bool now);

    QAbstractButton* chooseButton;
    QComboBox* sheetBox;
    ReportList& target;
    const int sheetColumnWidth;
    Prompts& prompts;
    // What a read in the background gives: the sheets, or why there are none.
    struct Outcome {
        QList<SheetData> sheets;
        QString error;
    };

    QPointer<QProgressBar> progressBar;
    QFutureWatcher<Outcome> watcher;
    // Set from the start of a read until its result is handled; a quick read can end
    // before the watcher is asked, so the watcher's own state cannot serve.
    bool reading = false;
    Reader reader = [](const QString& workbook) { return readWorkbook(workbook); };
    bool keepOnFailure = true;
    QString pendingPath;
    QString path;
    QList<SheetData> sheets;
};
