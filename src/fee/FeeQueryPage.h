#pragma once

#include "fee/DestinationLookup.h"
#include "ui/ReportList.h"

#include <QStringList>
#include <QWidget>
#include <memory>

class Prompts;
namespace Ui {
class FeeQueryPage;
}

// The fee query page: destination lookup, fee calculation, details and copy.
class FeeQueryPage : public QWidget {
    Q_OBJECT

public:
    FeeQueryPage(const QString& databasePath, Prompts& prompts, QWidget* parent = nullptr);
    ~FeeQueryPage() override;

    // The template names the lookup searches, in catalogue order.
    void setCatalogue(const QStringList& names);
    const QStringList& catalogue() const { return templateNames; }
    // Empties the destination box and runs the lookup once.
    void resetDestination();

private:
    void lookUp();
    void calculate();
    void showDetail(int row);
    void copyDetail();
    void sortResultsBy(int column);

    std::unique_ptr<Ui::FeeQueryPage> ui;
    Prompts& prompts;
    QStringList templateNames;
    fee::TemplateRowCache templateRows;
    ReportList matchList;
    ReportList results;
    // The text last written into the detail box, with its "\r\n" line ends, which
    // the box itself does not keep.
    QString detail;
    int sortColumn = -1;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
};
