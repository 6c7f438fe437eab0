#include "app/Commands.h"

// Each command here only reports that it is not available yet, and returns what fail gives.
int runLookup(CommandContext& context) {
    return context.fail(QStringLiteral("not available yet"));
}

int runQuote(CommandContext& context) {
    return context.fail(QStringLiteral("not available yet"));
}
