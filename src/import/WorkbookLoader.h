#pragma once

#include "import/WorkbookReader.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QAbstractButton;
class QComboBox;
class QProgressBar;
class Prompts;
class ReportList;

// Step 1 of loading a price table from a workbook, for any window that has a
// choose button, a sheet drop-down and a target list: the button asks for a file
// and opens it, the drop-down lists the sheets of the workbook opened last, and
// the chosen sheet is shown in the list with the given width for the sheet columns.
// Opening reads the workbook's sheet list and its first sheet, in the background;
// another sheet is read, also in the background, when it is first chosen. The
// sheets read are kept until the next workbook is opened, so choosing one again
// only rebuilds the list.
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
    // What reads one sheet of a workbook in the background: readListedSheet()
    // unless a window that takes only some workbooks gives its own. A throw when
    // opening refuses the workbook; a refused sheet shows as readFailed().
    using Reader = std::function<SheetData(const QString& path, const QString& sheetName)>;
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
    // A read of a workbook or of a sheet began or ended.
    void readingChanged(bool reading);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseWorkbook();
    void workbookRead();
    // Lists the workbook's sheet names in the drop-down, none read yet.
    void showWorkbook(const QString& workbook, const QStringList& names);
    void showSelectedSheet();
    // Reads a sheet of the workbook opened last in the background.
    void readSheetAt(int index);
    void setReading(bool now);

    QAbstractButton* chooseButton;
    QComboBox* sheetBox;
    ReportList& target;
    const int sheetColumnWidth;
    Prompts& prompts;
    // What a read in the background gives: for an opened workbook its sheet names
    // and first sheet, for a sheet chosen later that sheet; or why there is none.
    struct Outcome {
        bool opened = false;
        QStringList names;
        int index = 0;
        SheetData sheet;
        QString error;
    };

    // Runs a read in the background; a refusal becomes the outcome's error.
    void startRead(Outcome outcome, const QString& workbook, std::function<void(Outcome&)> read);

    QPointer<QProgressBar> progressBar;
    QFutureWatcher<Outcome> watcher;
    // Set from the start of a read until its result is handled; a quick read can end
    // before the watcher is asked, so the watcher's own state cannot serve.
    bool reading = false;
    Reader reader = [](const QString& workbook, const QString& sheetName) {
        return readListedSheet(workbook, sheetName);
    };
    bool keepOnFailure = true;
    QString pendingPath;
    QString path;
    // The sheets of the workbook opened last, by drop-down position, once read.
    QList<std::optional<SheetData>> sheets;
};
