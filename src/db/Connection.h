#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

struct sqlite3;

// One open database file for the length of one operation. Each connection has a
// name of its own, so connections never share state.
class Connection {
public:
    enum class Missing {
        Fail,   // a missing file is not created (every operation but the start-up)
        Create, // a missing file is created empty
    };
    explicit Connection(const QString& path, Missing missing = Missing::Fail);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() const { return open; }
    QSqlDatabase database() const;
    // The SQLite handle under the connection, for work Qt's SQL classes cannot do;
    // null when the connection is not open.
    sqlite3* sqliteHandle() const;
    // A query prepared on this connection; false and an inactive query when it fails.
    QSqlQuery prepare(const QString& statement, bool* ok = nullptr) const;

private:
    QString name;
    bool open = false;
};

// Runs a transaction that rolls back unless commit() is called.
class Transaction {
public:
    enum class Mode {
        Read,  // a snapshot to read from; others may still write
        Write, // takes the write lock at once, so that a writer never fails halfway
    };
    Transaction(const Connection& connection, Mode mode);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool isActive() const { return active; }
    bool commit();

private:
    QSqlDatabase db;
    bool active = false;
};
