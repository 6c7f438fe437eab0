#pragma once

#include "core/BillingWeight.h"
#include "core/FeeRule.h"
#include "core/TemplateBlock.h"
#include "core/Texts.h"
#include "fee/DestinationLookup.h"
#include "fee/RowLoader.h"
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
    // How the weight charged follows from the weight and the volume box; shown results
    // are priced again with it.
    void setBillingWeight(const fee::BillingWeight& billing);
    // True while the page waits for the store to answer whether its rows are current.
    bool waitingForRows() const { return rowLoader.isReading(); }

signals:
    // The reading thread found a new catalogue (another seat, or this program,
    // added, renamed or removed a template): the page looks up in it from now on,
    // and the window hands it to the other pages.
    void catalogueChanged(const QStringList& names);
    // Rows read anew replaced rows held: a price, a row or a template changed, in
    // this program or on another seat.
    void templatesChanged();

private:
    // A keystroke in the destination: the match list from the rows held, and the
    // store asked whether they are still current.
    void lookUp();
    // The rows as the store holds them now, or why they could not be read.
    void rowsRead(const RowsRead& read);
    // Fills the match list from the rows held.
    void showMatches();
    // A destination, weight, volume, level or billing weight changed: the detail no
    // longer matches, and results once shown are priced again.
    void inputsChanged();
    // 计算: the results in the order of the match list.
    void calculate();
    // Prices the match list into the results, or says in the note line why not.
    void price();
    void showDetail(int row);
    void clearDetail();
    void copyDetail();
    void sortResultsBy(int column);

    std::unique_ptr<Ui::FeeQueryPage> ui;
    Prompts& prompts;
    QStringList templateNames;
    RowLoader rowLoader;
    TemplateBlocks blocks;
    // False until the rows are first read, and after a failure to read them.
    bool rowsUsable = false;
    // Why the rows are not current (being read, unreadable, a server away); the note
    // line shows it before anything else.
    QString storageNote = texts::kReadingTemplates;
    // The seller has asked for prices: from then on the results follow the inputs.
    bool pricing = false;
    ReportList matchList;
    std::shared_ptr<const fee::Matches> matches;
    ReportList results;
    // The text last written into the detail box, with its "\r\n" line ends, which
    // the box itself does not keep.
    QString detail;
    fee::BillingWeight billingWeight;
    int sortColumn = -1;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
};
