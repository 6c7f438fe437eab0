#pragma once

#include <QString>

// The location, with the password typed at the terminal (without echo) when it is
// a server address naming a user without a password and the server asks for one
// that neither PGPASSWORD nor ~/.pgpass gives; else the location as it is. With no
// terminal nothing is asked, and the connection fails with the server's reason.
QString locationWithTerminalPassword(const QString& location);
