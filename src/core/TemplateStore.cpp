#include "core/TemplateStore.h"

#include "core/Connection.h"
#include "core/DatabaseLocation.h"
#include "core/NumberText.h"
#include "core/RowReader.h"
#include "core/StorageError.h"
#include "core/TemplateLayout.h"
#include "core/TemplateStatements.h"
#include "core/Texts.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace {

QStringList layoutNames(const QList<int>& columns) {
    QStringList names;
    for (int column : columns)
        names << layout::columnNames().at(column);
    return names;
}

// On a server, tells the seats listening which templates changed, and in which
// transaction; sent when the change commits.
void announceChange(const Connection& connection, const QStringList& names,
                    const QString& failureText) {
    if (!connection.isServer())
        return;
    for (const QString& name : names)
        connection.run(statements::announceChange(), {statements::kChangeChannel, name},
                       failureText);
}

// A change that reached no row failed, whatever the database says.
void expectRowsChanged(const QSqlQuery& query, const QString& failureText, const QString& reason) {
    if (query.numRowsAffected() < 1)
        throw StorageError(failureText, reason);
}

// On a server, locks the table against other writers until the transaction ends,
// and gives a table made by another program the identity column, each row keeping
// the place it was read at as its identity (see RowReader): reads never change a
// table, the first change that addresses a row does.
void prepareRowChange(const Connection& connection, const QString& name,
                      const QString& failureText) {
    if (!connection.isServer())
        return;
    connection.run(statements::lockForWriting(name), {}, failureText);
    if (hasRowIdentity(connection, name))
        return;
    connection.run(statements::addRowIdentityColumn(name), {}, failureText);
    connection.run(statements::numberRowsByPosition(name), {}, failureText);
    QSqlQuery next = connection.run(statements::nextRowIdentity(name), {}, failureText);
    next.next();
    connection.run(statements::makeRowIdentity(name, next.value(0).toLongLong()), {}, failureText);
}

// Throws StorageError(failureText, the problem) for a name no store may hold.
void checkTemplateName(const QString& name, const QString& failureText) {
    if (const std::optional<QString> problem = templateNameProblem(name))
        throw StorageError(failureText, *problem);
}

// A new table with these columns and rows, on a connection whose transaction is
// open: a row that cannot be written fails with `writeFailure`, the table with
// it too unless `writeFailure` is the save's, which says "保存失败！" or, for a
// name that is taken, asks the seller to look for a template of that name.
void writeTemplate(const Connection& connection, const QString& name, const QStringList& columns,
                   const QList<QStringList>& rows, const SaveProgress& progress,
                   const QString& writeFailure) {
    try {
        connection.run(statements::createTable(name, columns, connection.isServer()), {},
                       writeFailure);
    } catch (const StorageError& failure) {
        const bool taken = failure.reason() == texts::kReasonNameTaken ||
                           failure.reason() == texts::kReasonMadeByOtherSeat;
        if (writeFailure != texts::kSaveFailed)
            throw;
        throw StorageError(taken ? texts::kSaveFailedDuplicate : texts::kSaveFailed,
                           failure.reason(), failure.detail());
    }
    QSqlQuery insert = connection.prepare(statements::insertRow(name, columns), writeFailure);
    for (qsizetype row = 0; row < rows.size(); ++row) {
        QStringList cells = rows[row].mid(0, columns.size());
        cells.resize(columns.size());
        statements::bindTexts(insert, cells);
        runPrepared(insert, writeFailure);
        if (progress && (row + 1) % 256 == 0)
            progress(int(row + 1), int(rows.size()));
    }
    insert.finish();
}

// A template as copied: its columns as the table names them and its field texts
// as stored, without the display rules of readTable.
struct CopiedTemplate {
    QString name;
    QStringList columns;
    QList<QStringList> rows;
};

QList<CopiedTemplate> readForCopy(const Connection& connection, const QStringList& names) {
    // One snapshot for every template, so that the copy is of one moment.
    Transaction snapshot(connection, Transaction::Mode::Read, texts::kQueryFailed);
    QList<CopiedTemplate> copied;
    for (const QString& name : names) {
        CopiedTemplate copy{name, {}, {}};
        QSqlQuery columns =
            connection.run(statements::listColumns(connection.isServer()),
                           {connection.isServer() ? statements::quoteIdentifier(name) : name},
                           texts::kQueryFailed);
        QList<int> positions;
        for (int position = 0; columns.next(); ++position) {
            const QString column = columns.value(0).toString();
            if (connection.isServer() && column == statements::kServerRowIdentity)
                continue;
            copy.columns << column;
            positions << position;
        }
        QSqlQuery query =
            connection.run(selectInTableOrder(connection, name), {}, texts::kQueryFailed);
        while (query.next()) {
            QStringList cells;
            for (int position : positions)
                cells << query.value(position).toString();
            copy.rows << cells;
        }
        copied << copy;
    }
    return copied;
}

// A name as the target compares names: a file takes ASCII letters of either case
// for one, a server compares quoted names exactly.
QString comparedName(const QString& name, bool server) {
    return server ? name : statements::foldAsciiCase(name);
}

// Every reason the target cannot take the templates as they are: a name it holds
// or that two templates share as it compares names, a name no store may hold, and
// a column title it cannot hold (its own identity column, too long, or two alike).
QStringList copyConflicts(const QList<CopiedTemplate>& templates, const QStringList& taken,
                          bool server) {
    QStringList conflicts;
    QStringList targetNames;
    for (const QString& name : taken)
        targetNames << comparedName(name, server);
    QStringList copiedNames;
    for (const CopiedTemplate& copy : templates) {
        const QString compared = comparedName(copy.name, server);
        if (const std::optional<QString> problem = templateNameProblem(copy.name))
            conflicts << texts::kNameRefusedOnTarget.arg(copy.name, *problem);
        if (targetNames.contains(compared))
            conflicts << texts::kNameOnTarget.arg(copy.name);
        if (const qsizetype earlier = copiedNames.indexOf(compared); earlier >= 0)
            conflicts << texts::kNamesAlikeOnTarget.arg(templates[earlier].name, copy.name);
        copiedNames << compared;
        QStringList columns;
        for (const QString& column : copy.columns) {
            const QString comparedColumn = comparedName(column, server);
            if (const std::optional<QString> problem = columnTitleProblem(column))
                conflicts << texts::kNameRefusedOnTarget.arg(copy.name, *problem);
            if (const qsizetype earlier = columns.indexOf(comparedColumn); earlier >= 0)
                conflicts << texts::kColumnsAlikeOnTarget.arg(copy.name, copy.columns[earlier],
                                                              column);
            columns << comparedColumn;
        }
    }
    return conflicts;
}

// Writes the templates into the store at `path`, a missing file created, in one
// transaction: a failure or a killed copy leaves the store as it was.
void writeCopy(const QString& path, const QList<CopiedTemplate>& templates) {
    TemplateStore(path).createIfMissing();
    const Connection connection(path);
    Transaction transaction(connection, Transaction::Mode::BulkWrite, texts::kCopyFailed);
    QStringList names;
    for (const CopiedTemplate& copy : templates) {
        writeTemplate(connection, copy.name, copy.columns, copy.rows, {}, texts::kCopyFailed);
        names << copy.name;
    }
    announceChange(connection, names, texts::kCopyFailed);
    transaction.commit();
}

// A name beside the file that no file has: "<file>.kuaidi-copy-<random>".
QString partialFilePath(const QString& file) {
    QString path;
    do
        path = QStringLiteral("%1.kuaidi-copy-%2")
                   .arg(file)
                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    while (QFileInfo::exists(path));
    return path;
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
        if (const QString problem = pathProblem(file, Connection::Missing::Fail);
            !problem.isEmpty())
            throw StorageError(texts::kConnectFailed, problem);
        return;
    }
    const Connection connection(file, Connection::Missing::Create);
    // Writing the header makes the new file a database for any other program too.
    connection.run(QStringLiteral("VACUUM"), {}, texts::kConnectFailed);
}

QStringList TemplateStore::templateNames() const {
    return readCatalogue(Connection(file), texts::kConnectFailed);
}

StoredTable TemplateStore::readTable(const QString& name) const {
    const Connection connection(file);
    return RowReader(connection).readTable(name);
}

QList<QStringList> TemplateStore::readLayoutRows(const QString& name,
                                                 QList<double>* tierWeights) const {
    const Connection connection(file);
    return RowReader(connection).readLayoutRows(name, tierWeights);
}

StoredRow TemplateStore::appendRow(const QString& name, QStringList layoutCells,
                                   const QStringList& extraColumns) const {
    try {
        return appendLockedRow(name, std::move(layoutCells), extraColumns);
    } catch (const StorageError& failure) {
        // The duplicate-name text of a failed addition would mislead about a lock.
        if (failure.reason() != texts::kReasonLocked)
            throw;
        throw StorageError(texts::kSaveFailed, failure.reason(), failure.detail());
    }
}

StoredRow TemplateStore::appendLockedRow(const QString& name, QStringList layoutCells,
                                         const QStringList& extraColumns) const {
    const Connection connection(file);
    Transaction transaction(connection, Transaction::Mode::Write, texts::kConnectFailed);
    // On a server the table is locked until the commit, so that a second seat reads
    // the IDs only after this row is in.
    prepareRowChange(connection, name, texts::kSaveFailedDuplicate);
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
    announceChange(connection, {name}, texts::kSaveFailedDuplicate);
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
    Transaction transaction(connection, Transaction::Mode::Write, texts::kChangeFailed);
    prepareRowChange(connection, name, texts::kChangeFailed);
    const QSqlQuery query =
        connection.run(statements::updateRow(name, columns, connection.isServer()),
                       values + QStringList{QString::number(rowId)}, texts::kChangeFailed);
    expectRowsChanged(query, texts::kChangeFailed, texts::kRowGone);
    announceChange(connection, {name}, texts::kChangeFailed);
    transaction.commit();
}

void TemplateStore::updateNamedColumnsOfEveryRow(const QString& name, const QStringList& columns,
                                                 const QStringList& values) const {
    const Connection connection(file);
    // One transaction, so that the notice names the transaction of the change.
    Transaction transaction(connection, Transaction::Mode::BulkWrite, texts::kChangeFailed);
    const QSqlQuery query =
        connection.run(statements::updateAllRows(name, columns), values, texts::kChangeFailed);
    expectRowsChanged(query, texts::kChangeFailed, texts::kTemplateHasNoRows);
    announceChange(connection, {name}, texts::kChangeFailed);
    transaction.commit();
}

void TemplateStore::deleteRow(const QString& name, qint64 rowId) const {
    const Connection connection(file);
    Transaction transaction(connection, Transaction::Mode::Write, texts::kDeleteFailed);
    prepareRowChange(connection, name, texts::kDeleteFailed);
    const QSqlQuery query = connection.run(statements::deleteRow(name, connection.isServer()),
                                           {QString::number(rowId)}, texts::kDeleteFailed);
    expectRowsChanged(query, texts::kDeleteFailed, texts::kRowGone);
    announceChange(connection, {name}, texts::kDeleteFailed);
    transaction.commit();
}

void TemplateStore::renameTemplate(const QString& from, const QString& to) const {
    checkTemplateName(to, texts::kChangeFailed);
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
    announceChange(connection, {from, to}, texts::kChangeFailed);
    transaction.commit();
}

void TemplateStore::deleteTemplate(const QString& name) const {
    if (!templateNames().contains(name))
        throw StorageError(texts::kDeleteTemplateFailed, texts::kNoSuchTemplate.arg(name));
    const Connection connection(file);
    Transaction transaction(connection, Transaction::Mode::Write, texts::kDeleteTemplateFailed);
    connection.run(statements::dropTable(name), {}, texts::kDeleteTemplateFailed);
    announceChange(connection, {name}, texts::kDeleteTemplateFailed);
    transaction.commit();
}

void TemplateStore::createTemplate(const QString& name, const QStringList& columns,
                                   const QList<QStringList>& rows,
                                   const SaveProgress& progress) const {
    checkTemplateName(name, texts::kSaveFailed);
    createIfMissing();
    const Connection connection(file);
    Transaction transaction(connection, Transaction::Mode::BulkWrite, texts::kConnectFailed);
    writeTemplate(connection, name, columns, rows, progress, texts::kSaveFailed);
    announceChange(connection, {name}, texts::kConnectFailed);
    transaction.commit();
}

QStringList TemplateStore::copyTemplatesTo(const TemplateStore& target) const {
    const QStringList names = templateNames();
    QList<CopiedTemplate> templates;
    {
        const Connection connection(file);
        templates = readForCopy(connection, names);
    }
    // A missing target file is made only for a copy that goes ahead.
    const bool targetIsServer = location::isServer(target.path());
    const bool targetExists = targetIsServer || QFileInfo::exists(target.path());
    const QStringList conflicts = copyConflicts(
        templates, targetExists ? target.templateNames() : QStringList(), targetIsServer);
    if (!conflicts.isEmpty())
        throw StorageError(texts::kCopyFailed, conflicts.join(QStringLiteral("；")));
    if (targetExists) {
        writeCopy(target.path(), templates);
        return names;
    }
    // A new file is written beside under a name of its own and moved into place
    // only when whole, so that a stopped copy leaves no file at the target's name.
    const QString partial = partialFilePath(target.path());
    try {
        writeCopy(partial, templates);
        if (!QFile::rename(partial, target.path()))
            throw StorageError(texts::kCopyFailed, texts::kTargetAppeared.arg(target.path()));
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    return names;
}

std::optional<QString> templateNameProblem(const QString& name) {
    const auto isControl = [](QChar c) { return c.category() == QChar::Other_Control; };
    if (std::any_of(name.begin(), name.end(), isControl))
        return texts::kNameHasControl;
    if (name.toUtf8().size() > kMaxNameBytes)
        return texts::kNameTooLong.arg(kMaxNameBytes / 3).arg(kMaxNameBytes);
    // A server finds its catalogues (pg_class…) before a table of that name, and
    // SQLite keeps names beginning with sqlite_ for itself; either store refuses
    // both, so that every template can be copied to the other.
    for (const QString& prefix : {QStringLiteral("pg_"), QStringLiteral("sqlite_")})
        if (statements::foldAsciiCase(name).startsWith(prefix))
            return texts::kNameReserved.arg(prefix);
    return std::nullopt;
}

std::optional<QString> columnTitleProblem(const QString& title) {
    if (title.toUtf8().size() > kMaxNameBytes)
        return texts::kColumnTitleTooLong.arg(title).arg(kMaxNameBytes / 3).arg(kMaxNameBytes);
    static const QStringList reserved{QStringLiteral("ctid"),  QStringLiteral("xmin"),
                                      QStringLiteral("cmin"),  QStringLiteral("xmax"),
                                      QStringLiteral("cmax"),  QStringLiteral("tableoid"),
                                      QStringLiteral("rowid"), QStringLiteral("_rowid_"),
                                      QStringLiteral("oid"),   statements::kServerRowIdentity};
    if (reserved.contains(statements::foldAsciiCase(title)))
        return texts::kColumnTitleReserved.arg(title);
    return std::nullopt;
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
