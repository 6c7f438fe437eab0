#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The database file and its template catalogue.
namespace catalogue {

// File name of the database beside the executable.
inline const QString kDatabaseFileName = QStringLiteral("kuaidishuju.mdb");

// Creates an empty database file when none exists at the path; an existing file,
// whatever it holds, is left untouched. True when a file is there afterwards.
bool ensureDatabaseFile(const QString& path);

// The template names (the user tables) in the order SQLite lists them, or nothing
// when the file cannot be read as a database.
std::optional<QStringList> listTemplates(const QString& path);
// The same names, none when the file cannot be read: the lists that show the
// catalogue stay empty and nothing is reported.
QStringList templateNames(const QString& path);

} // namespace catalogue
