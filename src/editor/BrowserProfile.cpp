#include "editor/BrowserProfile.h"

#include <QDir>
#include <QFileInfo>
#include <QWebEngineProfile>

namespace {

const QString kProfileName = QStringLiteral("kuaidi_browser");

} // namespace

QString browserProfileFolder(const QString& databasePath) {
    return QFileInfo(databasePath).absoluteDir().filePath(kProfileName);
}

QWebEngineProfile* createBrowserProfile(const QString& databasePath, QObject* parent) {
    auto* profile = new QWebEngineProfile(kProfileName, parent);
    const QString folder = browserProfileFolder(databasePath);
    profile->setPersistentStoragePath(folder);
    profile->setCachePath(QDir(folder).filePath(QStringLiteral("cache")));
    profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
    return profile;
}
