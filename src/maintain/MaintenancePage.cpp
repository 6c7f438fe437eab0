#include "maintain/MaintenancePage.h"

#include "db/Catalogue.h"
#include "import/ListSort.h"
#include "maintain/ContactAndName.h"
#include "maintain/MemberLevels.h"
#include "maintain/RowChanges.h"
#include "maintain/TemplateRows.h"
#include "ui/Prompts.h"
#include "ui/TemplatePicker.h"
#include "ui/Texts.h"

#include "ui_MaintenancePage.h"

MaintenancePage::MaintenancePage(const QString& databasePath, Prompts& prompts, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::MaintenancePage>())
    , databasePath(databasePath)
    , prompts(prompts) {
    ui->setupUi(this);
    templateList.setCheckable(true);
    ui->超级列表框1_公司模板->setModel(&templateList);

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
}

MaintenancePage::~MaintenancePage() = default;

void MaintenancePage::setCatalogue(const QStringList& names) {
    fillTemplatePicker(*ui->组合框3, names);
}

void MaintenancePage::chooseTemplate() {
    const QString name = ui->组合框3->currentText();
    ui->分组框2->setTitle(name);
    ui->编辑框14->setText(name);
    switch (loadTemplate(databasePath, name, templateList)) {
    case LoadResult::Loaded:
        prompts.information(texts::kSuccess);
        break;
    case LoadResult::QueryFailed:
        prompts.information(texts::kSuccess);
        prompts.error(texts::kQueryFailed, texts::kTitleFailed);
        break;
    case LoadResult::OpenFailed:
        prompts.information(texts::kOpenFailed);
        break;
    }
    fitColumnsToContent();
    displayLevel();
}

void MaintenancePage::holdRow(int row) {
    const EditorRow editorRow = loadEditorRow(templateList, row);
    editorRowId = editorRow.id;
    showEditorFields(editorRow.fields);
}

void MaintenancePage::addEditorRow() {
    EditorFields fields = editorFields();
    const AddResult result = addRow(databasePath, selectedTable(), templateList, fields);
    // Apart from a missing region, empty boxes now read "未填".
    showEditorFields(fields);
    switch (result) {
    case AddResult::Added: {
        // The editor holds the new row, so the next change goes to the row it shows.
        const int row = templateList.rowCount() - 1;
        holdRow(row);
        ui->超级列表框1_公司模板->setCurrentIndex(templateList.index(row, 0));
        prompts.information(texts::kAdded);
        break;
    }
    case AddResult::OpenFailed:
        prompts.information(texts::kConnectFailed);
        break;
    case AddResult::InsertFailed:
        prompts.error(texts::kSaveFailedDuplicate, texts::kTitleHint);
        break;
    case AddResult::RegionMissing:
        prompts.information(texts::kRegionMissing);
        break;
    }
}

void MaintenancePage::modifyEditorRow() {
    reportChange(
        modifyRow(databasePath, selectedTable(), templateList, editorRowId, editorFields()));
}

void MaintenancePage::deleteEditorRow() {
    if (!deleteRow(databasePath, selectedTable(), templateList, editorRowId)) {
        prompts.information(texts::kDeleteFailed);
        return;
    }
    // The editor holds no row any more: a second click deletes nothing.
    editorRowId.clear();
    prompts.information(texts::kDeleted);
}

void MaintenancePage::displayLevel() {
    const LevelDisplay display =
        showLevel(templateList, rowWithId(templateList, editorRowId), ui->组合框2->currentIndex());
    const QList<QLineEdit*> boxes = incrementBoxes();
    for (int i = 0; i < boxes.size(); ++i) {
        boxes[i]->setText(display.increments[i]);
        boxes[i]->setEnabled(display.editable);
    }
}

void MaintenancePage::updateLevel(bool allRows) {
    const int level = ui->组合框2->currentIndex();
    reportChange(allRows ? updateLevelForAllRows(databasePath, selectedTable(), templateList, level,
                                                 increments())
                         : updateLevelForRow(databasePath, selectedTable(), templateList,
                                             editorRowId, level, increments()));
}

void MaintenancePage::updateContact(bool allRows) {
    const QString contact = ui->编辑框_联系方式->text();
    reportChange(allRows
                     ? updateContactForAllRows(databasePath, selectedTable(), templateList, contact)
                     : updateContactForRow(databasePath, selectedTable(), templateList, editorRowId,
                                           contact));
}

void MaintenancePage::renameLoadedTemplate() {
    const QString oldName = ui->分组框2->title();
    const QString newName = ui->编辑框14->text();
    switch (checkNewName(databasePath, oldName, newName)) {
    case NameCheck::Empty:
        prompts.information(texts::kNameEmpty, texts::kTitleHint);
        return;
    case NameCheck::Taken:
        prompts.information(texts::kNameTaken.arg(newName), texts::kTitleHint);
        return;
    case NameCheck::Acceptable:
        break;
    }
    if (!prompts.confirm(texts::kRenameConfirm.arg(oldName, newName), texts::kTitleWarning))
        return;
    if (renameTemplate(databasePath, oldName, newName))
        prompts.information(texts::kRenamed);
    else
        prompts.information(texts::kChangeFailed);
    setCatalogue(catalogue::templateNames(databasePath));
}

QString MaintenancePage::selectedTable() const {
    return ui->组合框3->currentText();
}

void MaintenancePage::reportChange(bool changed) {
    prompts.information(changed ? texts::kSuccess : texts::kChangeFailed);
}

void MaintenancePage::fitColumnsToContent() {
    for (int column = 0; column < templateList.columnCount(); ++column) {
        ui->超级列表框1_公司模板->resizeColumnToContents(column);
        templateList.setColumnWidth(column, ui->超级列表框1_公司模板->columnWidth(column));
    }
}

QList<std::pair<QLineEdit*, QString EditorFields::*>> MaintenancePage::editorBoxes() const {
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
    return fields;
}

void MaintenancePage::showEditorFields(const EditorFields& fields) {
    for (const auto& [box, field] : editorBoxes())
        box->setText(fields.*field);
}

QList<QLineEdit*> MaintenancePage::incrementBoxes() const {
    return {ui->编辑框15, ui->编辑框16, ui->编辑框17, ui->编辑框18, ui->编辑框19};
}

QStringList MaintenancePage::increments() const {
    QStringList values;
    for (const QLineEdit* box : incrementBoxes())
        values << box->text();
    return values;
}
