#include "app/Commands.h"

// The sheets, region and import commands each only report that they are not available yet, and
// return what context.fail gives.
int runSheets(CommandContext& context) {
    return context.fail(QStringLiteral("not available yet"));
}

int runRegion(CommandContext& context) {
    return context.fail(QStringLiteral("not available yet"));
}

int runImport(CommandContext& context) {
    return context.fail(QStringLiteral("not available yet"));
}
