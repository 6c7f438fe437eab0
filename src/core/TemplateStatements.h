#pragma once

#include <QString>
#include <QStringList>

class QSqlQuery;

// The statements that read and write template tables. Table and column names
// pass through quoteIdentifier(); values are always bound as parameters ("?").
// A row is addressed by the database's own row identity, never by its ID text,
// which another program may have left blank-padded or repeated. In a file that is
// SQLite's rowid. A server has no identity that survives an UPDATE (ctid moves),
// so its template tables carry one more column after the template's own, an
// identity column the store fills itself and never shows.
namespace statements {

// The row identity as a statement names it: rowid in a file, the identity column
// on a server.
QString rowIdentity(bool server);
// The channel on which a server's store announces each of its writes.
inline const QString kChangeChannel = QStringLiteral("kuaidi_templates");
// Sends on the bound channel the notice "<transaction> <template name>" for the
// bound name, with the number of the transaction that runs it; sent when that
// transaction commits. A seat that has read the transaction's data already
// knows it by the number and need not read the template again.
QString announceChange();
// The name of the identity column of a server's template tables.
inline const QString kServerRowIdentity = QStringLiteral("kuaidi_row");

// "name" with embedded double quotes doubled.
QString quoteIdentifier(const QString& name);

// CREATE TABLE "name" ("c1" TEXT , "c2" TEXT , …), on a server with the identity
// column last.
QString createTable(const QString& table, const QStringList& columns, bool server);
// A server table made by another program has no identity column: its rows are
// identified by their place in the table (block and line of the row's ctid, as
// one number), read with selectAllByPosition() and kept as the identity by the
// first change that needs one, in these steps: the column added, each row given
// its place, then the column made an identity that goes on after the largest.
QString selectAllByPosition(const QString& table);
QString addRowIdentityColumn(const QString& table);
QString numberRowsByPosition(const QString& table);
QString nextRowIdentity(const QString& table);
QString makeRowIdentity(const QString& table, qint64 start);
// Counts the identity columns (0 or 1) of the server table whose quoted name is
// bound: a server keeps no row order of its own, so rows are read in the order
// of their identity where the table has one.
QString countRowIdentity();
// The positions, counted from 1, of the server tables that have the identity
// column, among the tables whose quoted names are the given string literals
// (joined by commas): which tables to read in identity order, in one query.
QString positionsWithRowIdentity(const QString& quotedNameLiterals);
// One row for each table, in order: its position counted from 1 and a text that
// changes with any committed change to the table's rows (their count and the
// newest transaction that wrote one), so that a reader finds which templates
// changed without reading them.
QString tableFingerprints(const QStringList& tables);
// SELECT * FROM "table" ORDER BY <identity>: a server table's rows in the order
// they were added.
QString selectAllByIdentity(const QString& table);
// A server table's rows, in the order they were added where `byIdentity`, each
// with the transaction that wrote it last as a last column: the rows give the
// table's fingerprint (see tableFingerprints) without reading the table twice.
QString selectAllWithWriter(const QString& table, bool byIdentity);
// Locks a server table against other writers until the transaction ends; readers
// go on.
QString lockForWriting(const QString& table);
// The server tables of the current schema that another session holds, or waits
// for, in ACCESS EXCLUSIVE mode: a read of one would wait until that session ends.
QString exclusivelyLockedTables();
// SELECT * FROM "table"
QString selectAll(const QString& table);
// SELECT *, rowid FROM "table": the row identity after the table's own columns.
QString selectAllWithRowId(const QString& table);
// SELECT "f1","f2",… FROM "table"
QString selectColumns(const QString& table, const QStringList& columns);
// INSERT INTO "table" ("c1",…) VALUES (?,…)
QString insertRow(const QString& table, const QStringList& columns);
// The same, giving the new row's identity column on a server.
QString insertRowReturningIdentity(const QString& table, const QStringList& columns);
// UPDATE "table" SET "c1" = ?,… WHERE <identity> = ?  (bind the values, then the identity)
QString updateRow(const QString& table, const QStringList& columns, bool server);
// UPDATE "table" SET "c1" = ?,…  (every row of the table)
QString updateAllRows(const QString& table, const QStringList& columns);
// DELETE FROM "table" WHERE <identity> = ?
QString deleteRow(const QString& table, bool server);
// ALTER TABLE "from" RENAME TO "to"
QString renameTable(const QString& from, const QString& to);
// DROP TABLE "table"
QString dropTable(const QString& table);
// The user tables in the order SQLite lists them; on a server, the tables of the
// current schema in the order they were made.
QString listTables(bool server);
// The column names of the table named by the bound text (on a server its quoted
// name), in table order, as the table holds them: Qt's record of a file's query
// drops the double quotes of a column name.
QString listColumns(bool server);

// The LIKE pattern that finds a text anywhere in a column; % and _ keep their meaning.
QString containsPattern(const QString& text);

// Binds texts in order to the placeholders of a prepared statement. Every column
// holds text, so an empty text is stored as empty text, never as NULL.
void bindTexts(QSqlQuery& query, const QStringList& values);

// A text with its ASCII letters in lower case: SQLite compares table names, and
// LIKE compares texts, with only these letters folded.
QString foldAsciiCase(const QString& text);

} // namespace statements
