#include "fee/FeeQueryPage.h"

#include "core/TemplateLayout.h"
#include "core/Texts.h"
#include "fee/DestinationLookup.h"
#include "fee/DetailText.h"
#include "fee/FeeCalculation.h"
#include "fee/FeeLists.h"
#include "fee/ResultSort.h"
#include "ui/Prompts.h"

#include "ui_FeeQueryPage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QSignalBlocker>

FeeQueryPage::FeeQueryPage(const QString& databasePath, Prompts& prompts, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::FeeQueryPage>())
    , prompts(prompts)
    , rowLoader(databasePath) {
    ui->setupUi(this);
    fee::setUpMatchList(matchList);
    fee::setUpResultList(results);
    ui->超级列表框5->setModel(&matchList);
    ui->超级列表框6->setModel(&results);
    ui->组合框4->addItems(layout::levelNames());
    ui->组合框4->setCurrentIndex(0);
    clearDetail();

    connect(ui->编辑框_目的地, &QLineEdit::textChanged, this, &FeeQueryPage::lookUp);
    for (QLineEdit* box : {ui->编辑框_货物重量, ui->编辑框_货物体积})
        connect(box, &QLineEdit::textChanged, this, &FeeQueryPage::inputsChanged);
    connect(ui->组合框4, &QComboBox::currentIndexChanged, this, &FeeQueryPage::inputsChanged);
    connect(ui->按钮17, &QPushButton::clicked, this, &FeeQueryPage::calculate);
    // Enter in either box prices the parcel, as a click on 计算 does.
    connect(ui->编辑框_目的地, &QLineEdit::returnPressed, this, &FeeQueryPage::calculate);
    connect(ui->编辑框_货物重量, &QLineEdit::returnPressed, this, &FeeQueryPage::calculate);
    connect(ui->超级列表框6, &ReportView::rowRightClicked, this, &FeeQueryPage::showDetail);
    connect(ui->超级列表框6, &ReportView::headerClicked, this, &FeeQueryPage::sortResultsBy);
    connect(ui->按钮4, &QPushButton::clicked, this, &FeeQueryPage::copyDetail);
    // A change another seat makes on a server shows in the match list as soon as
    // it is read, a new catalogue with it.
    connect(&rowLoader, &RowLoader::read, this, &FeeQueryPage::rowsRead);
    connect(&rowLoader, &RowLoader::catalogueRead, this, [this](const QStringList& names) {
        templateNames = names;
        emit catalogueChanged(names);
    });
}

FeeQueryPage::~FeeQueryPage() = default;

void FeeQueryPage::setBillingWeight(const fee::BillingWeight& billing) {
    billingWeight = billing;
    inputsChanged();
}

void FeeQueryPage::setCatalogue(const QStringList& names) {
    templateNames = names;
    // Reading changed templates now, at a page change, spares the next keystroke.
    rowLoader.request(templateNames);
}

void FeeQueryPage::rowsRead(const RowsRead& read) {
    // While a server is away the rows read before still serve, marked as such.
    const bool usable = read.failure.isEmpty() || read.connectionLost;
    const QString note =
        !read.failure.isEmpty()
            ? (read.connectionLost ? texts::kReconnecting : read.failure)
            : (read.locked.isEmpty()
                   ? QString()
                   : texts::kTemplatesLocked.arg(read.locked.join(QStringLiteral("”、“"))));
    if (usable == rowsUsable && read.blocks == blocks && note == storageNote)
        return;
    const bool replaced = rowsUsable && usable && read.blocks != blocks;
    blocks = usable ? read.blocks : TemplateBlocks();
    rowsUsable = usable;
    storageNote = note;
    showMatches();
    if (replaced)
        emit templatesChanged();
}

void FeeQueryPage::resetDestination() {
    {
        // Clearing an empty box changes nothing, so the lookup runs here, once.
        const QSignalBlocker blocker(ui->编辑框_目的地);
        ui->编辑框_目的地->clear();
    }
    lookUp();
}

void FeeQueryPage::lookUp() {
    rowLoader.request(templateNames);
    showMatches();
}

void FeeQueryPage::showMatches() {
    if (rowsUsable) {
        matches = fee::lookupDestination(blocks, ui->编辑框_目的地->text(), matchList);
    } else {
        matchList.clearRows();
        matches.reset();
    }
    inputsChanged();
}

void FeeQueryPage::inputsChanged() {
    clearDetail();
    if (!rowsUsable)
        results.clearRows();
    if (rowsUsable && pricing)
        price();
    else
        ui->calculationNote->setText(storageNote);
}

void FeeQueryPage::calculate() {
    // New results come in the order of the match list.
    sortColumn = -1;
    ui->超级列表框6->header()->setSortIndicatorShown(false);
    price();
}

void FeeQueryPage::price() {
    pricing = true;
    clearDetail();
    const QString destination = ui->编辑框_目的地->text();
    QString note;
    if (destination.trimmed().isEmpty()) {
        // An empty destination would price every row of every template.
        results.clearRows();
        note = texts::kEnterDestination;
    } else {
        const fee::FeeOutcome outcome = fee::calculateFees(
            matchList, ui->编辑框_货物重量->text(), layout::levelIndex(ui->组合框4->currentText()),
            results, billingWeight, ui->编辑框_货物体积->text(),
            matches ? matches->tiersOf(matchList) : fee::MatchTiers());
        // Nothing matched is said only of a lookup over rows read.
        const bool nothingMatched =
            outcome == fee::FeeOutcome::Calculated && matchList.rowCount() == 0;
        note = !nothingMatched ? fee::outcomeText(outcome)
               : matches       ? texts::kNoPriceForDestination.arg(destination)
                               : texts::kReadingTemplates;
        // A volume the billing weight does not count would price nothing silently.
        if (note.isEmpty() && billingWeight.volumeDivisor == 0 &&
            fee::readVolume(ui->编辑框_货物体积->text()).value_or(0) > 0)
            note = texts::kVolumeUnused;
    }
    // Prices of rows that may be out of date are never shown as current.
    ui->calculationNote->setText(storageNote.isEmpty() ? note : storageNote);
    // Prices that follow the inputs keep the order the seller chose.
    if (sortColumn >= 0)
        fee::sortResults(results, sortColumn, sortOrder);
}

void FeeQueryPage::showDetail(int row) {
    detail = fee::detailText(results, row, ui->编辑框_货物重量->text(), billingWeight,
                             ui->编辑框_货物体积->text());
    ui->编辑框4->setPlainText(detail);
}

void FeeQueryPage::clearDetail() {
    detail = texts::kDetailHint;
    ui->编辑框4->setPlainText(detail);
}

void FeeQueryPage::copyDetail() {
    // What the seller typed into the box wins over the text last written there.
    const bool edited = ui->编辑框4->document()->isModified();
    const QString text = edited ? ui->编辑框4->toPlainText() : detail;
    // The hint, or nothing at all, is no breakdown to paste anywhere.
    if (text.trimmed().isEmpty() || (!edited && text == texts::kDetailHint)) {
        prompts.information(texts::kNothingToCopy);
        return;
    }
    QGuiApplication::clipboard()->setText(text);
    prompts.information(texts::kCopied);
}

void FeeQueryPage::sortResultsBy(int column) {
    // A second click on the same column turns the order round.
    sortOrder = column == sortColumn && sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                        : Qt::AscendingOrder;
    sortColumn = column;
    fee::sortResults(results, column, sortOrder);
    QHeaderView* header = ui->超级列表框6->header();
    header->setSortIndicator(column, sortOrder);
    header->setSortIndicatorShown(true);
}
