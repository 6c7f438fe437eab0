/*
 * Implements the commands that work on the templates of one store: listing names, printing one
 * template's rows, copying every template into another store and deleting one. Each checks its
 * argument count first, then opens a TemplateStore on the context's database path inside a try
 * block that turns a StorageError into exit code 1 with its reason on err.
 */
#include "cli/Commands.h"

#include "cli/TerminalPassword.h"
#include "core/StorageError.h"
#include "core/TemplateStore.h"
#include "core/Texts.h"
#include "maintain/TemplateRows.h"
#include "ui/ReportList.h"

int runTemplates(CommandContext& context) {
    if (!context.expectPositional(0, QStringLiteral("kuaidi [--db FILE] templates")))
        return 1;
    try {
        // Names are printed as they come, one per line and not escaped.
        for (const QString& name : TemplateStore(context.databasePath).templateNames())
            context.out << name << '\n';
    } catch (const StorageError& failure) {
        return context.fail(failure);
    }
    return 0;
}

int runRows(CommandContext& context) {
    const std::optional<OutputFormat> format =
        context.takeFormat(OutputFormat::Tsv, {OutputFormat::Tsv, OutputFormat::Json});
    if (!format ||
        !context.expectPositional(1, QStringLiteral("kuaidi [--db FILE] rows NAME [--format "
                                                    "tsv|json]")))
        return 1;
    const QString name = context.arguments.first();
    const TemplateStore store(context.databasePath);
    ReportList list;
    try {
        // An unknown name is refused with its own message before loadTemplate is called, and is
        // escaped so it stays on one line.
        if (!store.templateNames().contains(name))
            return context.fail(QStringLiteral("no template named %1").arg(escapedText(name)));
        loadTemplate(store, name, list);
    } catch (const StorageError& failure) {
        return context.fail(failure);
    }
    context.print(list, *format);
    return 0;
}

int runCopyTo(CommandContext& context) {
    if (!context.expectPositional(1, QStringLiteral("kuaidi [--db FILE|URL] copy-to FILE|URL")))
        return 1;
    // The target location gets a password typed at the terminal when its server asks for one,
    // before any copying starts.
    const TemplateStore target(locationWithTerminalPassword(context.arguments.first()));
    try {
        // The names printed are those copyTemplatesTo returns; on a failure none is printed.
        for (const QString& name : TemplateStore(context.databasePath).copyTemplatesTo(target))
            context.out << name << '\n';
    } catch (const StorageError& failure) {
        return context.fail(failure);
    }
    return 0;
}

int runDeleteTemplate(CommandContext& context) {
    if (!context.expectPositional(1, QStringLiteral("kuaidi [--db FILE] delete-template NAME")))
        return 1;
    const QString name = context.arguments.first();
    // A name with a line end in it is shown on one line, as tsv shows it.
    try {
        TemplateStore(context.databasePath).deleteTemplate(name);
    } catch (const StorageError& failure) {
        return context.fail(escapedText(failure.fullText()));
    }
    // The confirmation shows the name escaped, as the refusal does.
    context.out << texts::kTemplateDeleted.arg(escapedText(name)) << '\n';
    return 0;
}
