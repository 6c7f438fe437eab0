#include "db/Connection.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QVariant>
#include <atomic>
#include <sqlite3.h>

namespace {
std::atomic<int> connectionCounter{0};
}

Connection::Connection(const QString& path, Missing missing)
    : name(QStringLiteral("kuaidi-%1").arg(++connectionCounter)) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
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

Transaction::Transaction(const Connection& connection)
    : db(connection.database()) {
    active = connection.isOpen() && db.transaction();
}

Transaction::~Transaction() {
    if (active)
        db.rollback();
}

bool Transaction::commit() {
    if (!active)
        return false;
    active = false;
    return db.commit();
}
