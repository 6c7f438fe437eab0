#pragma once

#include <QString>
#include <optional>

// Where the seller keeps the templates, as chosen in 设置 → 数据库…: a database
// file, or a PostgreSQL server shared by the shop's seats. The choice is kept in
// the user's settings (QSettings) and used at each start without --db; a server's
// password is never part of it (see PasswordKeeper.h).
struct DatabaseChoice {
    static constexpr int kDefaultPort = 5432;

    bool server = false;
    QString file;
    // A host name or address, or the folder of the server's Unix socket.
    QString host;
    int port = kDefaultPort;
    QString database;
    QString user;
    // The password is kept in the system keyring, and read from there at start.
    bool keepPassword = false;

    // The file, or the server's postgresql:// address holding the password given.
    QString location(const QString& password = {}) const;
    // The server as the keyring and the messages name it: its address without
    // the password.
    QString account() const;
    bool operator==(const DatabaseChoice&) const = default;
};

// The choice a location stands for: a file path, or a postgresql:// address (its
// password left out, whether it is kept taken from the remembered choice).
DatabaseChoice choiceFor(const QString& location);

// The choice the seller made last, or nothing when none was ever made.
std::optional<DatabaseChoice> rememberedDatabase();
void rememberDatabase(const DatabaseChoice& choice);
