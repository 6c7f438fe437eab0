/*
 * Creates throwaway PostgreSQL databases on the test server, reached through the Unix socket
 * folder named by KUAIDI_TEST_SERVER_SOCKET, and works on them over QPSQL connections of the
 * tests' own. A ServerConnection is opened per call and removed when it goes out of scope. Its run
 * fails the test on error but still returns the query. TestServerDatabase creates a uniquely named
 * database from the "postgres" database and drops it when destroyed. HeldTableLock keeps a
 * connection with an open transaction holding a table lock for as long as it lives.
 */
#include "TestServer.h"

#include "core/TemplateStatements.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QUuid>

namespace {

// Without the variable no server can be reached, so the whole run stops instead of failing test by
// test.
QString socketFolder() {
    const QString folder = qEnvironmentVariable("KUAIDI_TEST_SERVER_SOCKET");
    if (folder.isEmpty())
        qFatal("KUAIDI_TEST_SERVER_SOCKET is not set: run the test through ctest");
    return folder;
}

} // namespace

// A plain QPSQL connection of the tests' own, beside the store they test.
class ServerConnection {
public:
    // A host name that is a folder makes the PostgreSQL client use the Unix socket in that folder
    // rather than TCP.
    explicit ServerConnection(const QString& database)
        : connectionName(QStringLiteral("test-server-%1").arg(++counter)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        db.setHostName(socketFolder());
        db.setUserName(QStringLiteral("kuaidi"));
        db.setDatabaseName(database);
        if (!db.open())
            qFatal("cannot reach the test server: %s", qPrintable(db.lastError().text()));
    }
    ~ServerConnection() {
        QSqlDatabase::database(connectionName, false).close();
        QSqlDatabase::removeDatabase(connectionName);
    }
    // Runs a statement; the query, or a failed test.
    QSqlQuery run(const QString& statement) const {
        // qFail does not return from the caller, which gets an inactive query whose next() is
        // false.
        QSqlQuery query(QSqlDatabase::database(connectionName, false));
        if (!query.exec(statement))
            QTest::qFail(qPrintable(query.lastError().text()), __FILE__, __LINE__);
        return query;
    }

private:
    inline static int counter = 0;
    QString connectionName;
};

HeldTableLock::HeldTableLock(const QString& database, const QString& table)
    : session(std::make_unique<ServerConnection>(database)) {
    // The timeout ends the session after 20 s idle in its transaction, so a lock that is never
    // released cannot hold the table for good.
    session->run(QStringLiteral("SET idle_in_transaction_session_timeout = 20000"));
    session->run(QStringLiteral("BEGIN"));
    session->run(QStringLiteral("LOCK TABLE ") + statements::quoteIdentifier(table) +
                 QStringLiteral(" IN ACCESS EXCLUSIVE MODE"));
}

// Destroying the session closes its connection, which ends the open transaction and frees the
// table lock.
HeldTableLock::~HeldTableLock() = default;

QString testServerAddress(const QString& database) {
    return QStringLiteral("postgresql://kuaidi@localhost/%1?host=%2").arg(database, socketFolder());
}

// Id128 gives 32 hex digits with no braces or hyphens, so each test gets its own database. CREATE
// DATABASE runs from "postgres", since the new database does not exist yet.
TestServerDatabase::TestServerDatabase()
    : name(QStringLiteral("kuaidi_test_") + QUuid::createUuid().toString(QUuid::Id128))
    , url(testServerAddress(name)) {
    ServerConnection(QStringLiteral("postgres"))
        .run(QStringLiteral("CREATE DATABASE ") + statements::quoteIdentifier(name));
}

// WITH (FORCE) ends sessions still connected to the database, such as the store's own connections,
// so the drop does not fail on them.
TestServerDatabase::~TestServerDatabase() {
    ServerConnection(QStringLiteral("postgres"))
        .run(QStringLiteral("DROP DATABASE ") + statements::quoteIdentifier(name) +
             QStringLiteral(" WITH (FORCE)"));
}

void TestServerDatabase::exec(const QString& statement) const {
    ServerConnection(name).run(statement);
}

QString TestServerDatabase::value(const QString& query) const {
    const ServerConnection connection(name);
    QSqlQuery result = connection.run(query);
    return result.next() ? result.value(0).toString() : QString();
}

// The DO block ignores a role that already exists, so repeated calls succeed. The GRANT covers
// only tables that exist now, and the address only swaps the user.
QString TestServerDatabase::readOnlyAddress() const {
    const QString role = QStringLiteral("kuaidi_reader");
    exec(QStringLiteral("DO $$BEGIN CREATE ROLE ") + role +
         QStringLiteral(" LOGIN; EXCEPTION WHEN duplicate_object THEN NULL; END$$"));
    exec(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO ") + role);
    QString address = url;
    return address.replace(QStringLiteral("//kuaidi@"),
                           QStringLiteral("//") + role + QLatin1Char('@'));
}

HeldTableLock TestServerDatabase::lockTable(const QString& table) const {
    return HeldTableLock(name, table);
}

// The server's row identity column orders the rows and is then left out of each one; indexOf gives
// -1 when it is absent, so no column is skipped.
QList<QStringList> TestServerDatabase::rows(const QString& table) const {
    const ServerConnection connection(name);
    QSqlQuery query = connection.run(statements::selectAll(table) + QStringLiteral(" ORDER BY ") +
                                     statements::rowIdentity(true));
    QList<QStringList> result;
    const int identity = query.record().indexOf(statements::kServerRowIdentity);
    while (query.next()) {
        QStringList row;
        for (int i = 0; i < query.record().count(); ++i)
            if (i != identity)
                row << query.value(i).toString();
        result << row;
    }
    return result;
}

// Every other session on this database is ended, waiting up to 10 s for each, while this
// connection itself is kept.
void TestServerDatabase::dropOtherConnections() const {
    ServerConnection(name).run(
        QStringLiteral("SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity "
                       "WHERE datname = current_database() AND pid <> pg_backend_pid()"));
}
