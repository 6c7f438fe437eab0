#include "app/Commands.h"

#include "db/Catalogue.h"
#include "maintain/TemplateRows.h"
#include "ui/ReportList.h"

// Command-line commands for reading templates. templates prints every template name, one per line.
// rows prints one template's rows as TSV by default, or as JSON.
int runTemplates(CommandContext& context) {
    if (!context.expectPositional(0, QStringLiteral("kuaidi [--db FILE] templates")))
        return 1;
    // Only templates creates a missing database file.
    catalogue::ensureDatabaseFile(context.databasePath);
    for (const QString& name : catalogue::templateNames(context.databasePath))
        context.out << name << '\n';
    return 0;
}

int runRows(CommandContext& context) {
    const std::optional<OutputFormat> format =
        context.takeFormat(OutputFormat::Tsv, {OutputFormat::Tsv, OutputFormat::Json});
    if (!format ||
        !context.expectPositional(1, QStringLiteral("kuaidi [--db FILE] rows NAME [--format "
                                                    "tsv|json]")))
        return 1;
    // expectPositional(1, ...) has passed, so the first argument is the name.
    const QString name = context.arguments.first();
    // Checked before loading, so that an unknown name gets its own message.
    if (!catalogue::templateNames(context.databasePath).contains(name))
        return context.fail(QStringLiteral("no template named %1").arg(name));
    ReportList list;
    // Any result other than Loaded is reported as unreadable rows.
    if (loadTemplate(context.databasePath, name, list) != LoadResult::Loaded)
        return context.fail(QStringLiteral("the rows of %1 could not be read").arg(name));
    context.print(list, *format);
    return 0;
}
