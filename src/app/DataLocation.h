#pragma once

#include <QString>

// The database file when no --db names one. A portable copy (a build folder too)
// whose folder is writable keeps kuaidishuju.mdb beside the executable. An
// installed copy, or one in a folder it cannot write, keeps it in the user's data
// folder (location::userDataFolder()), which is created when missing; the
// editor's browser profile then sits beside it there.
QString defaultDatabasePath(const QString& programFolder);
