#include "core/TemplateStatements.h"

#include <QSqlQuery>
#include <algorithm>

namespace statements {

namespace {

const QString kRowIdentity = QStringLiteral("rowid");

QStringList quoted(const QStringList& names) {
    QStringList result;
    result.reserve(names.size());
    for (const QString& name : names)
        result << quoteIdentifier(name);
    return result;
}

QString assignments(const QStringList& columns) {
    QStringList parts;
    for (const QString& column : columns)
        parts << quoteIdentifier(column) + QStringLiteral(" = ?");
    return parts.join(QLatin1Char(','));
}

QString byRowIdentity() {
    return QStringLiteral(" WHERE ") + kRowIdentity + QStringLiteral(" = ?");
}

} // namespace

QString quoteIdentifier(const QString& name) {
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString createTable(const QString& table, const QStringList& columns) {
    QStringList parts;
    for (const QString& column : columns)
        parts << quoteIdentifier(column) + QStringLiteral(" TEXT");
    return QStringLiteral("CREATE TABLE ") + quoteIdentifier(table) + QStringLiteral(" (") +
           parts.join(QStringLiteral(" , ")) + QLatin1Char(')');
}

QString selectAll(const QString& table) {
    return QStringLiteral("SELECT * FROM ") + quoteIdentifier(table);
}

QString selectAllWithRowId(const QString& table) {
    return QStringLiteral("SELECT *, ") + kRowIdentity + QStringLiteral(" FROM ") +
           quoteIdentifier(table);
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

QString updateRow(const QString& table, const QStringList& columns) {
    return updateAllRows(table, columns) + byRowIdentity();
}

QString updateAllRows(const QString& table, const QStringList& columns) {
    return QStringLiteral("UPDATE ") + quoteIdentifier(table) + QStringLiteral(" SET ") +
           assignments(columns);
}

QString deleteRow(const QString& table) {
    return QStringLiteral("DELETE FROM ") + quoteIdentifier(table) + byRowIdentity();
}

QString renameTable(const QString& from, const QString& to) {
    return QStringLiteral("ALTER TABLE ") + quoteIdentifier(from) + QStringLiteral(" RENAME TO ") +
           quoteIdentifier(to);
}

QString listTables() {
    return QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                          "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
}

QString containsPattern(const QString& text) {
    return QLatin1Char('%') + text + QLatin1Char('%');
}

void bindTexts(QSqlQuery& query, const QStringList& values) {
    for (int position = 0; position < values.size(); ++position)
        query.bindValue(position,
                        values[position].isNull() ? QStringLiteral("") : values[position]);
}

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
