#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class ServerConnection;

// A session of the test's own that holds a table locked against every other
// session (ACCESS EXCLUSIVE, in an open transaction), as another program may,
// until it goes. The server ends the session after 20 s of holding it idle, so
// that a store that waits for the lock goes on late rather than hang the test.
class HeldTableLock {
public:
    HeldTableLock(const QString& database, const QString& table);
    ~HeldTableLock();
    HeldTableLock(const HeldTableLock&) = delete;
    HeldTableLock& operator=(const HeldTableLock&) = delete;

private:
    std::unique_ptr<ServerConnection> session;
};

// A database of its own on the tests' throwaway PostgreSQL server, made empty and
// dropped when it goes. The server is started by tests/server/test-cluster.sh;
// KUAIDI_TEST_SERVER_SOCKET names the folder of its Unix socket.
class TestServerDatabase {
public:
    TestServerDatabase();
    ~TestServerDatabase();
    TestServerDatabase(const TestServerDatabase&) = delete;
    TestServerDatabase& operator=(const TestServerDatabase&) = delete;

    // postgresql://kuaidi@localhost/NAME?host=SOCKET_FOLDER
    const QString& address() const { return url; }
    // Runs one statement on a connection of the test's own; fails the test when it fails.
    void exec(const QString& statement) const;
    // The first field of the first row a query gives, as text.
    QString value(const QString& query) const;
    // The address of this database for a role that may only read its tables; the
    // role is made once in the cluster and given read access here.
    QString readOnlyAddress() const;
    // The table locked by a session of its own until the lock goes (see HeldTableLock).
    HeldTableLock lockTable(const QString& table) const;
    // Every row of a store's table, cells in column order without the row identity,
    // in the order the rows were added.
    QList<QStringList> rows(const QString& table) const;
    // Ends every other connection to this database, as a server going away does,
    // and waits until they have ended.
    void dropOtherConnections() const;

private:
    QString name;
    QString url;
};

// The address of a database on the tests' server.
QString testServerAddress(const QString& database);
