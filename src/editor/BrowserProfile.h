#pragma once

#include "core/DatabaseLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

class QObject;
class QWebEngineProfile;

// The name of the editor's browser profile and of its folder.
inline const QString kBrowserProfileName = QStringLiteral("kuaidi_browser");

// The folder beside the database file where the editor's browser keeps its
// cookies, storage and cache; with a server, in the user's data folder. Defined
// here so that the command line names it without the browser engine.
inline QString browserProfileFolder(const QString& databasePath) {
    if (location::isServer(databasePath))
        return QDir(location::userDataFolder()).filePath(kBrowserProfileName);
    return QFileInfo(databasePath).absoluteDir().filePath(kBrowserProfileName);
}

// A browser profile stored in that folder that keeps every cookie, session
// cookies too, so that a seller who logged in once stays logged in.
QWebEngineProfile* createBrowserProfile(const QString& databasePath, QObject* parent);
