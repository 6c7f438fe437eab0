#include "db/Connection.h"

#include <QFileInfo>
#include <atomic>

namespace {
std::atomic<int> connectionCounter{0};
}

Connection::Connection(const QString& path)
    : name(QStringLiteral("kuaidi-%1").arg(++connectionCounter)) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    // SQLite would create a missing file on open; only the start-up creates it.
    open = QFileInfo(path).isFile() && db.open();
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
