/*
 * Implements the lookup and quote commands on top of the fee query code. Both first build the
 * destination's match list over every template of the database through lookUp. lookup prints that
 * list, while quote goes on to price the given weight at the member level over all the matches.
 * Options are taken from the context before the positional check, so only DEST, and WEIGHT for
 * quote, remain. A StorageError from the store ends either command through context.fail with exit
 * code 1, and nothing is printed.
 */
#include "cli/Commands.h"

#include "core/StorageError.h"
#include "core/TemplateLayout.h"
#include "core/TemplateStore.h"
#include "core/Texts.h"
#include "fee/DestinationLookup.h"
#include "fee/FeeCalculation.h"
#include "fee/FeeLists.h"
#include "ui/ReportList.h"

namespace {

// The match list of the destination over every template of the database, as the
// fee query page shows it, giving the matches. Throws StorageError.
std::shared_ptr<const fee::Matches> lookUp(const CommandContext& context,
                                           const QString& destination, ReportList& matchList) {
    // The match list is set up before lookupDestination writes the matches into it.
    fee::setUpMatchList(matchList);
    // The store is opened here only for its template names; the lookup itself is given the
    // database path.
    return fee::lookupDestination(context.databasePath,
                                  TemplateStore(context.databasePath).templateNames(), destination,
                                  matchList);
}

} // namespace

int runLookup(CommandContext& context) {
    // takeFormat runs before expectPositional because it removes --format and its value from the
    // arguments; in the other order they would be counted as positionals and the count check would
    // fail.
    const std::optional<OutputFormat> format =
        context.takeFormat(OutputFormat::Tsv, {OutputFormat::Tsv, OutputFormat::Json});
    if (!format || !context.expectPositional(1, QStringLiteral("kuaidi [--db FILE] lookup DEST "
                                                               "[--format tsv|json]")))
        return 1;
    ReportList matchList;
    try {
        // The returned matches are not needed here: what is printed is the list lookUp filled.
        lookUp(context, context.arguments[0], matchList);
    } catch (const StorageError& failure) {
        return context.fail(failure);
    }
    context.print(matchList, *format);
    return 0;
}

int runQuote(CommandContext& context) {
    const std::optional<int> level = context.takeLevel();
    const std::optional<OutputFormat> format = context.takeFormat(
        OutputFormat::Table, {OutputFormat::Table, OutputFormat::Tsv, OutputFormat::Json});
    if (!level || !format ||
        !context.expectPositional(2, QStringLiteral("kuaidi [--db FILE] quote DEST WEIGHT "
                                                    "[--level LEVEL] [--format table|tsv|json]")))
        return 1;
    ReportList matchList;
    std::shared_ptr<const fee::Matches> matches;
    try {
        // Unlike lookup, quote keeps the matches, because calculateFees works from them rather
        // than from the printed match list.
        matches = lookUp(context, context.arguments[0], matchList);
    } catch (const StorageError& failure) {
        return context.fail(failure);
    }
    ReportList results;
    fee::setUpResultList(results);
    // Every key of the matches is priced, with the weight passed on as the text typed and the
    // level from --level, into a result list of its own.
    const fee::FeeOutcome outcome =
        fee::calculateFees(matches, matches->keys(), context.arguments[1], *level, results);
    // Any outcome other than Calculated is reported as its text with exit code 1, and no result is
    // printed.
    if (outcome != fee::FeeOutcome::Calculated)
        return context.fail(fee::outcomeText(outcome));
    // A row without a fee ("缺少价格") has a null fee and its reason in json.
    context.print(results, *format, {{fee::result::kFee, kReasonKey}});
    return 0;
}
