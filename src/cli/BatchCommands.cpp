#include "cli/Commands.h"

#include "batch/BatchExport.h"
#include "batch/BatchPricing.h"
#include "batch/BatchTexts.h"
#include "batch/SheetColumns.h"
#include "core/NumberText.h"
#include "core/StorageError.h"
#include "core/TemplateStore.h"
#include "core/Texts.h"
#include "import/WorkbookReader.h"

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

// The sheet with the columns the mode needs, or a failure reported.
std::optional<std::pair<SheetData, batch::SheetColumns>>
usableSheet(CommandContext& context, const BatchArguments& arguments, Mode mode) {
    std::optional<SheetData> sheet;
    try {
        sheet = sheetToRead(context.arguments.first(), arguments.sheetName);
    } catch (const StorageError& failure) {
        context.fail(failure);
        return std::nullopt;
    }
    if (!sheet->refusal.isEmpty()) {
        context.fail(sheet->refusal);
        return std::nullopt;
    }
    const batch::SheetColumns columns = batch::recogniseColumns(sheet->headers);
    const QString missing = batch::missingColumns(columns, mode);
    if (!missing.isEmpty()) {
        context.fail(missing);
        return std::nullopt;
    }
    return std::pair{*sheet, columns};
}

// Prices the sheet's rows one at a time and writes each at once, to the file of
// --out or printed: tsv with the summary lines after an empty line, json without
// them. In json the fee columns (`feeColumns`) of a row without a fee are null,
// each with its reason beside it; the amounts of `otherAmounts` are null when they
// have none. The sheet's rows go as they are priced.
void deliver(CommandContext& context, const BatchArguments& arguments, QList<QStringList> rows,
             batch::SheetPricer& pricer, const QString& sheetName,
             const batch::PricingConditions& conditions, const QList<int>& feeColumns,
             const QList<int>& otherAmounts) {
    const auto priced = [&](qsizetype row) {
        return pricer.add(std::exchange(rows[row], {}), int(row) + 1);
    };
    if (arguments.out) {
        batch::TableWriter writer(*arguments.out, sheetName, conditions, pricer.titles(),
                                  pricer.numberColumns());
        for (qsizetype row = 0; row < rows.size(); ++row)
            writer.write(priced(row));
        writer.finish(pricer.summary());
        return;
    }
    QList<AmountColumn> amounts;
    for (const int column : feeColumns)
        amounts << AmountColumn{column, pricer.titles()[column] + kReasonKey};
    for (const int column : otherAmounts)
        amounts << AmountColumn{column, {}};
    ReportStream stream(context.out, pricer.titles(), arguments.format, amounts);
    for (qsizetype row = 0; row < rows.size(); ++row)
        stream.row(priced(row).cells);
    stream.finish();
    if (arguments.format == OutputFormat::Tsv) {
        context.out << '\n' << tsvLines(pricer.summary());
        context.out.flush();
    }
}

// Runs the pricing of a command: a failure of the store or of the output, or memory
// the system does not give, ends the command with its message.
int pricing(CommandContext& context, const std::function<int()>& run) {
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
    return pricing(context, [&] {
        auto sheet = usableSheet(context, *arguments, Mode::Quote);
        if (!sheet)
            return 1;
        const TemplateStore store(context.databasePath);
        QList<batch::PriceTemplate> templates = batch::readTemplates(store, store.templateNames());
        if (templates.isEmpty())
            return context.fail(batch::texts::kNoTemplates);
        // The fee of each template follows 城市; 最低运费 comes last.
        QList<int> feeColumns;
        for (int t = 0; t < templates.size(); ++t)
            feeColumns << batch::kFirstFeeColumn + t;
        batch::SheetPricer pricer(Mode::Quote, sheet->second, std::move(templates),
                                  arguments->options);
        deliver(context, *arguments, std::move(sheet->first.rows), pricer,
                batch::texts::kQuoteSheet, {arguments->options}, feeColumns,
                {int(pricer.titles().size()) - 1});
        return 0;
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
    return pricing(context, [&] {
        auto sheet = usableSheet(context, *arguments, Mode::Check);
        if (!sheet)
            return 1;
        const TemplateStore store(context.databasePath);
        if (!store.templateNames().contains(*name))
            return context.fail(texts::kNoSuchTemplate.arg(*name));
        batch::SheetPricer pricer(Mode::Check, sheet->second, batch::readTemplates(store, {*name}),
                                  arguments->options);
        // 应收运费 and 差额; 状态 tells why they are missing.
        const int expected = int(pricer.titles().indexOf(batch::texts::kExpectedFee));
        const int difference = int(pricer.titles().indexOf(batch::texts::kDifference));
        const batch::PricingConditions conditions{arguments->options, *name,
                                                  QFileInfo(context.arguments.first()).fileName()};
        deliver(context, *arguments, std::move(sheet->first.rows), pricer,
                batch::texts::kCheckSheet, conditions, {}, {expected, difference});
        return 0;
    });
}
