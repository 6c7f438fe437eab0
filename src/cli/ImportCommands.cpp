/*
 * Implements the sheets, region and import commands. sheets prints a workbook's sheet names one
 * per line, and region prints the province and code that regionFor finds in a text. import reads a
 * price sheet, builds the preview the new-template page would show with the given fees and
 * contact, and saves it under --name. It stops with exit code 1 on a read failure, a refusal of
 * the tier arrangement or a failed save. Error texts go through escapedText so a tab or line end
 * in them stays on one line.
 */
#include "cli/Commands.h"

#include "core/RegionTable.h"
#include "core/StorageError.h"
#include "core/TemplateLayout.h"
#include "core/Texts.h"
#include "import/PreviewColumns.h"
#include "import/PriceWorkbook.h"
#include "import/TemplateSaving.h"
#include "import/TierColumns.h"
#include "import/WorkbookReader.h"
#include "ui/ReportList.h"

int runSheets(CommandContext& context) {
    if (!context.expectPositional(1, QStringLiteral("kuaidi sheets WORKBOOK")))
        return 1;
    try {
        // readSheetNames may throw StorageError, which ends the command before or while names are
        // printed.
        for (const QString& name : readSheetNames(context.arguments.first()))
            context.out << name << '\n';
    } catch (const StorageError& error) {
        return context.fail(escapedText(error.fullText()));
    }
    return 0;
}

int runRegion(CommandContext& context) {
    if (!context.expectPositional(1, QStringLiteral("kuaidi region TEXT")))
        return 1;
    const QString text = context.arguments.first();
    const std::optional<Region> region = regionFor(text);
    // A text in which regionFor finds no region is an error, with the text escaped into the
    // message.
    if (!region)
        return context.fail(
            QStringLiteral("no region of the table occurs in %1").arg(escapedText(text)));
    context.out << region->province << '\t' << region->code << '\n';
    return 0;
}

namespace {

// Every option is taken before the positional check so only WORKBOOK remains; failed() catches an
// option given without its value, which takeOption has already reported on err.
int importWorkbook(CommandContext& context) {
    const QString usage = QStringLiteral(
        "kuaidi [--db FILE] import WORKBOOK --name NAME [--sheet SHEET] [--contact TEXT] "
        "[--fee-20-30 X] [--fee-30-50 Y] [--other-fee Z]");
    const std::optional<QString> name = context.takeOption(QStringLiteral("name"));
    const std::optional<QString> sheetName = context.takeOption(QStringLiteral("sheet"));
    const std::optional<QString> contact = context.takeOption(QStringLiteral("contact"));
    const std::optional<QString> fee20To30 = context.takeOption(QStringLiteral("fee-20-30"));
    const std::optional<QString> fee30To50 = context.takeOption(QStringLiteral("fee-30-50"));
    const std::optional<QString> otherFee = context.takeOption(QStringLiteral("other-fee"));
    if (context.failed() || !context.expectPositional(1, usage))
        return 1;
    // --name is checked after the argument count, so a wrong count is reported first; it is the
    // one option the import cannot do without.
    if (!name)
        return context.fail(QStringLiteral("--name is missing\nusage: ") + usage);

    // Steps 1 to 5 of the new-template page, with the page's defaults.
    ReportList preview;
    TierArrangement tiers;
    try {
        // Absent fee options become layout::kNoAmount and an absent contact an empty text;
        // sheetName is passed on as an optional, empty when --sheet is not given.
        tiers = showTemplatePreview(
            preview, readPriceSheet(context.arguments.first(), sheetName),
            {fee20To30.value_or(layout::kNoAmount), fee30To50.value_or(layout::kNoAmount),
             otherFee.value_or(layout::kNoAmount), contact.value_or(QString())});
    } catch (const StorageError& error) {
        return context.fail(escapedText(error.fullText()));
    }
    // A refusal of the tier arrangement ends the import before anything is saved.
    if (tiers.refusal)
        return context.fail(escapedText(*tiers.refusal));
    // A failed save comes back in the result; its message, reason and detail are wrapped in a
    // StorageError only so they print as a read failure does.
    const SaveResult result = saveTemplate(context.databasePath, *name, preview);
    if (!result.saved)
        return context.fail(
            escapedText(StorageError(result.message, result.reason, result.detail).fullText()));
    // The note on taken columns is printed only after a successful save, ahead of the save
    // message.
    if (!tiers.taken.isEmpty())
        context.out << takenColumnsNote(tiers.taken) << '\n';
    context.out << result.message << '\n';
    return 0;
}

} // namespace

int runImport(CommandContext& context) {
    // Running out of memory ends the import with its error, not the program.
    try {
        // A std::bad_alloc thrown by any step of the import becomes the out-of-memory text with
        // exit code 1.
        return importWorkbook(context);
    } catch (const std::bad_alloc&) {
        return context.fail(texts::kOutOfMemory);
    }
}
