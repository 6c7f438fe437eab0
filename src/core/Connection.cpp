#include "core/Connection.h"

#include "core/DatabaseLocation.h"
#include "core/DatabaseReasons.h"
#include "core/StorageError.h"
#include "core/TemplateStatements.h"
#include "core/Texts.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>
#include <atomic>
#include <libpq-fe.h>
#include <poll.h>
#include <sqlite3.h>

namespace {

std::atomic<int> connectionCounter{0};
// Another program holding a lock (writing to the file, or locking a server's table)
// is waited for this long rather than failed at once, and no longer. A server
// statement that runs longer than this is given up too.
constexpr int kBusyTimeoutMs = 5000;
// A bulk write (a whole template, every row of one) may take longer than that, as
// long as it waits no longer for a lock.
constexpr int kBulkStatementTimeoutMs = 120000;

// A link that goes silent without closing (a switch or a wireless network that
// drops) is found by TCP within this long: keepalive probes after 3 s of silence,
// every 2 s, 3 of them unanswered; data sent and not acknowledged as long.
constexpr int kKeepaliveIdleSeconds = 3;
constexpr int kKeepaliveIntervalSeconds = 2;
constexpr int kKeepaliveCount = 3;
constexpr int kSilentLinkMs =
    (kKeepaliveIdleSeconds + kKeepaliveIntervalSeconds * kKeepaliveCount) * 1000;

// The server's notices and warnings (a table already there, no transaction to end)
// are no failures: they are dropped rather than printed on the terminal.
void ignoreNotice(void*, const char*) {}

// The driver's own handle, when the driver names its type by one of `typeNames`;
// Qt names such a type by its typedef or by the struct behind it.
template <typename Handle>
Handle* driverHandle(const QSqlDatabase& db, std::initializer_list<const char*> typeNames) {
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid())
        return nullptr;
    for (const char* name : typeNames)
        if (qstrcmp(handle.typeName(), name) == 0)
            return *static_cast<Handle* const*>(handle.constData());
    return nullptr;
}

} // namespace

Connection::Connection(const QString& location, Missing missing)
    // The editor module holds a copy of this code with a counter of its own: the
    // counter's address keeps the two copies' names apart.
    : name(QStringLiteral("kuaidi-%1-%2")
               .arg(quintptr(&connectionCounter), 0, 16)
               .arg(++connectionCounter))
    , server(location::isServer(location)) {
    try {
        if (server)
            openServer(location);
        else
            openFile(location, missing);
    } catch (const StorageError&) {
        close();
        throw;
    }
}

void Connection::openServer(const QString& address) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    if (!db.isValid())
        throw StorageError(texts::kConnectFailed, texts::kNoServerDriver);
    const std::optional<location::ServerAddress> server = location::readServerAddress(address);
    if (!server)
        throw StorageError(texts::kConnectFailed, texts::kBadServerAddress);
    db.setHostName(server->host);
    if (server->port > 0)
        db.setPort(server->port);
    db.setUserName(server->user);
    db.setPassword(server->password);
    db.setDatabaseName(server->database);
    // Set when connecting, so that no statement is spent on them: a table another
    // program keeps locked fails a statement after the wait rather than hang it.
    db.setConnectOptions(
        QStringLiteral("connect_timeout=%1;options='-c lock_timeout=%2 -c statement_timeout=%2';"
                       "keepalives=1;keepalives_idle=%3;keepalives_interval=%4;"
                       "keepalives_count=%5;tcp_user_timeout=%6")
            .arg(kServerConnectTimeoutSeconds)
            .arg(kBusyTimeoutMs)
            .arg(kKeepaliveIdleSeconds)
            .arg(kKeepaliveIntervalSeconds)
            .arg(kKeepaliveCount)
            .arg(kSilentLinkMs));
    if (!db.open())
        throw dbreasons::failure(texts::kConnectFailed, db.lastError());
    PQsetNoticeProcessor(serverHandle(), ignoreNotice, nullptr);
}

void Connection::openFile(const QString& path, Missing missing) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    if (const QString problem = pathProblem(path, missing); !problem.isEmpty())
        throw StorageError(texts::kConnectFailed, problem);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!db.open())
        throw dbreasons::failure(texts::kConnectFailed, db.lastError());
    // A double-quoted name that names no column must be an error, not a text literal.
    sqlite3* handle = sqliteHandle();
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // SQLite opens any file; reading the catalogue tells whether it is a database.
    run(QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, texts::kConnectFailed);
}

sqlite3* Connection::sqliteHandle() const {
    return driverHandle<sqlite3>(database(), {"sqlite3*"});
}

pg_conn* Connection::serverHandle() const {
    return driverHandle<pg_conn>(database(), {"PGconn*", "pg_conn*"});
}

Connection::~Connection() {
    close();
}

void Connection::close() {
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QSqlDatabase Connection::database() const {
    return QSqlDatabase::database(name, false);
}

QSqlQuery Connection::prepare(const QString& statement, const QString& failureText) const {
    QSqlQuery query(database());
    if (!query.prepare(statement))
        throw failureOf(query, failureText);
    return query;
}

QSqlQuery Connection::run(const QString& statement, const QStringList& values,
                          const QString& failureText) const {
    // Qt prepares a server's statements with PREPARE … AS, which takes only queries
    // and row changes: a statement without values runs as it is.
    if (server && values.isEmpty()) {
        QSqlQuery query(database());
        if (!query.exec(statement))
            throw failureOf(query, failureText);
        return query;
    }
    QSqlQuery query = prepare(statement, failureText);
    statements::bindTexts(query, values);
    runPrepared(query, failureText);
    return query;
}

QString Connection::answerWithin(const char* statement, int limitMs,
                                 const QString& failureText) const {
    pg_conn* link = serverHandle();
    const auto lost = [&](const QString& why) {
        return dbreasons::failure(failureText, QStringLiteral("08006"), why);
    };
    if (!PQsendQuery(link, statement))
        throw lost(QString::fromUtf8(PQerrorMessage(link)));
    const QDeadlineTimer deadline(limitMs);
    for (;;) {
        if (!PQconsumeInput(link))
            throw lost(QString::fromUtf8(PQerrorMessage(link)));
        if (!PQisBusy(link))
            break;
        pollfd socket{PQsocket(link), POLLIN, 0};
        if (poll(&socket, 1, int(deadline.remainingTime())) == 0)
            throw lost(QStringLiteral("no answer from the server within %1 ms").arg(limitMs));
    }
    // Every result is taken, so that the connection is free for the next statement.
    QString answer;
    std::optional<StorageError> failed;
    while (PGresult* result = PQgetResult(link)) {
        if (PQresultStatus(result) != PGRES_TUPLES_OK)
            failed = dbreasons::failure(
                failureText, QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE)),
                QString::fromUtf8(PQresultErrorMessage(result)));
        else if (PQntuples(result) > 0)
            answer = QString::fromUtf8(PQgetvalue(result, 0, 0));
        PQclear(result);
    }
    if (failed)
        throw *failed;
    return answer;
}

StorageError failureOf(const QSqlQuery& query, const QString& failureText) {
    return dbreasons::failure(failureText, query.lastError());
}

void runPrepared(QSqlQuery& query, const QString& failureText) {
    if (!query.exec())
        throw failureOf(query, failureText);
}

QString pathProblem(const QString& path, Connection::Missing missing) {
    const QFileInfo file(path);
    if (file.isDir())
        return texts::kDatabaseIsFolder.arg(path);
    // A device or a pipe reads as an empty database to SQLite, and would show none.
    if (file.exists() && !file.isFile())
        return texts::kNotDatabaseFile.arg(path);
    if (!file.exists() && missing == Connection::Missing::Fail)
        return texts::kNoDatabaseFile.arg(path);
    return {};
}

Transaction::Transaction(const Connection& connection, Mode mode, const QString& failureText)
    : db(connection.database())
    , failureText(failureText) {
    // On a server one snapshot serves every statement of a read.
    const QString begin =
        connection.isServer()
            ? (mode == Mode::Read ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ")
                                  : QStringLiteral("BEGIN"))
            : (mode == Mode::Read ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    connection.run(begin, {}, failureText);
    active = true;
    if (connection.isServer() && mode == Mode::BulkWrite)
        connection.run(
            QStringLiteral("SET LOCAL statement_timeout = %1").arg(kBulkStatementTimeoutMs), {},
            failureText);
}

Transaction::~Transaction() {
    if (active)
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
}

void Transaction::commit() {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("COMMIT")))
        throw failureOf(query, failureText);
    active = false;
}
