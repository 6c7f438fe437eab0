#include "cli/Commands.h"

#include "batch/BatchExport.h"
#include "batch/BatchPricing.h"
#include "batch/BatchTexts.h"
#include "batch/SheetColumns.h"
#include "core/NumberText.h"
#include "core/StorageError.h"
#include "core/TemplateStore.h"
#include "core/Texts.h"
#include "import/SheetRows.h"

#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <new>

namespace {

using batch::Mode;

// What batch and check share: the sheet, the pricing options and the output.
struct BatchArguments {
    std::optional<QString> sheetName;
    batch::PricingOptions options;
    OutputFormat format = OutputFormat::Tsv;
    std::optional<QString> out;
};

// A choice among numbers written as the seller writes them: "0.5", "1", "6000".
template <typename Value, std::size_t N>
std::optional<Value> takeChoice(CommandContext& context, const QString& option,
                                const Value (&choices)[N]) {
    const std::optional<QString> text = context.takeOption(option);
    if (!text)
        return context.failed() ? std::nullopt : std::optional(choices[0]);
    const std::optional<double> value = numbers::parseNumber(*text);
    // Choice 0 is "off", which is the option left out.
    for (std::size_t i = 1; i < N; ++i)
        if (value && *value == double(choices[i]))
            return choices[i];
    QStringList allowed;
    for (std::size_t i = 1; i < N; ++i)
        allowed << numbers::numberText(double(choices[i]));
    context.fail(QStringLiteral("--%1 is one of %2").arg(option, allowed.join(QLatin1Char(' '))));
    return std::nullopt;
}

std::optional<BatchArguments> takeArguments(CommandContext& context, const QString& usage) {
    BatchArguments arguments;
    arguments.sheetName = context.takeOption(QStringLiteral("sheet"));
    arguments.out = context.takeOption(QStringLiteral("out"));
    const std::optional<int> level = context.takeLevel();
    const std::optional<double> step =
        takeChoice(context, QStringLiteral("round"), fee::kRoundingSteps);
    const std::optional<int> divisor =
        takeChoice(context, QStringLiteral("volume-divisor"), fee::kVolumeDivisors);
    const std::optional<OutputFormat> format =
        context.takeFormat(OutputFormat::Tsv, {OutputFormat::Tsv, OutputFormat::Json});
    if (context.failed() || !level || !step || !divisor || !format ||
        !context.expectPositional(1, usage))
        return std::nullopt;
    arguments.options = {*level, {*step, *divisor}};
    arguments.format = *format;
    return arguments;
}

// What a command prices a sheet with, and how the result is written: the export's
// sheet name and conditions; in json the fee columns (`feeColumns`) of a row
// without a fee are null, each with its reason beside it, and the amounts of
// `otherAmounts` are null when they have none.
struct Pricing {
    std::unique_ptr<batch::SheetPricer> pricer;
    QString sheetName;
    batch::PricingConditions conditions;
    QList<int> feeColumns;
    QList<int> otherAmounts;
};

// Reads the sheet row by row: once its headers show the columns the mode needs,
// `start` gives the pricing (or nothing, its failure reported), and every row is
// priced and written at once, to the file of --out or printed: tsv with the
// summary lines after an empty line, json without them.
int priceSheet(CommandContext& context, const BatchArguments& arguments, Mode mode,
               const std::function<std::optional<Pricing>(const batch::SheetColumns&)>& start) {
    std::optional<Pricing> pricing;
    std::unique_ptr<batch::TableWriter> writer;
    std::optional<ReportStream> stream;
    int number = 0;
    const auto begin = [&](const QStringList& headers) {
        const batch::SheetColumns columns = batch::recogniseColumns(headers);
        const QString missing = batch::missingColumns(columns, mode);
        if (!missing.isEmpty()) {
            context.fail(missing);
            return false;
        }
        pricing = start(columns);
        if (!pricing)
            return false;
        const QStringList& titles = pricing->pricer->titles();
        if (arguments.out) {
            writer = std::make_unique<batch::TableWriter>(*arguments.out, pricing->sheetName,
                                                          pricing->conditions, titles,
                                                          pricing->pricer->numberColumns());
            return true;
        }
        QList<AmountColumn> amounts;
        for (const int column : pricing->feeColumns)
            amounts << AmountColumn{column, titles[column] + kReasonKey};
        for (const int column : pricing->otherAmounts)
            amounts << AmountColumn{column, {}};
        stream.emplace(context.out, titles, arguments.format, amounts);
        return true;
    };
    readSheetRows(context.arguments.first(), arguments.sheetName, begin, [&](QStringList&& row) {
        const batch::TableRow priced = pricing->pricer->add(row, ++number);
        if (writer)
            writer->write(priced);
        else
            stream->row(priced.cells);
    });
    if (!pricing)
        return 1;
    if (writer) {
        writer->finish(pricing->pricer->summary());
        return 0;
    }
    stream->finish();
    if (arguments.format == OutputFormat::Tsv) {
        context.out << '\n' << tsvLines(pricing->pricer->summary());
        context.out.flush();
    }
    return 0;
}

// Runs the pricing of a command: a failure of the store or of the output, or memory
// the system does not give, ends the command with its message.
int runGuarded(CommandContext& context, const std::function<int()>& run) {
    try {
        return run();
    } catch (const StorageError& failure) {
        return context.fail(failure);
    } catch (const std::bad_alloc&) {
        return context.fail(
            StorageError(batch::texts::kOutOfMemory, batch::texts::kOutOfMemoryReason));
    }
}

} // namespace

int runBatch(CommandContext& context) {
    const QString usage = QStringLiteral(
        "kuaidi [--db FILE] batch SHEET_FILE [--sheet S] [--level L] [--round 0.5|1] "
        "[--volume-divisor N] [--format tsv|json] [--out FILE.xlsx|.csv]");
    const std::optional<BatchArguments> arguments = takeArguments(context, usage);
    if (!arguments)
        return 1;
    return runGuarded(context, [&] {
        return priceSheet(
            context, *arguments, Mode::Quote,
            [&](const batch::SheetColumns& columns) -> std::optional<Pricing> {
                const TemplateBlocks templates = batch::readTemplates(
                    context.databasePath, TemplateStore(context.databasePath).templateNames());
                if (templates.isEmpty()) {
                    context.fail(batch::texts::kNoTemplates);
                    return std::nullopt;
                }
                // The fee of each template follows 城市; 最低运费 comes last.
                QList<int> feeColumns;
                for (int t = 0; t < templates.size(); ++t)
                    feeColumns << batch::kFirstFeeColumn + t;
                const int cheapestFee = batch::kFirstFeeColumn + int(templates.size()) + 1;
                return Pricing{std::make_unique<batch::SheetPricer>(Mode::Quote, columns, templates,
                                                                    arguments->options),
                               batch::texts::kQuoteSheet,
                               {arguments->options},
                               feeColumns,
                               {cheapestFee}};
            });
    });
}

int runCheck(CommandContext& context) {
    const QString usage = QStringLiteral(
        "kuaidi [--db FILE] check BILL_FILE --template NAME [--sheet S] [--level L] "
        "[--round 0.5|1] [--volume-divisor N] [--format tsv|json] [--out FILE.xlsx|.csv]");
    const std::optional<QString> name = context.takeOption(QStringLiteral("template"));
    const std::optional<BatchArguments> arguments = takeArguments(context, usage);
    if (!arguments)
        return 1;
    if (!name)
        return context.fail(QStringLiteral("--template is missing\nusage: ") + usage);
    return runGuarded(context, [&] {
        return priceSheet(
            context, *arguments, Mode::Check,
            [&](const batch::SheetColumns& columns) -> std::optional<Pricing> {
                if (!TemplateStore(context.databasePath).templateNames().contains(*name)) {
                    context.fail(texts::kNoSuchTemplate.arg(*name));
                    return std::nullopt;
                }
                auto pricer = std::make_unique<batch::SheetPricer>(
                    Mode::Check, columns, batch::readTemplates(context.databasePath, {*name}),
                    arguments->options);
                // 应收运费 and 差额; 状态 tells why they are missing.
                const QList<int> amounts{int(pricer->titles().indexOf(batch::texts::kExpectedFee)),
                                         int(pricer->titles().indexOf(batch::texts::kDifference))};
                return Pricing{
                    std::move(pricer),
                    batch::texts::kCheckSheet,
                    {arguments->options, *name, QFileInfo(context.arguments.first()).fileName()},
                    {},
                    amounts};
            });
    });
}
