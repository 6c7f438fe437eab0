/*
 * Implements the paths command, printing the database's shown location and the browser profile
 * folder derived from the database path.
 */
#include "cli/Commands.h"

#include "core/DatabaseLocation.h"
#include "editor/BrowserProfile.h"

int runPaths(CommandContext& context) {
    if (!context.expectPositional(0, QStringLiteral("kuaidi [--db FILE] paths")))
        return 1;
    context.out << "database: " << location::shown(context.databasePath) << '\n'
                << "browser profile: " << browserProfileFolder(context.databasePath) << '\n';
    return 0;
}
