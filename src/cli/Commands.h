#pragma once

#include "cli/ReportPrinter.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

class ReportList;
class StorageError;
struct SheetData;

// What a command of the command line gets: the database file, its own arguments
// and the two output streams.
class CommandContext {
public:
    CommandContext(QString databasePath, QStringList arguments, QTextStream& out, QTextStream& err)
        : databasePath(std::move(databasePath))
        , arguments(std::move(arguments))
        , out(out)
        , err(err) {}

    // Removes "--name VALUE" (or "--name=VALUE") from the arguments before "--" and
    // gives VALUE. A name without its value, or followed by another option, is an
    // error: reported on err, and failed() is true.
    std::optional<QString> takeOption(const QString& name);
    // The member level of --level, 原参数价格 when none is given; an unknown level is
    // an error.
    std::optional<int> takeLevel();
    // The --format option checked against the formats a command offers.
    std::optional<OutputFormat> takeFormat(OutputFormat fallback,
                                           const QList<OutputFormat>& allowed);
    // True when the remaining arguments are exactly `count` positional ones, those
    // after "--" counting as positional whatever they look like; else reports the
    // usage line on err.
    bool expectPositional(int count, const QString& usage);
    // Reports an error on err as "kuaidi: message" and gives the exit code 1.
    int fail(const QString& message);
    // Reports a failure of the store or a workbook with its reason.
    int fail(const StorageError& failure);
    // Prints a list in the format.
    void print(const ReportList& list, OutputFormat format,
               const QList<AmountColumn>& amounts = {});
    bool failed() const { return hasFailed; }

    const QString databasePath;
    QStringList arguments;
    QTextStream& out;
    QTextStream& err;

private:
    // "--" ends the options.
    inline static const QString kEndOfOptions = QStringLiteral("--");

    // The place of "--" among the arguments, or their count when there is none.
    qsizetype optionsEnd() const;

    bool hasFailed = false;
};

// Each command: exit code 0 on success, non-zero with a message on err.
int runTemplates(CommandContext& context);
int runRows(CommandContext& context);
int runLookup(CommandContext& context);
int runQuote(CommandContext& context);
int runSheets(CommandContext& context);
int runRegion(CommandContext& context);
int runImport(CommandContext& context);
int runPaths(CommandContext& context);
int runBatch(CommandContext& context);
int runCheck(CommandContext& context);
// Copies every template of the store into another one, printing each name copied.
int runCopyTo(CommandContext& context);
// Removes one template; a name no template has is refused.
int runDeleteTemplate(CommandContext& context);
