/*
 * The front end of the command line. parseInvocation splits the global options from the command
 * name. runCommand answers help and version itself; otherwise it finds the command in kCommands
 * and runs it with a CommandContext. A command consumes its own arguments: takeOption, takeLevel
 * and takeFormat remove what they recognise, and expectPositional comes last, rejecting any
 * leftover option and checking how many arguments remain. fail sets a flag that later takers
 * check, so once one step has failed they return nullopt rather than a default.
 */
#include "cli/CommandLine.h"

#include "cli/Commands.h"
#include "cli/TerminalPassword.h"
#include "core/StorageError.h"
#include "core/TemplateLayout.h"
#include "ui/ReportList.h"

#include <QStringDecoder>
#include <QTextStream>
#include <cstdio>

namespace {

// When connects is set, the database location goes through locationWithTerminalPassword before the
// context is made; other commands get the path unchanged.
struct CommandEntry {
    const char* name;
    int (*run)(CommandContext&);
    bool connects; // the command opens the database
};

const CommandEntry kCommands[] = {
    {"templates", runTemplates, true}, {"region", runRegion, false},
    {"sheets", runSheets, false},      {"import", runImport, true},
    {"lookup", runLookup, true},       {"quote", runQuote, true},
    {"rows", runRows, true},           {"paths", runPaths, false},
    {"batch", runBatch, true},         {"check", runCheck, true},
    {"copy-to", runCopyTo, true},      {"delete-template", runDeleteTemplate, true},
};

// The handler that was in place before dropQtDiagnostics, kept so that critical and fatal messages
// still reach it; runCommand sets it before any command runs.
QtMessageHandler qtHandler = nullptr;

// Qt's own diagnostics (a statement it could not free after a lost connection, a
// connection still in use) are not for the seller: the command line says what
// failed and why itself. Only Qt's critical and fatal messages go through.
void dropQtDiagnostics(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        qtHandler(type, context, text);
}

} // namespace

QString usageText() {
    return QStringLiteral(
        "Usage:\n"
        "  kuaidi [--db FILE]                                 open the main window\n"
        "  kuaidi [--db FILE] templates                       template names, one per line\n"
        "  kuaidi region TEXT                                 province TAB code of the region "
        "lookup\n"
        "  kuaidi sheets WORKBOOK                             sheet names, one per line\n"
        "  kuaidi [--db FILE] import WORKBOOK --name NAME [--sheet SHEET] [--contact TEXT]\n"
        "          [--fee-20-30 X] [--fee-30-50 Y] [--other-fee Z]\n"
        "                                                     a workbook saved as a new template\n"
        "  kuaidi [--db FILE] lookup DEST [--format tsv|json]  the rows whose region contains "
        "DEST\n"
        "  kuaidi [--db FILE] quote DEST WEIGHT [--level LEVEL] [--format table|tsv|json]\n"
        "                                                     the fee of every matching row\n"
        "  kuaidi [--db FILE] rows NAME [--format tsv|json]   a template's rows\n"
        "  kuaidi [--db FILE] batch SHEET_FILE [--sheet S] [--level L] [--round 0.5|1]\n"
        "          [--volume-divisor N] [--format tsv|json] [--out FILE.xlsx|.csv]\n"
        "                                                     every template's fee per order\n"
        "  kuaidi [--db FILE] check BILL_FILE --template NAME [--sheet S] [--level L]\n"
        "          [--round 0.5|1] [--volume-divisor N] [--format tsv|json] [--out FILE]\n"
        "                                                     a courier's bill checked\n"
        "  kuaidi [--db FILE] copy-to TARGET                  every template copied to another "
        "store\n"
        "  kuaidi [--db FILE] delete-template NAME            a template removed with its rows\n"
        "  kuaidi [--db FILE] paths                           the database file and browser "
        "profile in use\n"
        "  kuaidi --version                                   the version\n"
        "  kuaidi --help                                      this text\n"
        "\n"
        "--db FILE  the database file; default kuaidishuju.mdb beside a portable copy of the\n"
        "           program, in the user's data folder for an installed one (kuaidi paths);\n"
        "           or a server: postgresql://user@host[:port]/dbname; the password comes\n"
        "           from PGPASSWORD or ~/.pgpass, or is asked for at the terminal\n"
        "--         ends the options: a destination or name after it may begin with --\n");
}

// argv[0], the program, is skipped. Each argument gets a fresh decoder, so no decoding state
// carries from one argument into the next.
QStringList processArguments(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        QStringDecoder decode(QStringConverter::System, QStringConverter::Flag::ConvertInitialBom);
        arguments << decode(QByteArrayView(argv[i]));
    }
    return arguments;
}

Invocation parseInvocation(const QStringList& arguments) {
    Invocation invocation;
    QStringList rest = arguments;
    // The loop stops at the first word that does not begin with '-', which is the command, and
    // everything after it goes to the command. An error does not stop the loop, so a later bad
    // option replaces an earlier message. With "--db x batch f --level 2", the path is x, the
    // command is batch, and [f, --level, 2] is left for it.
    while (!rest.isEmpty() && invocation.command.isEmpty()) {
        const QString argument = rest.takeFirst();
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            invocation.help = true;
        } else if (argument == QLatin1String("--version")) {
            invocation.version = true;
        } else if (argument == QLatin1String("--db")) {
            if (rest.isEmpty())
                invocation.error = QStringLiteral("--db needs a file name");
            else
                invocation.databasePath = rest.takeFirst();
        } else if (argument.startsWith(QLatin1String("--db="))) {
            // mid(5) drops "--db=", so "--db=" with nothing after it gives an empty path.
            invocation.databasePath = argument.mid(5);
        } else if (argument.startsWith(QLatin1Char('-'))) {
            invocation.error = QStringLiteral("unknown option %1").arg(argument);
        } else {
            invocation.command = argument;
        }
    }
    invocation.arguments = rest;
    return invocation;
}

int runCommand(const Invocation& invocation, const QString& databasePath) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The error is checked before help, so "--bogus --help" prints the error and returns 2; help
    // is checked before version.
    if (!invocation.error.isEmpty()) {
        err << invocation.error << '\n' << usageText();
        return 2;
    }
    if (invocation.help) {
        out << usageText();
        return 0;
    }
    if (invocation.version) {
        out << "kuaidi " KUAIDI_VERSION "\n";
        return 0;
    }
    // Installed only when a command is about to run, after help and version have been answered.
    qtHandler = qInstallMessageHandler(dropQtDiagnostics);
    for (const CommandEntry& entry : kCommands) {
        if (invocation.command == QLatin1String(entry.name)) {
            CommandContext context(entry.connects ? locationWithTerminalPassword(databasePath)
                                                  : databasePath,
                                   invocation.arguments, out, err);
            return entry.run(context);
        }
    }
    // Also reached when no command was given, since the empty name matches no entry. The status is
    // 2, as for a parse error, while failing commands return 1.
    err << "unknown command " << invocation.command << '\n' << usageText();
    return 2;
}

// Options are looked for only before the "--" marker; without a marker, the whole list counts.
qsizetype CommandContext::optionsEnd() const {
    const qsizetype marker = arguments.indexOf(kEndOfOptions);
    return marker < 0 ? arguments.size() : marker;
}

// Takes only the first occurrence and removes the flag and its value. A repeated option is left
// behind, and expectPositional later reports it as unknown. optionsEnd is recomputed on each pass
// because removals shift the marker. For [f, --level, 2] with name "level", it returns "2" and
// leaves [f].
std::optional<QString> CommandContext::takeOption(const QString& name) {
    const QString flag = QStringLiteral("--") + name;
    for (qsizetype i = 0; i < optionsEnd(); ++i) {
        if (arguments[i] == flag) {
            // A value that looks like an option is taken for one: --contact --name X
            // must not name a template "--name". Such a value goes as --contact=VALUE.
            if (i + 1 >= optionsEnd() || arguments[i + 1].startsWith(QLatin1String("--"))) {
                fail(flag + QStringLiteral(" needs a value"));
                // Only the flag is removed; the following "--" argument stays for its own taker to
                // find.
                arguments.removeAt(i);
                return std::nullopt;
            }
            const QString value = arguments[i + 1];
            arguments.remove(i, 2);
            return value;
        }
        // The "--name=VALUE" form is the one way to give a value that itself begins with "--".
        if (arguments[i].startsWith(flag + QLatin1Char('='))) {
            const QString value = arguments[i].mid(flag.size() + 1);
            arguments.removeAt(i);
            return value;
        }
    }
    return std::nullopt;
}

std::optional<int> CommandContext::takeLevel() {
    const std::optional<QString> name = takeOption(QStringLiteral("level"));
    if (failed())
        return std::nullopt;
    // With no --level, the first level name is used; levelIndex gives -1 for a name it does not
    // know.
    const int level = layout::levelIndex(name.value_or(layout::levelNames().first()));
    if (level < 0) {
        fail(QStringLiteral("unknown level %1; the levels are %2")
                 .arg(*name, layout::levelNames().join(QLatin1Char(' '))));
        return std::nullopt;
    }
    return level;
}

std::optional<OutputFormat> CommandContext::takeFormat(OutputFormat fallback,
                                                       const QList<OutputFormat>& allowed) {
    const std::optional<QString> name = takeOption(QStringLiteral("format"));
    if (!name)
        return failed() ? std::nullopt : std::optional(fallback);
    const std::optional<OutputFormat> format = parseOutputFormat(*name);
    // A format that parseOutputFormat knows but this command does not allow gets the same message
    // as an unknown one.
    if (!format || !allowed.contains(*format)) {
        fail(QStringLiteral("unknown format %1").arg(*name));
        return std::nullopt;
    }
    return format;
}

// Must run after every taker. Anything starting with "--" that is still before the marker is an
// option nobody took. The marker itself is then removed so that only positionals are counted: [--,
// --odd] leaves [--odd], which is one positional.
bool CommandContext::expectPositional(int count, const QString& usage) {
    const qsizetype end = optionsEnd();
    for (qsizetype i = 0; i < end; ++i) {
        if (arguments[i].startsWith(QLatin1String("--"))) {
            fail(QStringLiteral("unknown option %1\nusage: %2").arg(arguments[i], usage));
            return false;
        }
    }
    // After "--" every argument is positional, also one that begins with "--".
    if (end < arguments.size())
        arguments.removeAt(end);
    if (arguments.size() != count) {
        fail(QStringLiteral("usage: ") + usage);
        return false;
    }
    return true;
}

// Returns 1 so callers can return fail(...) as their exit status; hasFailed stays set for the rest
// of the context's life.
int CommandContext::fail(const QString& message) {
    hasFailed = true;
    err << "kuaidi: " << message << '\n';
    err.flush();
    return 1;
}

int CommandContext::fail(const StorageError& failure) {
    return fail(failure.fullText());
}

void CommandContext::print(const ReportList& list, OutputFormat format,
                           const QList<AmountColumn>& amounts) {
    out << formatReportList(list, format, amounts);
    out.flush();
}
