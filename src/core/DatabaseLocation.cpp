#include "core/DatabaseLocation.h"

#include "core/Texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace location {

namespace {

// The query item that names the folder of a local server's Unix socket.
const QString kSocketItem = QStringLiteral("host");

bool isSocketFolder(const QString& host) {
    return host.startsWith(QLatin1Char('/'));
}

} // namespace

QString userDataFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QCoreApplication::applicationName());
}

bool isServer(const QString& location) {
    return location.startsWith(QLatin1String("postgresql://")) ||
           location.startsWith(QLatin1String("postgres://"));
}

QString shown(const QString& location) {
    if (!isServer(location))
        return QFileInfo(location).absoluteFilePath();
    // Shown from its parts only when they were read with the password as it was
    // written: a password holding #, / or ? would otherwise be read as part of the
    // host, the database or nothing, and shown.
    std::optional<ServerAddress> address = readServerAddress(location);
    if (!address || address->password != writtenPassword(location))
        return texts::kUnreadableServerAddress;
    address->password.clear();
    return QUrl(serverLocation(*address)).toString();
}

QString writtenPassword(const QString& location) {
    const QByteArray bytes = location.toUtf8();
    const std::optional<Span> span = passwordSpan(bytes);
    return span ? QUrl::fromPercentEncoding(bytes.mid(span->start, span->length)) : QString();
}

std::optional<Span> passwordSpan(QByteArrayView location) {
    const qsizetype start = location.indexOf("://");
    const qsizetype end = location.lastIndexOf('@');
    if (start < 0 || end < start)
        return std::nullopt;
    const qsizetype colon = location.first(end).indexOf(':', start + 3);
    if (colon < 0)
        return std::nullopt;
    return Span{colon + 1, end - colon - 1};
}

std::optional<ServerAddress> readServerAddress(const QString& location) {
    const QUrl url(location, QUrl::StrictMode);
    ServerAddress address;
    const QString socketFolder = QUrlQuery(url).queryItemValue(kSocketItem, QUrl::FullyDecoded);
    address.host = socketFolder.isEmpty() ? url.host() : socketFolder;
    address.port = url.port();
    address.database = url.path(QUrl::FullyDecoded).mid(1);
    address.user = url.userName(QUrl::FullyDecoded);
    address.password = url.password(QUrl::FullyDecoded);
    if (!url.isValid() || address.database.isEmpty() || address.host.isEmpty())
        return std::nullopt;
    return address;
}

QString serverLocation(const ServerAddress& address) {
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setUserName(address.user);
    url.setPassword(address.password);
    if (isSocketFolder(address.host)) {
        url.setHost(QStringLiteral("localhost"));
        QUrlQuery query;
        query.addQueryItem(kSocketItem,
                           QString::fromUtf8(QUrl::toPercentEncoding(address.host, "/")));
        url.setQuery(query);
    } else {
        url.setHost(address.host);
    }
    url.setPort(address.port);
    url.setPath(QLatin1Char('/') + address.database);
    return url.toString(QUrl::FullyEncoded);
}

} // namespace location
