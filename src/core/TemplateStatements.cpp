/*
 * Builds the SQL text of the statements the template store runs, as plain strings that callers
 * prepare and run themselves. Each table or column name goes through quoteIdentifier before it is
 * joined in, and values stay as "?" placeholders that bindTexts fills in order. A bool `server`
 * picks between the PostgreSQL form, which addresses rows by the kServerRowIdentity column, and
 * the SQLite form, which uses rowid. The helpers in the unnamed namespace build the shared pieces:
 * quoted name lists, SET lists and the WHERE clause on the row identity.
 */
#include "core/TemplateStatements.h"

#include <QSqlQuery>
#include <algorithm>

namespace statements {

namespace {

// Quotes each name in turn and keeps their order, so a column list lines up with values bound in
// that same order.
QStringList quoted(const QStringList& names) {
    QStringList result;
    result.reserve(names.size());
    for (const QString& name : names)
        result << quoteIdentifier(name);
    return result;
}

// Columns a and b give "a" = ?,"b" = ? with one placeholder per column, so the values are bound
// first and in column order.
QString assignments(const QStringList& columns) {
    QStringList parts;
    for (const QString& column : columns)
        parts << quoteIdentifier(column) + QStringLiteral(" = ?");
    return parts.join(QLatin1Char(','));
}

// This placeholder ends every statement it is appended to, so the row identity is always bound
// after all other values.
QString byRowIdentity(bool server) {
    return QStringLiteral(" WHERE ") + rowIdentity(server) + QStringLiteral(" = ?");
}

} // namespace

// Doubling each double quote keeps the whole name inside its quotes: a"b becomes "a""b", and an
// empty name gives "".
QString quoteIdentifier(const QString& name) {
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString rowIdentity(bool server) {
    return server ? quoteIdentifier(kServerRowIdentity) : QStringLiteral("rowid");
}

// Table t with columns a and b on a server gives CREATE TABLE "t" ("a" TEXT , "b" TEXT ,
// "kuaidi_row" bigint GENERATED ALWAYS AS IDENTITY). GENERATED ALWAYS means an INSERT may not
// supply that column, so insertRow's column list must leave it out.
QString createTable(const QString& table, const QStringList& columns, bool server) {
    QStringList parts;
    for (const QString& column : columns)
        parts << quoteIdentifier(column) + QStringLiteral(" TEXT");
    if (server)
        parts << rowIdentity(server) + QStringLiteral(" bigint GENERATED ALWAYS AS IDENTITY");
    return QStringLiteral("CREATE TABLE ") + quoteIdentifier(table) + QStringLiteral(" (") +
           parts.join(QStringLiteral(" , ")) + QLatin1Char(')');
}

// The place of a row in its table, one number from its ctid (block × 65536 + line).
const QString kRowPosition =
    QStringLiteral("((ctid::text::point)[0]::bigint * 65536 + (ctid::text::point)[1]::bigint)");

// The computed position is named as the identity column, so a table without one is read with the
// same last column as a table that has it.
QString selectAllByPosition(const QString& table) {
    return QStringLiteral("SELECT *, ") + kRowPosition + QStringLiteral(" AS ") +
           rowIdentity(true) + QStringLiteral(" FROM ") + quoteIdentifier(table) +
           QStringLiteral(" ORDER BY ctid");
}

// The column is added as a plain nullable bigint, so existing rows hold NULL until
// numberRowsByPosition fills them.
QString addRowIdentityColumn(const QString& table) {
    return QStringLiteral("ALTER TABLE ") + quoteIdentifier(table) +
           QStringLiteral(" ADD COLUMN ") + rowIdentity(true) + QStringLiteral(" bigint");
}

QString numberRowsByPosition(const QString& table) {
    // The expression reads the ctid each row had before this update.
    return QStringLiteral("UPDATE ") + quoteIdentifier(table) + QStringLiteral(" SET ") +
           rowIdentity(true) + QStringLiteral(" = ") + kRowPosition;
}

// Gives the start for makeRowIdentity: an empty table, or one whose identities are all NULL, gives
// 1, and a largest identity of 7 gives 8.
QString nextRowIdentity(const QString& table) {
    return QStringLiteral("SELECT coalesce(max(") + rowIdentity(true) +
           QStringLiteral("), 0) + 1 FROM ") + quoteIdentifier(table);
}

// Both column changes run in one ALTER TABLE. SET NOT NULL comes first because an identity column
// may not hold NULL, so every row must already be numbered. `start` is written into the text as a
// number and is not bound.
QString makeRowIdentity(const QString& table, qint64 start) {
    const QString column = QStringLiteral(" ALTER COLUMN ") + rowIdentity(true);
    return QStringLiteral("ALTER TABLE ") + quoteIdentifier(table) + column +
           QStringLiteral(" SET NOT NULL,") + column +
           QStringLiteral(" ADD GENERATED ALWAYS AS IDENTITY (START WITH ") +
           QString::number(start) + QLatin1Char(')');
}

// The first placeholder takes the channel and the second the template name. pg_current_xact_id is
// the running transaction's number, which keepNotices reads back as the part before the space.
QString announceChange() {
    return QStringLiteral("SELECT pg_notify(?, pg_current_xact_id()::text || ' ' || ?)");
}

// The bound name goes through to_regclass, so it must be quoted the way the table was made. A
// table that does not exist gives NULL and so a count of 0.
QString countRowIdentity() {
    return QStringLiteral("SELECT count(*) FROM pg_attribute WHERE attrelid = to_regclass(?) "
                          "AND attname = '") +
           kServerRowIdentity + QStringLiteral("' AND NOT attisdropped");
}

// The literals are spliced into the text, so the caller must pass them already quoted. For tables
// a, b and c where only b has the column, the answer is the single row 2.
QString positionsWithRowIdentity(const QString& quotedNameLiterals) {
    return QStringLiteral("SELECT t.position FROM unnest(ARRAY[") + quotedNameLiterals +
           QStringLiteral("]::text[]) WITH ORDINALITY AS t(name, position) WHERE EXISTS "
                          "(SELECT 1 FROM pg_attribute WHERE attrelid = to_regclass(t.name) "
                          "AND attname = '") +
           kServerRowIdentity + QStringLiteral("' AND NOT attisdropped)");
}

// Tables a and b give SELECT 1, … FROM "a" UNION ALL SELECT 2, … FROM "b". A table of 3 rows whose
// newest writer was transaction 812 gives 3:812, and an empty table gives 0:0. An empty list gives
// an empty string.
QString tableFingerprints(const QStringList& tables) {
    QStringList selects;
    for (qsizetype i = 0; i < tables.size(); ++i)
        selects << QStringLiteral(
                       "SELECT %1, count(*) || ':' || coalesce(max(xmin::text::bigint), 0) "
                       "FROM ")
                           .arg(i + 1) +
                       quoteIdentifier(tables[i]);
    return selects.join(QStringLiteral(" UNION ALL "));
}

QString selectAllByIdentity(const QString& table) {
    return selectAll(table) + QStringLiteral(" ORDER BY ") + rowIdentity(true);
}

// Without byIdentity, the rows come back in no set order.
QString selectAllWithWriter(const QString& table, bool byIdentity) {
    return QStringLiteral("SELECT *, xmin::text::bigint FROM ") + quoteIdentifier(table) +
           (byIdentity ? QStringLiteral(" ORDER BY ") + rowIdentity(true) : QString());
}

QString lockForWriting(const QString& table) {
    return QStringLiteral("LOCK TABLE ") + quoteIdentifier(table) +
           QStringLiteral(" IN SHARE ROW EXCLUSIVE MODE");
}

// Only other sessions count here, through the pid test, and only in this database and schema. The
// query does not filter on granted, so a lock that is still waited for counts too.
QString exclusivelyLockedTables() {
    return QStringLiteral(
        "SELECT DISTINCT c.relname FROM pg_locks l JOIN pg_class c ON c.oid = l.relation "
        "JOIN pg_namespace n ON n.oid = c.relnamespace "
        "WHERE l.locktype = 'relation' AND l.mode = 'AccessExclusiveLock' "
        "AND l.pid <> pg_backend_pid() AND n.nspname = current_schema() "
        "AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database())");
}

QString selectAll(const QString& table) {
    return QStringLiteral("SELECT * FROM ") + quoteIdentifier(table);
}

QString selectAllWithRowId(const QString& table) {
    return QStringLiteral("SELECT *, rowid FROM ") + quoteIdentifier(table);
}

QString selectColumns(const QString& table, const QStringList& columns) {
    return QStringLiteral("SELECT ") + quoted(columns).join(QLatin1Char(',')) +
           QStringLiteral(" FROM ") + quoteIdentifier(table);
}

QString insertRow(const QString& table, const QStringList& columns) {
    const QStringList marks(columns.size(), QStringLiteral("?"));
    return QStringLiteral("INSERT INTO ") + quoteIdentifier(table) + QStringLiteral(" (") +
           quoted(columns).join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
           marks.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString insertRowReturningIdentity(const QString& table, const QStringList& columns) {
    return insertRow(table, columns) + QStringLiteral(" RETURNING ") + rowIdentity(true);
}

QString updateRow(const QString& table, const QStringList& columns, bool server) {
    return updateAllRows(table, columns) + byRowIdentity(server);
}

QString updateAllRows(const QString& table, const QStringList& columns) {
    return QStringLiteral("UPDATE ") + quoteIdentifier(table) + QStringLiteral(" SET ") +
           assignments(columns);
}

QString deleteRow(const QString& table, bool server) {
    return QStringLiteral("DELETE FROM ") + quoteIdentifier(table) + byRowIdentity(server);
}

QString renameTable(const QString& from, const QString& to) {
    return QStringLiteral("ALTER TABLE ") + quoteIdentifier(from) + QStringLiteral(" RENAME TO ") +
           quoteIdentifier(to);
}

QString dropTable(const QString& table) {
    return QStringLiteral("DROP TABLE ") + quoteIdentifier(table);
}

QString listTables(bool server) {
    if (server)
        return QStringLiteral("SELECT c.relname FROM pg_class c "
                              "JOIN pg_namespace n ON n.oid = c.relnamespace "
                              "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p') "
                              "ORDER BY c.oid");
    // sqlite_ names belong to SQLite's own tables. The escape makes _ literal, since in LIKE it
    // would match any single character.
    return QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                          "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
}

QString listColumns(bool server) {
    if (server)
        return QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(?) "
                              "AND attnum > 0 AND NOT attisdropped ORDER BY attnum");
    return QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid");
}

QString containsPattern(const QString& text) {
    return QLatin1Char('%') + text + QLatin1Char('%');
}

// Position i binds the i-th "?", so the values must follow the order of the columns the statement
// names.
void bindTexts(QSqlQuery& query, const QStringList& values) {
    for (int position = 0; position < values.size(); ++position)
        query.bindValue(position,
                        values[position].isNull() ? QStringLiteral("") : values[position]);
}

// Only A to Z are shifted, by 32, so "Ab_É" gives "ab_É". A text with no such letter is returned
// as it is, without a new string being built.
QString foldAsciiCase(const QString& text) {
    const auto isUpper = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); };
    if (std::none_of(text.begin(), text.end(), isUpper))
        return text;
    QString folded = text;
    for (QChar& c : folded)
        if (isUpper(c))
            c = QChar(c.unicode() + ('a' - 'A'));
    return folded;
}

} // namespace statements
