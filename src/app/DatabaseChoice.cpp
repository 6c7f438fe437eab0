/*
 * Converts between a database choice and the location string it opens, and keeps the choice in
 * QSettings under the database/ keys. location() builds a file path or a server address, and
 * choiceFor reads such a location back into a choice. choiceFor takes keepPassword from
 * rememberedDatabase. rememberDatabase writes every field, and rememberedDatabase reads them back
 * only when the kind key holds one of its two known values.
 */
#include "app/DatabaseChoice.h"

#include "core/DatabaseLocation.h"

#include <QSettings>

namespace {

const QString kKind = QStringLiteral("database/kind");
const QString kFile = QStringLiteral("database/file");
const QString kHost = QStringLiteral("database/host");
const QString kPort = QStringLiteral("database/port");
const QString kName = QStringLiteral("database/name");
const QString kUser = QStringLiteral("database/user");
const QString kKeepPassword = QStringLiteral("database/keepPassword");
// These are the only two values of database/kind that rememberedDatabase accepts.
const QString kServerKind = QStringLiteral("server");
const QString kFileKind = QStringLiteral("file");

} // namespace

QString DatabaseChoice::location(const QString& password) const {
    if (!server)
        return file;
    // The default port is passed on as -1. choiceFor maps a read port of zero or less back to
    // kDefaultPort, which pairs with this.
    return location::serverLocation(
        {host, port == kDefaultPort ? -1 : port, database, user, password});
}

QString DatabaseChoice::account() const {
    // Built with an empty password, so it names the keyring entry, and choiceFor can compare it
    // across choices.
    return location::shown(location());
}

DatabaseChoice choiceFor(const QString& location) {
    DatabaseChoice choice;
    // A file location sets only file, and keepPassword stays false.
    if (!location::isServer(location)) {
        choice.file = location;
        return choice;
    }
    choice.server = true;
    // An address that cannot be read leaves the server's boxes empty.
    if (const std::optional<location::ServerAddress> address =
            location::readServerAddress(location)) {
        choice.host = address->host;
        choice.port = address->port > 0 ? address->port : DatabaseChoice::kDefaultPort;
        choice.database = address->database;
        choice.user = address->user;
    }
    const std::optional<DatabaseChoice> remembered = rememberedDatabase();
    // This is true only when the remembered choice names the same account and had the box ticked.
    // For example, a remembered server with another user gives false.
    choice.keepPassword =
        remembered && remembered->account() == choice.account() && remembered->keepPassword;
    return choice;
}

std::optional<DatabaseChoice> rememberedDatabase() {
    const QSettings settings;
    const QString kind = settings.value(kKind).toString();
    // A missing or unknown kind is treated as never having chosen.
    if (kind != kServerKind && kind != kFileKind)
        return std::nullopt;
    DatabaseChoice choice;
    choice.server = kind == kServerKind;
    choice.file = settings.value(kFile).toString();
    choice.host = settings.value(kHost).toString();
    // With no stored port the default is 5432. A stored value that is not a number reads as 0.
    choice.port = settings.value(kPort, DatabaseChoice::kDefaultPort).toInt();
    choice.database = settings.value(kName).toString();
    choice.user = settings.value(kUser).toString();
    choice.keepPassword = settings.value(kKeepPassword).toBool();
    return choice;
}

void rememberDatabase(const DatabaseChoice& choice) {
    QSettings settings;
    settings.setValue(kKind, choice.server ? kServerKind : kFileKind);
    // The fields of the kind not chosen are written too, so both sets come back at the next read.
    settings.setValue(kFile, choice.file);
    settings.setValue(kHost, choice.host);
    settings.setValue(kPort, choice.port);
    settings.setValue(kName, choice.database);
    settings.setValue(kUser, choice.user);
    settings.setValue(kKeepPassword, choice.keepPassword);
}
