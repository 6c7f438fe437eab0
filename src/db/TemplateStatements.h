#pragma once

#include <QString>
#include <QStringList>

class Connection;
class QSqlQuery;

// The statements that read and write template tables. Table and column names
// pass through quoteIdentifier(); values are always bound as parameters ("?").
namespace statements {

// "name" with embedded double quotes doubled.
QString quoteIdentifier(const QString& name);

// CREATE TABLE "name" ("c1" TEXT , "c2" TEXT , …)
QString createTable(const QString& table, const QStringList& columns);
// SELECT * FROM "table"
QString selectAll(const QString& table);
// SELECT "f1","f2",… FROM "table"
QString selectColumns(const QString& table, const QStringList& columns);
// SELECT * FROM "table" WHERE "地区" LIKE ?  (bind the pattern)
QString findByRegion(const QString& table);
// INSERT INTO "table" ("c1",…) VALUES (?,…)
QString insertRow(const QString& table, const QStringList& columns);
// UPDATE "table" SET "c1" = ?,… WHERE "ID" = ?  (bind the values, then the ID)
QString updateRow(const QString& table, const QStringList& columns);
// UPDATE "table" SET "c1" = ?,…  (every row of the table)
QString updateAllRows(const QString& table, const QStringList& columns);
// DELETE FROM "table" WHERE "ID" = ?
QString deleteRow(const QString& table);
// DELETE FROM "table"
QString deleteAllRows(const QString& table);
// ALTER TABLE "from" RENAME TO "to"
QString renameTable(const QString& from, const QString& to);

// The LIKE pattern that finds a text anywhere in a column; % and _ keep their meaning.
QString containsPattern(const QString& text);

// Binds texts in order to the placeholders of a prepared statement. Every column
// holds text, so an empty text is stored as empty text, never as NULL.
void bindTexts(QSqlQuery& query, const QStringList& values);

// Prepares, binds the texts in order and runs one statement. False when any step fails.
bool execute(const Connection& connection, const QString& statement,
             const QStringList& values = {});

// A text with its ASCII letters in lower case: SQLite compares table names, and
// LIKE compares texts, with only these letters folded.
QString foldAsciiCase(const QString& text);

} // namespace statements
