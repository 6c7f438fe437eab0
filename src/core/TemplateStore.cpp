#include "core/TemplateStore.h"

#include "core/Connection.h"
#include "core/DatabaseLocation.h"
#include "core/NumberText.h"
#include "core/RowReader.h"
#include "core/StorageError.h"
#include "core/TemplateLayout.h"
#include "core/TemplateStatements.h"
#include "core/Texts.h"

#include <QFileInfo>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace {

QStringList layoutNames(const QList<int>& columns) {
    QStringList names;
    for (int column : columns)
        names << layout::columnNames().at(column);
    return names;
}

// On a server, tells the seats listening that the templates changed; sent when the
// change commits.
void announceChange(const Connection& connection, const QString& failureText) {
    if (connection.isServer())
        connection.run(statements::announceChange(), {}, failureText);
}

// A change that reached no row failed, whatever the database says.
void expectRowsChanged(const QSqlQuery& query, const QString& failureText, const QString& reason) {
    if (query.numRowsAffected() < 1)
        throw StorageError(failureText, reason);
}

} // namespace

TemplateStore::TemplateStore(QString path)
    : file(std::move(path)) {}

void TemplateStore::createIfMissing() const {
    // A server's database is the server's to make: connecting shows it is there.
    if (location::isServer(file)) {
        const Connection connection(file);
        return;
    }
    if (QFileInfo::exists(file)) {
        if (!QFileInfo(file).isFile())
            throw StorageError(texts::kConnectFailed, texts::kDatabaseIsFolder.arg(file));
        return;
    }
    const Connection connection(file, Connection::Missing::Create);
    // Writing the header makes the new file a database for any other program too.
    connection.run(QStringLiteral("VACUUM"), {}, texts::kConnectFailed);
}

QStringList TemplateStore::templateNames() const {
    const Connection connection(file);
    QSqlQuery query =
        connection.run(statements::listTables(connection.isServer()), {}, texts::kConnectFailed);
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

StoredTable TemplateStore::readTable(const QString& name) const {
    const Connection connection(file);
    return RowReader(connection).readTable(name);
}

QList<QStringList> TemplateStore::readLayoutRows(const QString& name) const {
    const Connection connection(file);
    RowReader reader(connection);
    QList<QStringList> rows;
    for (LayoutRow& row : reader.readLayoutRows(name))
        rows << std::move(row.cells);
    return rows;
}

StoredRow TemplateStore::appendRow(const QString& name, QStringList layoutCells,
                                   const QStringList& extraColumns) const {
    const Connection connection(file);
    Transaction transaction(connection, Transaction::Mode::Write, texts::kConnectFailed);
    // On a server the table is locked until the commit, so that a second seat reads
    // the IDs only after this row is in.
    if (connection.isServer())
        connection.run(statements::lockForWriting(name), {}, texts::kSaveFailedDuplicate);
    QSqlQuery ids = connection.run(statements::selectColumns(name, {layout::kIdColumn}), {},
                                   texts::kSaveFailedDuplicate);
    QStringList taken;
    while (ids.next())
        taken << ids.value(0).toString();
    const QStringList columns = layout::columnNames() + extraColumns;
    layoutCells.resize(columns.size());
    layoutCells[layout::kId] = newRowId(taken);
    qint64 rowId = 0;
    if (connection.isServer()) {
        QSqlQuery insert = connection.run(statements::insertRowReturningIdentity(name, columns),
                                          layoutCells, texts::kSaveFailedDuplicate);
        insert.next();
        rowId = insert.value(0).toLongLong();
    } else {
        const QSqlQuery insert = connection.run(statements::insertRow(name, columns), layoutCells,
                                                texts::kSaveFailedDuplicate);
        rowId = insert.lastInsertId().toLongLong();
    }
    announceChange(connection, texts::kSaveFailedDuplicate);
    transaction.commit();
    return {rowId, layoutCells};
}

void TemplateStore::updateRow(const QString& name, qint64 rowId, const QList<int>& columns,
                              const QStringList& values) const {
    updateNamedColumns(name, rowId, layoutNames(columns), values);
}

void TemplateStore::updateEveryRow(const QString& name, const QList<int>& columns,
                                   const QStringList& values) const {
    updateNamedColumnsOfEveryRow(name, layoutNames(columns), values);
}

void TemplateStore::updateNamedColumns(const QString& name, qint64 rowId,
                                       const QStringList& columns,
                                       const QStringList& values) const {
    const Connection connection(file);
    const QSqlQuery query =
        connection.run(statements::updateRow(name, columns, connection.isServer()),
                       values + QStringList{QString::number(rowId)}, texts::kChangeFailed);
    expectRowsChanged(query, texts::kChangeFailed, texts::kRowGone);
    announceChange(connection, texts::kChangeFailed);
}

void TemplateStore::updateNamedColumnsOfEveryRow(const QString& name, const QStringList& columns,
                                                 const QStringList& values) const {
    const Connection connection(file);
    const QSqlQuery query =
        connection.run(statements::updateAllRows(name, columns), values, texts::kChangeFailed);
    expectRowsChanged(query, texts::kChangeFailed, texts::kTemplateHasNoRows);
    announceChange(connection, texts::kChangeFailed);
}

void TemplateStore::deleteRow(const QString& name, qint64 rowId) const {
    const Connection connection(file);
    const QSqlQuery query = connection.run(statements::deleteRow(name, connection.isServer()),
                                           {QString::number(rowId)}, texts::kDeleteFailed);
    expectRowsChanged(query, texts::kDeleteFailed, texts::kRowGone);
    announceChange(connection, texts::kDeleteFailed);
}

void TemplateStore::renameTemplate(const QString& from, const QString& to) const {
    if (from == to) {
        if (!templateNames().contains(from))
            throw StorageError(texts::kChangeFailed, texts::kNoSuchTemplate.arg(from));
        return;
    }
    const Connection connection(file);
    Transaction transaction(connection, Transaction::Mode::Write, texts::kChangeFailed);
    // SQLite takes names that differ only in the case of Latin letters for one, so
    // such a rename goes through a name of its own.
    if (statements::foldAsciiCase(from) == statements::foldAsciiCase(to)) {
        const QString passing = from + QStringLiteral("\u0001");
        connection.run(statements::renameTable(from, passing), {}, texts::kChangeFailed);
        connection.run(statements::renameTable(passing, to), {}, texts::kChangeFailed);
    } else {
        connection.run(statements::renameTable(from, to), {}, texts::kChangeFailed);
    }
    announceChange(connection, texts::kChangeFailed);
    transaction.commit();
}

void TemplateStore::createTemplate(const QString& name, const QStringList& columns,
                                   const QList<QStringList>& rows,
                                   const SaveProgress& progress) const {
    createIfMissing();
    const Connection connection(file);
    Transaction transaction(connection, Transaction::Mode::Write, texts::kConnectFailed);
    connection.run(statements::createTable(name, columns, connection.isServer()), {},
                   texts::kSaveFailedDuplicate);
    QSqlQuery insert =
        connection.prepare(statements::insertRow(name, columns), texts::kConnectFailed);
    for (qsizetype row = 0; row < rows.size(); ++row) {
        QStringList cells = rows[row].mid(0, columns.size());
        cells.resize(columns.size());
        statements::bindTexts(insert, cells);
        runPrepared(insert, texts::kConnectFailed);
        if (progress && (row + 1) % 256 == 0)
            progress(int(row + 1), int(rows.size()));
    }
    insert.finish();
    announceChange(connection, texts::kConnectFailed);
    transaction.commit();
}

QStringList TemplateStore::copyTemplatesTo(const TemplateStore& target) const {
    const QStringList names = templateNames();
    const QStringList taken = target.templateNames();
    for (const QString& name : names)
        if (taken.contains(name))
            throw StorageError(texts::kCopyFailed, texts::kNameOnTarget.arg(name));
    const Connection connection(file);
    for (const QString& name : names) {
        // The stored texts as they are, without the display rules of readTable.
        QSqlQuery query =
            connection.run(selectInTableOrder(connection, name), {}, texts::kQueryFailed);
        const QSqlRecord record = query.record();
        QStringList columns;
        QList<int> positions;
        for (int column = 0; column < record.count(); ++column) {
            if (connection.isServer() && record.fieldName(column) == statements::kServerRowIdentity)
                continue;
            columns << record.fieldName(column);
            positions << column;
        }
        QList<QStringList> rows;
        while (query.next()) {
            QStringList cells;
            for (int position : positions)
                cells << query.value(position).toString();
            rows << cells;
        }
        target.createTemplate(name, columns, rows);
    }
    return names;
}

QString storedTemplateName(const QString& typed) {
    return typed.trimmed();
}

QString newRowId(const QStringList& ids) {
    const QString next = QString::number(ids.size() + 1);
    if (!ids.contains(next))
        return next;
    double largest = 0;
    for (const QString& id : ids) {
        bool numeric = false;
        const double value = id.trimmed().toDouble(&numeric);
        if (numeric && std::isfinite(value))
            largest = std::max(largest, value);
    }
    return numbers::numberText(std::floor(largest) + 1);
}
