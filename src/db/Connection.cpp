#include "db/Connection.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QVariant>
#include <atomic>
#include <sqlite3.h>

namespace {
std::atomic<int> connectionCounter{0};
constexpr int kBusyTimeoutMs = 5000;
} // namespace

Connection::Connection(const QString& path, Missing missing)
    : name(QStringLiteral("kuaidi-%1").arg(++connectionCounter)) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    // Another program writing to the file holds its lock for a moment: wait for it
    // rather than fail at once.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    // SQLite would create a missing file on open; only the start-up asks for that.
    open = (missing == Missing::Create || QFileInfo(path).isFile()) && db.open();
    // A double-quoted name that names no column must be an error, not a text literal.
    if (sqlite3* handle = sqliteHandle()) {
        sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    }
}

sqlite3* Connection::sqliteHandle() const {
    if (!open)
        return nullptr;
    const QVariant handle = database().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

Connection::~Connection() {
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QSqlDatabase Connection::database() const {
    return QSqlDatabase::database(name, false);
}

QSqlQuery Connection::prepare(const QString& statement, bool* ok) const {
    QSqlQuery query(database());
    const bool prepared = open && query.prepare(statement);
    if (ok)
        *ok = prepared;
    return query;
}

Transaction::Transaction(const Connection& connection, Mode mode)
    : db(connection.database()) {
    active = connection.isOpen() &&
             QSqlQuery(db).exec(mode == Mode::Write ? QStringLiteral("BEGIN IMMEDIATE")
                                                    : QStringLiteral("BEGIN"));
}

Transaction::~Transaction() {
    if (active)
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
}

bool Transaction::commit() {
    if (!active)
        return false;
    active = false;
    return QSqlQuery(db).exec(QStringLiteral("COMMIT"));
}
