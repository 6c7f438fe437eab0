#pragma once

#include "batch/BatchExport.h"
#include "batch/BatchPricing.h"
#include "batch/SheetColumns.h"
#include "core/BillingWeight.h"
#include "core/StorageError.h"
#include "ui/ReportList.h"

#include <QFutureWatcher>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class QComboBox;
class Prompts;
class WorkbookLoader;
namespace Ui {
class BatchPage;
}

// The page 批量计算与对账: an order sheet priced with every template, or a courier's
// bill checked against its template, then exported. The sheet is read and priced on
// worker threads; the page stays usable and the pricing can be cancelled.
class BatchPage : public QWidget {
    Q_OBJECT

public:
    BatchPage(const QString& databasePath, Prompts& prompts, QWidget* parent = nullptr);
    ~BatchPage() override;

    // The templates an order sheet is priced with, and a bill may belong to.
    void setCatalogue(const QStringList& names);
    // How the weight charged follows from the weight and the sheet's volume column; a
    // change clears a result priced otherwise.
    void setBillingWeight(const fee::BillingWeight& billing);
    // Opens a workbook, as choosing or dropping it does.
    void openWorkbook(const QString& path);
    bool isWorking() const { return working; }
    // The templates changed in the store (a row, a price, a name): a result priced
    // with them before goes, as it does when an input changes.
    void templatesChanged();

signals:
    // The sheet of the workbook is shown and its columns recognised.
    void sheetShown();
    // The pricing ended: its table is shown, or it was cancelled or failed.
    void workEnded();

private:
    void showSheet();
    void updateReadiness();
    batch::SheetColumns chosenColumns() const;
    batch::Mode chosenMode() const;
    // An input of the pricing changed: work under way stops, and a result priced
    // before goes, so that nothing shown or exported differs from the inputs.
    void inputsChanged();
    void clearResult();
    void start();
    void workDone();
    void showResult();
    // The keys of the result's rows as shown: the flagged rows alone when only those
    // are shown.
    QList<qint64> shownRows() const;
    // Writes the table as shown to a file the seller chooses.
    void exportResult();

    class ResultRows;
    // A sheet priced whole: its rows, made again from the sheet when shown or
    // exported, the rows flagged and the summary.
    struct Result {
        std::shared_ptr<ResultRows> rows;
        qint64 rowCount = 0;
        QList<qint64> flaggedRows;
        QList<QStringList> summary;
    };
    // What the pricing gives: the result, or why there is none.
    struct Outcome {
        std::optional<Result> result;
        std::optional<StorageError> failure;
    };

    std::unique_ptr<Ui::BatchPage> ui;
    QString databasePath;
    Prompts& prompts;
    QStringList templateNames;
    fee::BillingWeight billingWeight;
    // The sheet as read: an ID column, then the sheet's columns.
    ReportList sheetList;
    ReportList resultList;
    WorkbookLoader* loader;
    std::array<QComboBox*, batch::kRoleCount> columnBoxes{};
    QFutureWatcher<Outcome> work;
    // From the start of the work until its result is handled; quick work can end
    // before the watcher is asked, so the watcher's own state cannot serve.
    bool working = false;
    std::optional<Result> result;
    batch::Mode resultMode = batch::Mode::Quote;
    batch::PricingConditions resultConditions;
};
