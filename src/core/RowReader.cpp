/*
 * Reads template tables either from an SQLite database through its C interface or from a server
 * through libpq and Qt's SQL module, and turns them into TemplateBlocks of pooled cells or
 * StoredTables of display texts with row identities. Statement and ServerResult wrap a prepared
 * statement and a libpq result so that both are released on every path, including thrown
 * StorageErrors. Block reading maps layout and tier columns to result positions through
 * blockFields, which works on either wrapper. On a server all requested templates are fetched with
 * one multi-statement query, and each table's fingerprint (row count and newest writer) is stored
 * in fingerprints as its block is read.
 */
#include "core/RowReader.h"

#include "core/Connection.h"
#include "core/DatabaseReasons.h"
#include "core/FieldText.h"
#include "core/StorageError.h"
#include "core/TemplateLayout.h"
#include "core/TemplateStatements.h"
#include "core/Texts.h"
#include "core/WeightTiers.h"

#include <QSet>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <libpq-fe.h>
#include <optional>
#include <sqlite3.h>
#include <string_view>

// One prepared statement, finalized when it goes.
class RowReader::Statement {
public:
    // A failed prepare throws from the constructor, so the destructor never runs for it. The byte
    // length is passed so SQLite need not measure the text, and a null tail means only the first
    // statement in the text is compiled.
    Statement(sqlite3* database, const QString& text)
        : database(database) {
        const QByteArray utf8 = text.toUtf8();
        if (sqlite3_prepare_v2(database, utf8.constData(), int(utf8.size()), &statement, nullptr) !=
            SQLITE_OK)
            fail();
    }
    // Releases the statement and any row it is positioned on; this is why copying is deleted,
    // since two copies would finalize the same statement.
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int columnCount() const { return sqlite3_column_count(statement); }
    QString columnName(int column) const {
        return QString::fromUtf8(sqlite3_column_name(statement, column));
    }
    // The type a column declares, as Qt's SQLite driver reads it into a field.
    QMetaType::Type declaredType(int column) const {
        const QString declared =
            QString::fromUtf8(sqlite3_column_decltype(statement, column)).toLower();
        if (declared == QLatin1String("integer") || declared == QLatin1String("int"))
            return QMetaType::Int;
        if (declared == QLatin1String("double") || declared == QLatin1String("float") ||
            declared == QLatin1String("real") || declared.startsWith(QLatin1String("numeric")))
            return QMetaType::Double;
        if (declared == QLatin1String("blob"))
            return QMetaType::QByteArray;
        if (declared == QLatin1String("boolean") || declared == QLatin1String("bool"))
            return QMetaType::Bool;
        return QMetaType::QString;
    }
    // The storage class of the value in the current row, which in SQLite can differ from the
    // declared type; fieldText chooses its conversion by this.
    int storageClass(int column) const { return sqlite3_column_type(statement, column); }
    qint64 integer(int column) const { return sqlite3_column_int64(statement, column); }
    double real(int column) const { return sqlite3_column_double(statement, column); }
    QByteArray blob(int column) const {
        // The pointer is valid only until the next step, so the bytes are copied into the
        // QByteArray at once; a zero-length blob gives an empty array.
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return QByteArray(data, sqlite3_column_bytes(statement, column));
    }
    // Position of the result column with that name, or -1.
    int columnPosition(const QString& name) const {
        const QByteArray utf8 = name.toUtf8();
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            if (utf8 == sqlite3_column_name(statement, column))
                return column;
        return -1;
    }
    // Moves to the next row; false after the last. An error throws.
    bool step() {
        const int status = sqlite3_step(statement);
        if (status != SQLITE_ROW && status != SQLITE_DONE)
            fail();
        return status == SQLITE_ROW;
    }
    // True for any non-NULL value, whatever its storage class; a column the result lacks (-1)
    // counts as absent.
    bool isText(int column) const {
        return column >= 0 && sqlite3_column_type(statement, column) != SQLITE_NULL;
    }
    // The field's bytes as SQLite stores them (UTF-8), valid until the next step.
    std::string_view bytes(int column) const {
        if (column < 0)
            return {};
        const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return utf8 ? std::string_view(utf8, size_t(sqlite3_column_bytes(statement, column)))
                    : std::string_view();
    }

private:
    // Reads the code and message from the connection, so it must run straight after the call that
    // failed, before any other call on that connection.
    [[noreturn]] void fail() const {
        throw dbreasons::failure(texts::kQueryFailed, QString::number(sqlite3_errcode(database)),
                                 QString::fromUtf8(sqlite3_errmsg(database)));
    }

    sqlite3* database;
    sqlite3_stmt* statement = nullptr;
};

// The whole result of one query run through libpq on a server's connection, in
// text form, cleared when it goes.
class RowReader::ServerResult {
public:
    // Runs the whole statement text with PQexec and hands the result to the constructor below,
    // which checks it.
    ServerResult(pg_conn* server, const QString& statement)
        : ServerResult(server, PQexec(server, statement.toUtf8().constData())) {}
    // Takes a result that libpq gave; fails unless it holds rows.
    ServerResult(pg_conn* server, PGresult* given)
        : result(given) {
        if (PQresultStatus(result) != PGRES_TUPLES_OK) {
            // Without a result (no memory) the connection holds the reason.
            const char* reason = result ? PQresultErrorMessage(result) : PQerrorMessage(server);
            // Built before PQclear, since reason and the SQLSTATE field point into the result's
            // memory and are copied into QStrings here.
            const StorageError failure = dbreasons::failure(
                texts::kQueryFailed,
                QString::fromUtf8(result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr),
                QString::fromUtf8(reason));
            PQclear(result);
            throw failure;
        }
    }
    ~ServerResult() { PQclear(result); }
    ServerResult(const ServerResult&) = delete;
    ServerResult& operator=(const ServerResult&) = delete;

    int rowCount() const { return PQntuples(result); }
    int columnCount() const { return PQnfields(result); }
    QString columnName(int column) const { return QString::fromUtf8(PQfname(result, column)); }
    // Position of the result column with that name, or -1. libpq's own lookup
    // folds unquoted names to lower case, which would miss "ID".
    int columnPosition(const QString& name) const {
        const QByteArray utf8 = name.toUtf8();
        for (int column = 0; column < PQnfields(result); ++column)
            if (utf8 == PQfname(result, column))
                return column;
        return -1;
    }
    // Needed beside bytes because libpq gives an empty string for NULL, so only this tells NULL
    // from an empty text.
    bool isText(int row, int column) const {
        return column >= 0 && !PQgetisnull(result, row, column);
    }
    QString text(int row, int column) const {
        const std::string_view utf8 = bytes(row, column);
        return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    }
    // The field's UTF-8 bytes; empty for NULL and for a column the result lacks.
    std::string_view bytes(int row, int column) const {
        if (column < 0)
            return {};
        // Valid as long as this result lives; the caller must copy what it keeps.
        return std::string_view(PQgetvalue(result, row, column),
                                size_t(PQgetlength(result, row, column)));
    }

private:
    PGresult* result = nullptr;
};

RowReader::RowReader(const Connection& connection)
    : connection(connection) {}

RowReader::~RowReader() = default;

namespace {

// Forward-only so the driver need not keep rows for scrolling back; a failed statement throws with
// the query's own error.
QSqlQuery serverQuery(const Connection& connection, const QString& statement) {
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    if (!query.exec(statement))
        throw failureOf(query, texts::kQueryFailed);
    return query;
}

} // namespace

// Collects the first column of every row; the listing statement differs for a server and for
// SQLite.
QStringList readCatalogue(const Connection& connection, const QString& failureText) {
    QSqlQuery query =
        connection.run(statements::listTables(connection.isServer()), {}, failureText);
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

// The quoted table name is bound as a parameter; an empty result or a count of 0 both give false.
bool hasRowIdentity(const Connection& connection, const QString& table) {
    QSqlQuery query = connection.run(statements::countRowIdentity(),
                                     {statements::quoteIdentifier(table)}, texts::kQueryFailed);
    return query.next() && query.value(0).toInt() > 0;
}

namespace {

// Where a result holds the fields of a template's block: the layout fields, then
// the template's tier columns in rising weight, with those weights.
struct BlockFields {
    // Result positions in block order; a layout column the result lacks is -1, whose cells come
    // out empty.
    QList<int> positions;
    QList<double> tierWeights;
    int region() const { return positions[layout::kRegion]; }
};

// Layout columns come first in layout order, then tier columns in the order weightTiers gives, so
// a block's cell index is the layout index or the layout count plus the tier index. The template
// works with both wrappers through their common members.
template <typename Result> BlockFields blockFields(const Result& result) {
    BlockFields fields;
    for (const QString& name : layout::columnNames())
        fields.positions << result.columnPosition(name);
    QStringList titles;
    for (int column = 0; column < result.columnCount(); ++column)
        titles << result.columnName(column);
    for (const layout::WeightTier& tier : layout::weightTiers(titles)) {
        fields.positions << tier.column;
        fields.tierWeights << tier.upToKg;
    }
    return fields;
}

// The template's block from a server's result.
std::shared_ptr<const TemplateBlock> serverBlock(TextPool& pool, const QString& templateName,
                                                 const RowReader::ServerResult& result) {
    BlockFields fields = blockFields(result);
    TemplateBlock::Builder block(pool, templateName, std::move(fields.tierWeights),
                                 int(fields.positions.size()), result.rowCount());
    for (int row = 0; row < result.rowCount(); ++row) {
        for (int position : fields.positions)
            block.addCell(result.bytes(row, position));
        // Ends the row telling whether its region field holds a value, NULL and a missing column
        // both counting as none.
        block.endRow(result.isText(row, fields.region()));
    }
    return block.finish();
}

// The fingerprint of a table (see statements::tableFingerprints) from its rows,
// each read with its writing transaction last (statements::selectAllWithWriter).
QString writerFingerprint(const RowReader::ServerResult& result) {
    // The writer column is the last one. For three rows written by 700, 712 and 705 the result is
    // 3:712; an empty table gives 0:0.
    const int writer = result.columnCount() - 1;
    qint64 newest = 0;
    for (int row = 0; row < result.rowCount(); ++row)
        newest = std::max(newest, result.text(row, writer).toLongLong());
    return QStringLiteral("%1:%2").arg(result.rowCount()).arg(newest);
}

// A text as a server's string literal, escaped by libpq for the connection's
// encoding.
QByteArray serverLiteral(pg_conn* server, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // The returned literal includes its quotes; libpq allocates it, so it is copied into the
    // QByteArray before PQfreemem releases it.
    char* escaped = PQescapeLiteral(server, utf8.constData(), size_t(utf8.size()));
    if (!escaped)
        throw dbreasons::failure(texts::kQueryFailed, {},
                                 QString::fromUtf8(PQerrorMessage(server)));
    const QByteArray literal(escaped);
    PQfreemem(escaped);
    return literal;
}

} // namespace

// SQLite tables always use the plain select; a server table uses its identity column only when it
// has one.
QString selectInTableOrder(const Connection& connection, const QString& table) {
    return connection.isServer() && hasRowIdentity(connection, table)
               ? statements::selectAllByIdentity(table)
               : statements::selectAll(table);
}

TemplateBlocks RowReader::readServerBlocks(const QStringList& templateNames) {
    pg_conn* server = connection.serverHandle();
    // An empty list returns before any statement is sent.
    if (templateNames.isEmpty())
        return {};
    // First which tables have the identity column, for all of them in one query.
    QByteArrayList literals;
    // Each name is quoted as an identifier, then escaped as a literal so the statement can compare
    // it with the catalogue's table names.
    for (const QString& name : templateNames)
        literals << serverLiteral(server, statements::quoteIdentifier(name));
    const ServerResult identities(
        server, statements::positionsWithRowIdentity(QString::fromUtf8(literals.join(','))));
    QSet<int> ordered;
    // The statement gives 1-based positions in templateNames; a row holding 2 marks
    // templateNames[1] as having the identity column.
    for (int row = 0; row < identities.rowCount(); ++row)
        ordered << identities.text(row, 0).toInt() - 1;
    // Then every template's rows: one text of statements, one result for each.
    QStringList selects;
    // Selects are built in the order of the names, so the n-th result belongs to templateNames[n].
    for (qsizetype i = 0; i < templateNames.size(); ++i)
        selects << statements::selectAllWithWriter(templateNames[i], ordered.contains(int(i)));
    // PQsendQuery accepts several statements in one text and yields one result for each, read
    // below with PQgetResult until it returns null.
    if (!PQsendQuery(server, selects.join(QLatin1Char(';')).toUtf8().constData()))
        throw dbreasons::failure(texts::kQueryFailed, {},
                                 QString::fromUtf8(PQerrorMessage(server)));
    TemplateBlocks blocks;
    std::optional<StorageError> failure;
    // Every result is taken, also after a failure, so that the connection is ready
    // for its next statement.
    while (PGresult* given = PQgetResult(server)) {
        try {
            // Takes ownership of the result, so it is cleared whether it holds rows or throws.
            const ServerResult result(server, given);
            if (!failure) {
                // One block is added per successful result and none after the first failure, so
                // the block count is this result's index in templateNames.
                const QString& name = templateNames[blocks.size()];
                blocks << serverBlock(pool, name, result);
                fingerprints.insert(name, writerFingerprint(result));
            }
        } catch (const StorageError& error) {
            // Only the first failure is kept; later ones are swallowed while the remaining results
            // are drained.
            if (!failure)
                failure = error;
        }
    }
    // Thrown only after the drain; blocks read before the failure are dropped.
    if (failure)
        throw *failure;
    return blocks;
}

StoredTable RowReader::readServerTable(const QString& templateName) {
    // A read leaves the table as it is: a table without the identity column gives
    // each row's place instead, which the first change keeps as its identity.
    QSqlQuery query = serverQuery(connection, hasRowIdentity(connection, templateName)
                                                  ? statements::selectAllByIdentity(templateName)
                                                  : statements::selectAllByPosition(templateName));
    const QSqlRecord record = query.record();
    // The identity column is read as each row's identity and left out of the cells and column
    // names.
    const int identity = record.indexOf(statements::kServerRowIdentity);
    StoredTable table;
    QList<int> positions;
    QList<QMetaType::Type> types;
    for (int column = 0; column < record.count(); ++column) {
        if (column == identity)
            continue;
        positions << column;
        table.columns << record.fieldName(column);
        // Field types come from the driver so that displayText formats each value by its column's
        // type.
        types << QMetaType::Type(record.field(column).metaType().id());
    }
    while (query.next()) {
        StoredRow row{query.value(identity).toLongLong(), {}};
        row.cells.reserve(positions.size());
        for (qsizetype i = 0; i < positions.size(); ++i)
            row.cells << fieldtext::displayText(types[i], query.value(positions[i]));
        table.rows << row;
    }
    return table;
}

// Each result row holds a 1-based position in templateNames and that table's fingerprint; a table
// the result omits gets no entry, and an out-of-range position maps to an empty name.
QHash<QString, QString> RowReader::readFingerprints(const QStringList& templateNames) {
    QHash<QString, QString> fingerprints;
    if (templateNames.isEmpty())
        return fingerprints;
    const ServerResult result(connection.serverHandle(),
                              statements::tableFingerprints(templateNames));
    for (int row = 0; row < result.rowCount(); ++row)
        fingerprints.insert(templateNames.value(result.text(row, 0).toInt() - 1),
                            result.text(row, 1));
    return fingerprints;
}

std::shared_ptr<const TemplateBlock> RowReader::readBlock(const QString& templateName) {
    // A single select gives a single result, so the list holds exactly one block unless an
    // exception was thrown.
    if (connection.isServer())
        return readServerBlocks({templateName}).constFirst();
    Statement query(connection.sqliteHandle(), statements::selectAll(templateName));
    BlockFields fields = blockFields(query);
    // The row count is given as 0 because SQLite does not know it before stepping through the
    // rows.
    TemplateBlock::Builder block(pool, templateName, std::move(fields.tierWeights),
                                 int(fields.positions.size()), 0);
    while (query.step()) {
        for (int position : fields.positions)
            block.addCell(query.bytes(position));
        block.endRow(query.isText(fields.region()));
    }
    return block.finish();
}

TemplateBlocks RowReader::readBlocks(const QStringList& templateNames) {
    if (connection.isServer())
        return readServerBlocks(templateNames);
    TemplateBlocks blocks;
    // One statement per template in list order; the first failure throws and the blocks read so
    // far are lost.
    for (const QString& name : templateNames)
        blocks << readBlock(name);
    return blocks;
}

QList<QStringList> RowReader::readLayoutRows(const QString& templateName,
                                             QList<double>* tierWeights) {
    const std::shared_ptr<const TemplateBlock> block = readBlock(templateName);
    // The weight of each tier column is passed out only when the caller asks for it.
    if (tierWeights)
        *tierWeights = block->tierWeights();
    QList<QStringList> rows;
    rows.reserve(block->rowCount());
    for (int row = 0; row < block->rowCount(); ++row)
        rows << block->rowCells(row);
    return rows;
}

StoredTable RowReader::readTable(const QString& templateName) {
    if (connection.isServer())
        return readServerTable(templateName);
    // The SQLite row identity is selected after the table's own columns.
    Statement query(connection.sqliteHandle(), statements::selectAllWithRowId(templateName));
    // The row identity comes last, after the table's own columns.
    const int shown = query.columnCount() - 1;
    StoredTable table;
    QList<QMetaType::Type> types;
    for (int column = 0; column < shown; ++column) {
        table.columns << query.columnName(column);
        types << query.declaredType(column);
    }
    while (query.step()) {
        // The identity is read as a 64-bit integer from the last column, which is never shown as a
        // cell.
        StoredRow row{query.integer(shown), {}};
        row.cells.reserve(shown);
        for (int column = 0; column < shown; ++column)
            row.cells << fieldText(query, column, types[column]);
        table.rows << row;
    }
    return table;
}

// Chooses the conversion by what the row actually stores, since an SQLite column can hold any
// storage class: an integer 12 in a text column reaches displayText as a QString-typed 12.
QString RowReader::fieldText(const Statement& query, int column, QMetaType::Type type) {
    switch (query.storageClass(column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return fieldtext::displayText(type, QVariant(query.integer(column)));
    case SQLITE_FLOAT:
        return fieldtext::displayText(type, QVariant(query.real(column)));
    case SQLITE_BLOB:
        return fieldtext::displayText(type, QVariant(query.blob(column)));
    default:
        // Text in a text column, the usual template field: shared and trimmed.
        if (type == QMetaType::QString)
            return pool.text(pool.number(query.bytes(column), column)).trimmed();
        return fieldtext::displayText(
            type, QVariant(pool.text(pool.number(query.bytes(column), column))));
    }
}
