#include "app/Commands.h"

#include "db/Catalogue.h"

int runTemplates(CommandContext& context) {
    if (!context.expectPositional(0, QStringLiteral("kuaidi [--db FILE] templates")))
        return 1;
    catalogue::ensureDatabaseFile(context.databasePath);
    for (const QString& name :
         catalogue::listTemplates(context.databasePath).value_or(QStringList()))
        context.out << name << '\n';
    return 0;
}

int runRows(CommandContext& context) {
    return context.fail(QStringLiteral("not available yet"));
}
