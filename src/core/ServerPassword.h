#pragma once

#include <QString>

// A server address that names a user without a password is completed by libpq
// itself from PGPASSWORD or ~/.pgpass; where neither has one, the command line
// asks the person at the terminal.
namespace serverpassword {

// True when the location is a server address naming a user without a password,
// and the server asks for one that neither PGPASSWORD nor ~/.pgpass gives.
bool serverAsksForPassword(const QString& location);

// The address with this password written into it.
QString withPassword(const QString& location, const QString& password);

} // namespace serverpassword
