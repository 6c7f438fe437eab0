#pragma once

#include <QString>
#include <QStringList>

class QSqlQuery;

// The statements that read and write template tables. Table and column names
// pass through quoteIdentifier(); values are always bound as parameters ("?").
// A row is addressed by the database's own row identity (rowid), never by its
// ID text, which another program may have left blank-padded or repeated.
namespace statements {

// "name" with embedded double quotes doubled.
QString quoteIdentifier(const QString& name);

// CREATE TABLE "name" ("c1" TEXT , "c2" TEXT , …)
QString createTable(const QString& table, const QStringList& columns);
// SELECT * FROM "table"
QString selectAll(const QString& table);
// SELECT *, rowid FROM "table": the row identity after the table's own columns.
QString selectAllWithRowId(const QString& table);
// SELECT "f1","f2",… FROM "table"
QString selectColumns(const QString& table, const QStringList& columns);
// INSERT INTO "table" ("c1",…) VALUES (?,…)
QString insertRow(const QString& table, const QStringList& columns);
// UPDATE "table" SET "c1" = ?,… WHERE rowid = ?  (bind the values, then the rowid)
QString updateRow(const QString& table, const QStringList& columns);
// UPDATE "table" SET "c1" = ?,…  (every row of the table)
QString updateAllRows(const QString& table, const QStringList& columns);
// DELETE FROM "table" WHERE rowid = ?
QString deleteRow(const QString& table);
// ALTER TABLE "from" RENAME TO "to"
QString renameTable(const QString& from, const QString& to);
// The user tables in the order SQLite lists them.
QString listTables();

// The LIKE pattern that finds a text anywhere in a column; % and _ keep their meaning.
QString containsPattern(const QString& text);

// Binds texts in order to the placeholders of a prepared statement. Every column
// holds text, so an empty text is stored as empty text, never as NULL.
void bindTexts(QSqlQuery& query, const QStringList& values);

// A text with its ASCII letters in lower case: SQLite compares table names, and
// LIKE compares texts, with only these letters folded.
QString foldAsciiCase(const QString& text);

} // namespace statements
