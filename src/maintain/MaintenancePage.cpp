/*
 * Drives the template maintenance page: a picker loads one template into templateList, a
 * right-clicked row is held by its store identity in editorRowId, and the buttons send row, level,
 * contact, tier, rename and delete changes to the store through the maintain helpers. Most changes
 * go through runChange, which shows success or the failure's reason and emits templatesChanged
 * only on success. loadedTemplate names both the shown template and the table every change goes
 * to, and it is cleared with the list when that template leaves the catalogue. The tier boxes are
 * rebuilt from the list's columns each time a template is loaded or forgotten.
 */
#include "maintain/MaintenancePage.h"

#include "core/DatabaseReasons.h"
#include "core/NumberText.h"
#include "core/StorageError.h"
#include "core/Texts.h"
#include "core/WeightTiers.h"
#include "maintain/ContactAndName.h"
#include "maintain/MemberLevels.h"
#include "maintain/RowChanges.h"
#include "maintain/TemplateRows.h"
#include "ui/ListSort.h"
#include "ui/Prompts.h"
#include "ui/TemplatePicker.h"

#include "ui_MaintenancePage.h"

namespace {

// A tier's price box is named after its column: "编辑框_重量段_0.5KG内价格".
const QString kTierBoxPrefix = QStringLiteral("编辑框_重量段_");
// Maximum width, in pixels, of each tier price box.
constexpr int kTierBoxWidth = 54;

} // namespace

// store is built from databasePath, and prompts is kept by reference, so the Prompts object must
// outlive the page.
MaintenancePage::MaintenancePage(const QString& databasePath, Prompts& prompts, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::MaintenancePage>())
    , store(databasePath)
    , prompts(prompts) {
    // setupUi must run first: every ui-> widget used below, the list view among them, is created
    // there.
    ui->setupUi(this);
    templateList.setCheckable(true);
    ui->超级列表框1_公司模板->setModel(&templateList);

    // activated fires only on a user's choice, so refilling the picker in setCatalogue does not
    // load a template.
    connect(ui->组合框3, &QComboBox::activated, this, &MaintenancePage::chooseTemplate);
    connect(ui->超级列表框1_公司模板, &ReportView::rowRightClicked, this,
            &MaintenancePage::holdRow);
    connect(ui->超级列表框1_公司模板, &ReportView::headerClicked, this,
            [this](int column) { sortOnHeaderClick(templateList, column); });
    connect(ui->按钮6, &QPushButton::clicked, this, &MaintenancePage::addEditorRow);
    connect(ui->按钮5, &QPushButton::clicked, this, &MaintenancePage::modifyEditorRow);
    connect(ui->按钮7, &QPushButton::clicked, this, &MaintenancePage::deleteEditorRow);
    connect(ui->组合框2, &QComboBox::activated, this, &MaintenancePage::displayLevel);
    connect(ui->按钮14, &QPushButton::clicked, this, [this] { updateLevel(false); });
    connect(ui->按钮10, &QPushButton::clicked, this, [this] { updateLevel(true); });
    connect(ui->按钮16, &QPushButton::clicked, this, [this] { updateContact(false); });
    connect(ui->按钮11, &QPushButton::clicked, this, [this] { updateContact(true); });
    connect(ui->按钮8, &QPushButton::clicked, this, &MaintenancePage::renameLoadedTemplate);
    connect(ui->按钮_删除模板, &QPushButton::clicked, this, &MaintenancePage::deleteLoadedTemplate);
    connect(ui->按钮_重量段全部修改, &QPushButton::clicked, this,
            &MaintenancePage::updateTierForAllRows);
}

// Defined here, where Ui::MaintenancePage is complete, so the unique_ptr can delete it.
MaintenancePage::~MaintenancePage() = default;

void MaintenancePage::setCatalogue(const QStringList& names) {
    fillTemplatePicker(*ui->组合框3, names, loadedTemplate);
    // A template that is no longer listed is cleared from the page, with a note naming it.
    if (!loadedTemplate.isEmpty() && !names.contains(loadedTemplate))
        forgetTemplate(texts::kTemplateGone.arg(loadedTemplate));
}

void MaintenancePage::forgetTemplate(const QString& note) {
    // showTemplate clears the note, so the note is set last; the tier boxes are rebuilt from the
    // cleared list, which leaves none and hides their group.
    showTemplate({});
    templateList.clear();
    showTierBoxes();
    displayLevel();
    ui->templateNote->setText(note);
}

void MaintenancePage::showTemplate(const QString& name) {
    loadedTemplate = name;
    ui->分组框2->setTitle(name.isEmpty() ? texts::kUnnamedTemplate : name);
    ui->编辑框14->setText(name);
    ui->templateNote->clear();
    // The editor holds no row of another template.
    editorRowId.reset();
    // An empty EditorFields clears every editor box, the tier boxes included, since missing tiers
    // read as empty.
    showEditorFields({});
}

void MaintenancePage::chooseTemplate() {
    const QString name = ui->组合框3->currentText();
    // The name is shown before loading, so a failed load still leaves it as the loaded template.
    showTemplate(name);
    try {
        loadTemplate(store, name, templateList);
        prompts.information(texts::kSuccess);
    } catch (const StorageError& failure) {
        prompts.failure(dbreasons::forAction(failure, texts::kQueryFailed), texts::kTitleFailed);
    }
    // The tier boxes and level boxes follow the list, whether the load succeeded or not.
    showTierBoxes();
    ui->超级列表框1_公司模板->fitColumnsToContent();
    displayLevel();
}

void MaintenancePage::holdRow(int row) {
    const EditorRow editorRow = loadEditorRow(templateList, row);
    // Holding a row stores only its identity; later changes find the list row again through it.
    editorRowId = editorRow.rowId;
    showEditorFields(editorRow.fields);
    displayLevel();
}

void MaintenancePage::addEditorRow() {
    EditorFields fields = editorFields();
    AddResult result = AddResult::RegionMissing;
    try {
        result = addRow(store, selectedTable(), templateList, fields);
    } catch (const StorageError& failure) {
        // addRow takes the fields by reference, so the boxes show them as addRow left them when it
        // threw.
        showEditorFields(fields);
        prompts.failure(dbreasons::forAction(failure, texts::kSaveFailed), texts::kTitleHint);
        return;
    }
    // Apart from a missing region, empty boxes now read "未填".
    showEditorFields(fields);
    if (result == AddResult::RegionMissing) {
        prompts.information(texts::kRegionMissing);
        return;
    }
    // The editor holds the new row, so the next change goes to the row it shows.
    const int row = templateList.rowCount() - 1;
    holdRow(row);
    // Selecting the new row in the view keeps the highlight on the row the editor holds.
    ui->超级列表框1_公司模板->setCurrentIndex(templateList.index(row, 0));
    emit templatesChanged();
    prompts.information(texts::kAdded);
}

void MaintenancePage::modifyEditorRow() {
    runChange([&] { modifyRow(store, selectedTable(), templateList, editorRowId, editorFields()); },
              texts::kSuccess, texts::kChangeFailed);
}

void MaintenancePage::deleteEditorRow() {
    runChange(
        [&] {
            deleteRow(store, selectedTable(), templateList, editorRowId);
            // The editor holds no row any more: a second click deletes nothing.
            editorRowId.reset();
        },
        texts::kDeleted, texts::kDeleteFailed);
}

void MaintenancePage::displayLevel() {
    // With no row held the boxes show the first row's increments.
    const int heldRow = rowWithIdentity(templateList, editorRowId);
    const LevelDisplay display =
        showLevel(templateList, heldRow < 0 ? 0 : heldRow, ui->组合框2->currentIndex());
    const QList<QLineEdit*> boxes = incrementBoxes();
    for (int i = 0; i < boxes.size(); ++i) {
        boxes[i]->setText(display.increments[i]);
        boxes[i]->setEnabled(display.editable);
    }
}

void MaintenancePage::updateLevel(bool allRows) {
    const int level = ui->组合框2->currentIndex();
    runChange(
        [&] {
            // With allRows set, every row of the table and list is written; otherwise only the
            // held row is, and that path throws when no row is held.
            if (allRows)
                updateLevelForAllRows(store, selectedTable(), templateList, level, increments());
            else
                updateLevelForRow(store, selectedTable(), templateList, editorRowId, level,
                                  increments());
        },
        texts::kSuccess, texts::kChangeFailed);
}

void MaintenancePage::updateContact(bool allRows) {
    // The contact box is also one of the editor boxes, so this writes the text the row editor
    // shows.
    const QString contact = ui->编辑框_联系方式->text();
    runChange(
        [&] {
            if (allRows)
                updateContactForAllRows(store, selectedTable(), templateList, contact);
            else
                updateContactForRow(store, selectedTable(), templateList, editorRowId, contact);
        },
        texts::kSuccess, texts::kChangeFailed);
}

void MaintenancePage::renameLoadedTemplate() {
    const QString oldName = loadedTemplate;
    // The trimmed name is used for the check, the prompts and the rename alike.
    const QString newName = storedTemplateName(ui->编辑框14->text());
    NameCheck check = NameCheck::Acceptable;
    try {
        // A failure to read the catalogue stops here, with nothing renamed.
        check = checkNewName(store, oldName, newName);
    } catch (const StorageError& failure) {
        prompts.failure(dbreasons::forAction(failure, texts::kChangeFailed));
        return;
    }
    switch (check) {
    case NameCheck::Empty:
        prompts.information(texts::kNameEmpty, texts::kTitleHint);
        return;
    case NameCheck::Taken:
        prompts.information(texts::kNameTaken.arg(newName), texts::kTitleHint);
        return;
    case NameCheck::Gone:
        // With no template loaded, oldName is empty, and the failure says none was chosen rather
        // than naming a missing one.
        prompts.failure(StorageError(texts::kChangeFailed,
                                     oldName.isEmpty() ? texts::kNoTemplateChosen
                                                       : texts::kNoSuchTemplate.arg(oldName)));
        return;
    case NameCheck::Acceptable:
        break;
    }
    // Declining the confirmation returns before runChange, so no catalogue refresh follows.
    if (!prompts.confirm(texts::kRenameConfirm.arg(oldName, newName), texts::kTitleWarning))
        return;
    runChange(
        [&] {
            store.renameTemplate(oldName, newName);
            // The page goes on with the template under its new name.
            loadedTemplate = newName;
            ui->分组框2->setTitle(newName);
            ui->编辑框14->setText(newName);
        },
        texts::kRenamed, texts::kChangeFailed);
    // Runs whether the rename succeeded or failed, so the picker shows the store's names either
    // way.
    refreshCatalogue();
}

void MaintenancePage::deleteLoadedTemplate() {
    const QString name = loadedTemplate;
    if (name.isEmpty()) {
        prompts.information(texts::kNoTemplateToDelete, texts::kTitleHint);
        return;
    }
    try {
        // The confirmation counts the rows the store holds now, which another seat
        // may have changed since the list was read.
        const qsizetype rows = store.readLayoutRows(name).size();
        if (!prompts.confirm(texts::kDeleteTemplateConfirm.arg(name, QString::number(rows)),
                             texts::kTitleWarning))
            return;
        store.deleteTemplate(name);
    } catch (const StorageError& failure) {
        // A template gone behind the page leaves the picker.
        prompts.failure(dbreasons::forAction(failure, texts::kDeleteTemplateFailed));
        refreshCatalogue();
        return;
    }
    // The page's template is cleared before the refresh, so setCatalogue finds nothing loaded to
    // forget again.
    forgetTemplate({});
    prompts.information(texts::kTemplateDeleted.arg(name));
    refreshCatalogue();
}

void MaintenancePage::refreshCatalogue() {
    // The picker shows the names as they now are, whatever the change gave; a store
    // that cannot be read shows no templates, and says why.
    QStringList names;
    try {
        names = store.templateNames();
    } catch (const StorageError& failure) {
        // names stays empty here, so setCatalogue forgets any loaded template and the signal
        // carries no names.
        prompts.failure(failure);
    }
    setCatalogue(names);
    emit catalogueChanged(names);
}

void MaintenancePage::updateTierForAllRows() {
    const int tier = ui->组合框_重量段->currentIndex();
    // currentIndex is -1 for an empty tier picker, and this bound check keeps tierBoxes[tier] in
    // range.
    if (tier < 0 || tier >= tierBoxes.size())
        return;
    runChange(
        [&] {
            ::updateTierForAllRows(store, selectedTable(), templateList,
                                   tierColumns(templateList).at(tier), tierBoxes[tier]->text());
        },
        texts::kSuccess, texts::kChangeFailed);
}

void MaintenancePage::showTierBoxes() {
    // The previous template's labels and boxes are deleted before new ones are made; every entry
    // of tierBoxes is also in tierWidgets, so tierBoxes is cleared without deleting.
    qDeleteAll(tierWidgets);
    tierWidgets.clear();
    tierBoxes.clear();
    ui->组合框_重量段->clear();
    int position = 0;
    // Each tier adds a label and then a box at the front of tierLayout, in tier order: two tiers
    // take positions 0 to 3, ahead of the layout's own widgets.
    for (const layout::WeightTier& tier : layout::weightTiers(templateList.columnTitles())) {
        const QString title = templateList.columnTitle(tier.column);
        auto* label = new QLabel(texts::kTierBoxLabel.arg(numbers::numberText(tier.upToKg)),
                                 ui->分组框_重量段);
        auto* box = new QLineEdit(ui->分组框_重量段);
        box->setObjectName(kTierBoxPrefix + title);
        box->setMaximumWidth(kTierBoxWidth);
        ui->tierLayout->insertWidget(position++, label);
        ui->tierLayout->insertWidget(position++, box);
        tierWidgets << label << box;
        tierBoxes << box;
        // The picker's item i is tier i, which updateTierForAllRows relies on to pick
        // tierBoxes[tier].
        ui->组合框_重量段->addItem(title);
    }
    ui->分组框_重量段->setVisible(!tierBoxes.isEmpty());
}

QString MaintenancePage::selectedTable() const {
    return loadedTemplate;
}

void MaintenancePage::runChange(const std::function<void()>& change, const QString& successText,
                                const QString& failureText) {
    // Only StorageError is caught; any other exception leaves this method without a prompt or a
    // signal.
    try {
        change();
    } catch (const StorageError& failure) {
        prompts.failure(dbreasons::forAction(failure, failureText));
        return;
    }
    // Emitted only when the change returned without throwing.
    emit templatesChanged();
    prompts.information(successText);
}

QList<std::pair<QLineEdit*, QString EditorFields::*>> MaintenancePage::editorBoxes() const {
    // One table of box and member pairs serves both reading the boxes in editorFields and filling
    // them in showEditorFields.
    return {{ui->编辑框_市区, &EditorFields::region},
            {ui->编辑框_首重价格, &EditorFields::firstWeight},
            {ui->编辑框_续重价格, &EditorFields::extraWeight},
            {ui->编辑框_手续费1, &EditorFields::fee20To30},
            {ui->编辑框_手续费2, &EditorFields::fee30To50},
            {ui->编辑框_其他手续费, &EditorFields::otherFee},
            {ui->编辑框_联系方式, &EditorFields::contact},
            {ui->编辑框_到达时间, &EditorFields::arrival}};
}

EditorFields MaintenancePage::editorFields() const {
    EditorFields fields;
    for (const auto& [box, field] : editorBoxes())
        fields.*field = box->text();
    for (const QLineEdit* box : tierBoxes)
        fields.tiers << box->text();
    return fields;
}

void MaintenancePage::showEditorFields(const EditorFields& fields) {
    for (const auto& [box, field] : editorBoxes())
        box->setText(fields.*field);
    // value(i) gives an empty text wherever fields holds fewer tiers than there are boxes.
    for (qsizetype i = 0; i < tierBoxes.size(); ++i)
        tierBoxes[i]->setText(fields.tiers.value(i));
}

QList<QLineEdit*> MaintenancePage::incrementBoxes() const {
    // The five boxes in increment order; displayLevel and increments both rely on this same order.
    return {ui->编辑框15, ui->编辑框16, ui->编辑框17, ui->编辑框18, ui->编辑框19};
}

QStringList MaintenancePage::increments() const {
    QStringList values;
    for (const QLineEdit* box : incrementBoxes())
        values << box->text();
    return values;
}
