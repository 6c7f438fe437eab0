#pragma once

#include "core/StorageError.h"

#include <QString>

class QSqlError;

// The database's failures in words for the seller: a failure of SQLite or of the
// server becomes a StorageError whose reason says in Chinese what happened, where
// it is one of the common ones, and whose detail keeps the database's own text.
namespace dbreasons {

// The seller's sentence for a failure, found by the database's code (SQLSTATE on a
// server, the result code of SQLite) or by the words of its text; empty for a
// failure that is none of the common ones.
QString sellerReason(const QString& code, const QString& databaseText);

// StorageError(failureText, the seller's sentence, the database's text).
StorageError failure(const QString& failureText, const QString& code, const QString& databaseText);
StorageError failure(const QString& failureText, const QSqlError& error);

// The failure as the action that met it reports it. A database file that opened
// but was held by another program fails the action (`actionText`, "更改数据失败"),
// not the connection: its "连接数据库失败！" gives way, and the reason stays. Any
// other failure is kept as it is.
StorageError forAction(const StorageError& failure, const QString& actionText);

} // namespace dbreasons
