/*
 * Decides whether a server location needs a password typed at the terminal, by trying a libpq
 * connection without one, and writes a typed password back into the location. withPassword returns
 * the location unchanged when it is no server address.
 */
#include "core/ServerPassword.h"

#include "core/Connection.h"
#include "core/DatabaseLocation.h"

#include <QByteArray>
#include <libpq-fe.h>
#include <memory>

namespace serverpassword {

namespace {

// Deleter that lets unique_ptr close the libpq connection with PQfinish, including a connection
// that failed.
struct ConnectionEnd {
    void operator()(PGconn* connection) const { PQfinish(connection); }
};

} // namespace

bool serverAsksForPassword(const QString& location) {
    if (!location::isServer(location))
        return false;
    const std::optional<location::ServerAddress> address = location::readServerAddress(location);
    // A location that is no readable address, names no user, or already carries a password needs
    // nothing asked.
    if (!address || address->user.isEmpty() || !address->password.isEmpty())
        return false;
    const QByteArray host = address->host.toUtf8();
    // A port of 0 or less is left out; its null value makes libpq use its default port.
    const QByteArray port = address->port > 0 ? QByteArray::number(address->port) : QByteArray();
    const QByteArray database = address->database.toUtf8();
    const QByteArray user = address->user.toUtf8();
    const QByteArray timeout = QByteArray::number(kServerConnectTimeoutSeconds);
    const char* keywords[] = {"host", "port", "dbname", "user", "connect_timeout", nullptr};
    const char* values[] = {host.constData(),     port.isEmpty() ? nullptr : port.constData(),
                            database.constData(), user.constData(),
                            timeout.constData(),  nullptr};
    const std::unique_ptr<PGconn, ConnectionEnd> connection(PQconnectdbParams(keywords, values, 0));
    // Only a failed attempt for which libpq reports that a password was wanted counts; any other
    // failure returns false.
    return PQstatus(connection.get()) == CONNECTION_BAD &&
           PQconnectionNeedsPassword(connection.get());
}

QString withPassword(const QString& location, const QString& password) {
    std::optional<location::ServerAddress> address = location::readServerAddress(location);
    if (!address)
        return location;
    address->password = password;
    return location::serverLocation(*address);
}

} // namespace serverpassword
