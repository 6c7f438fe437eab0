#pragma once

#include "app/DatabaseChoice.h"

#include <QDialog>
#include <memory>

class PasswordKeeper;
class Prompts;
namespace Ui {
class DatabaseDialog;
}

// 设置 → 数据库…: the seller chooses a database file or the shop's server. OK
// connects first: a location that cannot be opened shows the failure and keeps
// the dialog open. A chosen location is remembered (DatabaseChoice.h), and a
// server's password is kept in the system keyring only when the seller ticks
// 复选框_保存密码.
class DatabaseDialog : public QDialog {
    Q_OBJECT

public:
    DatabaseDialog(const DatabaseChoice& current, PasswordKeeper& keyring, Prompts& prompts,
                   QWidget* parent = nullptr);
    ~DatabaseDialog() override;

    // At start, for a server whose password is not kept: the note asks for it and
    // the password box has the focus.
    void askForPassword();
    // The location chosen, with the password typed; set once the dialog is accepted.
    const QString& location() const { return chosenLocation; }

    void accept() override;

private:
    DatabaseChoice choiceShown() const;
    void showKind();
    void chooseFile();
    // Keeps or drops the server's password as the seller asked; the choice as it
    // may be remembered (not kept when the keyring refuses).
    DatabaseChoice keepPassword(DatabaseChoice choice, const QString& password);

    std::unique_ptr<Ui::DatabaseDialog> ui;
    PasswordKeeper& keyring;
    Prompts& prompts;
    QString chosenLocation;
};

// The location to open at start without --db: the remembered choice, with a
// server's password from the keyring or asked for in the dialog; `fallback` when
// the seller never chose. A cancelled password dialog connects without one.
QString startLocation(const QString& fallback, PasswordKeeper& keyring, Prompts& prompts);
