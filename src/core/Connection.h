#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

struct sqlite3;
struct pg_conn;

// A server that does not answer is given up after this many seconds.
inline constexpr int kServerConnectTimeoutSeconds = 5;

// One open database, a file or a PostgreSQL server (see DatabaseLocation.h), for
// the length of one operation. Each connection has a name of its own, so
// connections never share state. Every failure throws a StorageError that carries
// the database's own reason.
class Connection {
public:
    enum class Missing {
        Fail,   // a missing file is an error naming the path; nothing is created
        Create, // a missing file is created empty
    };
    // Opens the file and reads its catalogue once, so that a file that is no
    // database, or one locked by another program for longer than the wait, fails
    // here with "连接数据库失败！" and the reason. A server is connected to (an
    // unreadable address, an unreachable server or a refused login fails the same
    // way, the address never repeated); its database is never created, so
    // `missing` applies to files only.
    explicit Connection(const QString& location, Missing missing = Missing::Fail);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QSqlDatabase database() const;
    // True when the connection is to a PostgreSQL server.
    bool isServer() const { return server; }
    // The SQLite handle under the connection, for work Qt's SQL classes cannot do;
    // null on a server.
    sqlite3* sqliteHandle() const;
    // The libpq connection under a server's connection; null on a file.
    pg_conn* serverHandle() const;
    // A statement prepared with the texts bound in order, run. A failure throws
    // StorageError(failureText, the database's reason).
    QSqlQuery run(const QString& statement, const QStringList& values,
                  const QString& failureText) const;
    // A statement prepared for binding and running many times.
    QSqlQuery prepare(const QString& statement, const QString& failureText) const;
    // On a server: runs a statement without values and gives the first field of its
    // first row, waiting at most `limitMs` for the answer. A link that stays silent
    // that long is taken as lost: it throws StorageError(failureText, the lost
    // connection's reason), and the connection is of no further use.
    QString answerWithin(const char* statement, int limitMs, const QString& failureText) const;

private:
    void openFile(const QString& path, Missing missing);
    void openServer(const QString& address);
    void close();

    QString name;
    bool server = false;
};

// Runs a transaction that rolls back unless commit() is called.
class Transaction {
public:
    enum class Mode {
        Read,      // a snapshot to read from; others may still write
        Write,     // on a file, takes the write lock at once, so that a writer never fails
                   // halfway; on a server, each writer locks the tables it needs
        BulkWrite, // a Write of many rows: on a server, its statements may run for
                   // longer than the usual limit, while a lock is waited for as briefly
    };
    // Throws StorageError(failureText, reason) when the transaction cannot begin.
    Transaction(const Connection& connection, Mode mode, const QString& failureText);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws StorageError(failureText, reason) when the commit fails.
    void commit();

private:
    QSqlDatabase db;
    QString failureText;
    bool active = false;
};

class StorageError;

// The failure of a query: failureText, the reason in the seller's words where it
// is a common one, and the database's own text (see DatabaseReasons.h).
StorageError failureOf(const QSqlQuery& query, const QString& failureText);
// Runs a prepared query; a failure throws failureOf(query, failureText).
void runPrepared(QSqlQuery& query, const QString& failureText);
// Why a database file cannot be opened before SQLite is asked (a folder, a device
// or pipe, or a missing file where it must exist), or an empty text.
QString pathProblem(const QString& path, Connection::Missing missing);
