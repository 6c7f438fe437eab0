#pragma once

#include "app/PasswordKeeper.h"

#include <QHash>

// A keyring in memory; `available` false makes it refuse, as a desktop without a
// keyring does.
class FakeKeyring : public PasswordKeeper {
public:
    std::optional<QString> password(const QString& account) override {
        if (!passwords.contains(account))
            return std::nullopt;
        return passwords.value(account);
    }
    bool keep(const QString& account, const QString& password, QString* reason) override {
        if (!available) {
            *reason = QStringLiteral("no keyring");
            return false;
        }
        passwords.insert(account, password);
        return true;
    }
    void forget(const QString& account) override { passwords.remove(account); }

    bool available = true;
    QHash<QString, QString> passwords;
};
