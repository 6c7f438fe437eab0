#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

// Where the templates live: a database file path, or a PostgreSQL server as
// postgresql://user[:password]@host[:port]/dbname (a "host" query item may name
// the folder of the server's Unix socket instead).
namespace location {

// The user's data folder of the program, $XDG_DATA_HOME/<application name>
// (~/.local/share/kuaidi): the database file of an installed copy and a server's
// browser profile. Named by the application alone, not by its organisation too as
// Qt's AppDataLocation would be, so that it stays where it always was.
QString userDataFolder();

// True for a postgresql:// (or postgres://) address.
bool isServer(const QString& location);
// The location as it may be printed or shown: a file by its absolute path, a
// server address without any part of its password, however it was written (an
// address that cannot be read for sure is not shown at all).
QString shown(const QString& location);
// The password as written in a server address: what stands between the first
// colon of the part before the last @ and that @, percent-decoded; empty when
// none is written.
QString writtenPassword(const QString& location);
// Where that password stands in the address's bytes (UTF-8 or the terminal's):
// its first byte and its length as written; nothing when none is written.
struct Span {
    qsizetype start = 0;
    qsizetype length = 0;
};
std::optional<Span> passwordSpan(QByteArrayView location);

// The parts of a server address, each as typed (decoded).
struct ServerAddress {
    QString host;  // a host name or address, or the folder of the Unix socket
    int port = -1; // -1: the server's default
    QString database;
    QString user;
    QString password;
};
// The parts of a postgresql:// address; nothing when it names no database or no
// host.
std::optional<ServerAddress> readServerAddress(const QString& location);
// The postgresql:// address of the parts, each encoded so that no character of a
// name or password can change what the address says.
QString serverLocation(const ServerAddress& address);

} // namespace location
