#pragma once

#include <QString>

class QObject;
class QWebEngineProfile;

// The folder beside the database file where the editor's browser keeps its
// cookies, storage and cache.
QString browserProfileFolder(const QString& databasePath);

// A browser profile stored in that folder that keeps every cookie, session
// cookies too, so that a seller who logged in once stays logged in.
QWebEngineProfile* createBrowserProfile(const QString& databasePath, QObject* parent);
