#pragma once

#include <QString>

// Where the templates live: a database file path, or a PostgreSQL server as
// postgresql://user[:password]@host[:port]/dbname (a "host" query item may name
// the folder of the server's Unix socket instead).
namespace location {

// True for a postgresql:// (or postgres://) address.
bool isServer(const QString& location);
// The location as it may be printed or shown: a file by its absolute path, a
// server address without its password.
QString shown(const QString& location);

} // namespace location
