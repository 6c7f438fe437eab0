#pragma once

#include <QString>
#include <memory>
#include <optional>

// Where a server's password is kept when the seller asks for it: the system
// keyring, never a file of the program's own. Without a keyring nothing is kept,
// and the password is asked for at each start.
class PasswordKeeper {
public:
    virtual ~PasswordKeeper() = default;
    // The password kept for the account, or nothing.
    virtual std::optional<QString> password(const QString& account) = 0;
    // Keeps the password; false with the keyring's reason when it cannot.
    virtual bool keep(const QString& account, const QString& password, QString* reason) = 0;
    // Drops a password kept for the account, if any.
    virtual void forget(const QString& account) = 0;
};

// The desktop's keyring (the Secret Service or KWallet, through QtKeychain).
std::unique_ptr<PasswordKeeper> systemKeyring();
