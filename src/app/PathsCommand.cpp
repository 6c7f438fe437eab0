#include "app/Commands.h"

#include "editor/BrowserProfile.h"

#include <QFileInfo>

// Prints the database's absolute path and the browser profile folder derived from it. When
// expectPositional rejects the arguments, it returns 1.
int runPaths(CommandContext& context) {
    if (!context.expectPositional(0, QStringLiteral("kuaidi [--db FILE] paths")))
        return 1;
    context.out << "database: " << QFileInfo(context.databasePath).absoluteFilePath() << '\n'
                << "browser profile: " << browserProfileFolder(context.databasePath) << '\n';
    return 0;
}
