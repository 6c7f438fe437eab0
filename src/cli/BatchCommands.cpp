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
#include "ui/ReportList.h"

#include <algorithm>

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

// Writes the table to the file of --out, or prints it: tsv with its summary lines
// after an empty line, json without them. In json the fee columns (`feeColumns`)
// of a row without a fee are null, each with its reason beside it; the amounts of
// `otherAmounts` are null when they have none.
int deliver(CommandContext& context, const BatchArguments& arguments,
            const batch::BatchTable& table, const QString& sheetName, const QList<int>& feeColumns,
            const QList<int>& otherAmounts) {
    if (arguments.out) {
        try {
            batch::exportTable(table, sheetName, arguments.options, *arguments.out);
        } catch (const StorageError& failure) {
            return context.fail(failure);
        }
        return 0;
    }
    ReportList list;
    batch::showTable(table, list);
    QList<AmountColumn> amounts;
    for (const int column : feeColumns)
        amounts << AmountColumn{column, table.titles[column] + kReasonKey};
    for (const int column : otherAmounts)
        amounts << AmountColumn{column, {}};
    context.print(list, arguments.format, amounts);
    if (arguments.format == OutputFormat::Tsv) {
        context.out << '\n' << tsvLines(table.summary);
        context.out.flush();
    }
    return 0;
}

} // namespace

int runBatch(CommandContext& context) {
    const QString usage = QStringLiteral(
        "kuaidi [--db FILE] batch SHEET_FILE [--sheet S] [--level L] [--round 0.5|1] "
        "[--volume-divisor N] [--format tsv|json] [--out FILE.xlsx|.csv]");
    const std::optional<BatchArguments> arguments = takeArguments(context, usage);
    if (!arguments)
        return 1;
    const auto sheet = usableSheet(context, *arguments, Mode::Quote);
    if (!sheet)
        return 1;
    QList<batch::PriceTemplate> templates;
    try {
        const TemplateStore store(context.databasePath);
        templates = batch::readTemplates(store, store.templateNames());
    } catch (const StorageError& failure) {
        return context.fail(failure);
    }
    if (templates.isEmpty())
        return context.fail(batch::texts::kNoTemplates);
    const std::optional<batch::BatchTable> table =
        batch::quoteOrders(sheet->first.rows, sheet->second, templates, arguments->options);
    // The fee of each template follows 城市; 最低运费 comes last.
    QList<int> feeColumns;
    for (int t = 0; t < templates.size(); ++t)
        feeColumns << batch::kFirstFeeColumn + t;
    return deliver(context, *arguments, *table, batch::texts::kQuoteSheet, feeColumns,
                   {int(table->titles.size()) - 1});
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
    const auto sheet = usableSheet(context, *arguments, Mode::Check);
    if (!sheet)
        return 1;
    QList<batch::PriceTemplate> templates;
    try {
        const TemplateStore store(context.databasePath);
        if (!store.templateNames().contains(*name))
            return context.fail(texts::kNoSuchTemplate.arg(*name));
        templates = batch::readTemplates(store, {*name});
    } catch (const StorageError& failure) {
        return context.fail(failure);
    }
    const std::optional<batch::BatchTable> table =
        batch::checkBill(sheet->first.rows, sheet->second, templates.first(), arguments->options);
    // 应收运费 and 差额; 状态 tells why they are missing.
    const int expected = int(table->titles.indexOf(batch::texts::kExpectedFee));
    const int difference = int(table->titles.indexOf(batch::texts::kDifference));
    return deliver(context, *arguments, *table, batch::texts::kCheckSheet, {},
                   {expected, difference});
}
