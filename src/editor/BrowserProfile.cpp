/*
 * Creates a named, disk-backed web engine profile whose storage and cache live under
 * browserProfileFolder, with every cookie forced to persist.
 */
#include "editor/BrowserProfile.h"

#include <QWebEngineProfile>

QWebEngineProfile* createBrowserProfile(const QString& databasePath, QObject* parent) {
    auto* profile = new QWebEngineProfile(kBrowserProfileName, parent);
    const QString folder = browserProfileFolder(databasePath);
    profile->setPersistentStoragePath(folder);
    profile->setCachePath(QDir(folder).filePath(QStringLiteral("cache")));
    profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
    return profile;
}
