/*
 * Creates the database file at start-up when it is missing. Also lists the names of its user
 * tables from sqlite_master, leaving out SQLite's internal ones.
 */
#include "db/Catalogue.h"

#include "db/Connection.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace catalogue {

bool ensureDatabaseFile(const QString& path) {
    // An existing path is never opened: a directory there gives false, and any file gives true
    // whatever it holds.
    if (QFileInfo::exists(path))
        return QFileInfo(path).isFile();
    Connection connection(path, Connection::Missing::Create);
    if (connection.isOpen()) {
        // Writing the header makes the new file a database for any other program too.
        QSqlQuery(connection.database()).exec(QStringLiteral("VACUUM"));
    }
    // The result rests on the file now existing, not on the connection having opened.
    return QFileInfo(path).isFile();
}

std::optional<QStringList> listTemplates(const QString& path) {
    Connection connection(path);
    if (!connection.isOpen())
        return std::nullopt;
    QSqlQuery query =
        connection.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                          "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    if (!query.exec())
        return std::nullopt;
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

QStringList templateNames(const QString& path) {
    // An unreadable file and an empty catalogue both give an empty list.
    return listTemplates(path).value_or(QStringList());
}

} // namespace catalogue
