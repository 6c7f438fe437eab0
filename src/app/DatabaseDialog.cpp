/*
 * Fills the boxes from a DatabaseChoice and reads them back through choiceShown. On OK, accept
 * checks the required fields and opens the location with TemplateStore. Only after that succeeds
 * does it remember the choice and keep or drop the password through the keyring, and then close.
 * startLocation decides at start whether the remembered choice opens directly, or whether this
 * dialog must ask for a server password.
 */
#include "app/DatabaseDialog.h"

#include "app/PasswordKeeper.h"
#include "core/StorageError.h"
#include "core/TemplateStore.h"
#include "core/Texts.h"
#include "ui/Prompts.h"

#include "ui_DatabaseDialog.h"

#include <QPushButton>

DatabaseDialog::DatabaseDialog(const DatabaseChoice& current, PasswordKeeper& keyring,
                               Prompts& prompts, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::DatabaseDialog>())
    , keyring(keyring)
    , prompts(prompts) {
    ui->setupUi(this);
    ui->单选框_数据库服务器->setChecked(current.server);
    ui->编辑框_数据库文件->setText(current.file);
    ui->编辑框_服务器地址->setText(current.host);
    ui->编辑框_服务器端口->setValue(current.port);
    ui->编辑框_数据库名->setText(current.database);
    ui->编辑框_用户名->setText(current.user);
    ui->复选框_保存密码->setChecked(current.keepPassword);
    // Called before the toggled connection, so the enabled boxes match the radio state that was
    // just set.
    showKind();
    connect(ui->单选框_数据库服务器, &QRadioButton::toggled, this, &DatabaseDialog::showKind);
    connect(ui->按钮_选择数据库文件, &QPushButton::clicked, this, &DatabaseDialog::chooseFile);
    connect(ui->按钮框_数据库, &QDialogButtonBox::accepted, this, &DatabaseDialog::accept);
    connect(ui->按钮框_数据库, &QDialogButtonBox::rejected, this, &DatabaseDialog::reject);
}

DatabaseDialog::~DatabaseDialog() = default;

void DatabaseDialog::askForPassword() {
    ui->标签_数据库提示->setText(texts::kEnterPassword.arg(choiceShown().account()));
    ui->编辑框_密码->setFocus();
}

void DatabaseDialog::showKind() {
    const bool server = ui->单选框_数据库服务器->isChecked();
    ui->编辑框_数据库文件->setEnabled(!server);
    ui->按钮_选择数据库文件->setEnabled(!server);
    ui->serverFields->setEnabled(server);
}

void DatabaseDialog::chooseFile() {
    const QString file = prompts.chooseFile(texts::kDatabaseFileFilter);
    // An empty answer from the prompt leaves the box as it was.
    if (!file.isEmpty())
        ui->编辑框_数据库文件->setText(file);
}

DatabaseChoice DatabaseDialog::choiceShown() const {
    DatabaseChoice choice;
    choice.server = ui->单选框_数据库服务器->isChecked();
    // Text boxes are trimmed; the password box is read untrimmed in accept.
    choice.file = ui->编辑框_数据库文件->text().trimmed();
    choice.host = ui->编辑框_服务器地址->text().trimmed();
    choice.port = ui->编辑框_服务器端口->value();
    choice.database = ui->编辑框_数据库名->text().trimmed();
    choice.user = ui->编辑框_用户名->text().trimmed();
    choice.keepPassword = ui->复选框_保存密码->isChecked();
    return choice;
}

void DatabaseDialog::accept() {
    const DatabaseChoice choice = choiceShown();
    // A server needs a host and a database name, and the user may be empty. A file needs a path.
    if (choice.server ? choice.host.isEmpty() || choice.database.isEmpty()
                      : choice.file.isEmpty()) {
        ui->标签_数据库提示->setText(choice.server ? texts::kServerFieldsMissing
                                                   : texts::kDatabaseFileMissing);
        return;
    }
    // A file choice gets an empty password.
    const QString password = choice.server ? ui->编辑框_密码->text() : QString();
    const QString location = choice.location(password);
    try {
        // A new file is created here, as the window would; a server is connected to.
        const TemplateStore store(location);
        // Creating the store and reading the names proves the location can be opened. A
        // StorageError keeps the dialog open and remembers nothing.
        store.createIfMissing();
        store.templateNames();
    } catch (const StorageError& failure) {
        prompts.failure(failure, texts::kTitleDatabase);
        return;
    }
    // Only a server choice touches the keyring.
    rememberDatabase(choice.server ? keepPassword(choice, password) : choice);
    // This location carries the typed password, unlike the remembered choice.
    chosenLocation = location;
    QDialog::accept();
}

DatabaseChoice DatabaseDialog::keepPassword(DatabaseChoice choice, const QString& password) {
    if (!choice.keepPassword) {
        // With the box unticked, any password kept for this account is dropped.
        keyring.forget(choice.account());
        return choice;
    }
    QString reason;
    if (!keyring.keep(choice.account(), password, &reason)) {
        // When the keyring refuses, the choice is remembered without keepPassword, so the next
        // start asks again. The dialog still closes as accepted.
        choice.keepPassword = false;
        prompts.information(texts::kPasswordNotKept.arg(reason), texts::kTitleDatabase);
    }
    return choice;
}

QString startLocation(const QString& fallback, PasswordKeeper& keyring, Prompts& prompts) {
    const std::optional<DatabaseChoice> choice = rememberedDatabase();
    // No remembered choice, or a file choice with an empty path, falls back.
    if (!choice || (!choice->server && choice->file.isEmpty()))
        return fallback;
    if (!choice->server)
        return choice->file;
    if (choice->keepPassword)
        if (const std::optional<QString> password = keyring.password(choice->account()))
            return choice->location(*password);
    DatabaseDialog dialog(*choice, keyring, prompts);
    dialog.askForPassword();
    // Cancelling gives the server location without a password.
    return dialog.exec() == QDialog::Accepted ? dialog.location() : choice->location();
}
