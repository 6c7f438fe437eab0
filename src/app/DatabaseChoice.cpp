#include "app/DatabaseChoice.h"

#include "core/DatabaseLocation.h"

#include <QSettings>
#include <QUrl>
#include <QUrlQuery>

namespace {

const QString kKind = QStringLiteral("database/kind");
const QString kFile = QStringLiteral("database/file");
const QString kHost = QStringLiteral("database/host");
const QString kPort = QStringLiteral("database/port");
const QString kName = QStringLiteral("database/name");
const QString kUser = QStringLiteral("database/user");
const QString kKeepPassword = QStringLiteral("database/keepPassword");
const QString kServerKind = QStringLiteral("server");
const QString kFileKind = QStringLiteral("file");
const QString kSocketQuery = QStringLiteral("host");

bool isSocketFolder(const QString& host) {
    return host.startsWith(QLatin1Char('/'));
}

} // namespace

QString DatabaseChoice::location(const QString& password) const {
    if (!server)
        return file;
    // QUrl encodes every part, so that no character of a name or password can
    // change what the address says.
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setUserName(user);
    url.setPassword(password);
    if (isSocketFolder(host)) {
        url.setHost(QStringLiteral("localhost"));
        QUrlQuery query;
        query.addQueryItem(kSocketQuery, QString::fromUtf8(QUrl::toPercentEncoding(host, "/")));
        url.setQuery(query);
    } else {
        url.setHost(host);
    }
    if (port != kDefaultPort)
        url.setPort(port);
    url.setPath(QLatin1Char('/') + database);
    return url.toString(QUrl::FullyEncoded);
}

QString DatabaseChoice::account() const {
    return location::shown(location());
}

DatabaseChoice choiceFor(const QString& location) {
    DatabaseChoice choice;
    if (!location::isServer(location)) {
        choice.file = location;
        return choice;
    }
    const QUrl url(location);
    choice.server = true;
    const QString socketFolder = QUrlQuery(url).queryItemValue(kSocketQuery, QUrl::FullyDecoded);
    choice.host = socketFolder.isEmpty() ? url.host() : socketFolder;
    choice.port = url.port(DatabaseChoice::kDefaultPort);
    choice.database = url.path(QUrl::FullyDecoded).mid(1);
    choice.user = url.userName(QUrl::FullyDecoded);
    const std::optional<DatabaseChoice> remembered = rememberedDatabase();
    choice.keepPassword =
        remembered && remembered->account() == choice.account() && remembered->keepPassword;
    return choice;
}

std::optional<DatabaseChoice> rememberedDatabase() {
    const QSettings settings;
    const QString kind = settings.value(kKind).toString();
    if (kind != kServerKind && kind != kFileKind)
        return std::nullopt;
    DatabaseChoice choice;
    choice.server = kind == kServerKind;
    choice.file = settings.value(kFile).toString();
    choice.host = settings.value(kHost).toString();
    choice.port = settings.value(kPort, DatabaseChoice::kDefaultPort).toInt();
    choice.database = settings.value(kName).toString();
    choice.user = settings.value(kUser).toString();
    choice.keepPassword = settings.value(kKeepPassword).toBool();
    return choice;
}

void rememberDatabase(const DatabaseChoice& choice) {
    QSettings settings;
    settings.setValue(kKind, choice.server ? kServerKind : kFileKind);
    settings.setValue(kFile, choice.file);
    settings.setValue(kHost, choice.host);
    settings.setValue(kPort, choice.port);
    settings.setValue(kName, choice.database);
    settings.setValue(kUser, choice.user);
    settings.setValue(kKeepPassword, choice.keepPassword);
}
