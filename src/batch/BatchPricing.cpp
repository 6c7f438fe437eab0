/*
 * Prices the rows of an order sheet, either against every template given (quote) or against one
 * template, comparing its fee with the billed amount (check). OrderReader turns a sheet row into
 * an Order: the destination joined from its cells, the place resolved from it, and the charged
 * weight or the reason there is none. TemplatePricer finds the template row for an order's place
 * and renders that row's prices once, on first need. SheetPricer::Pricing builds the table row for
 * the mode and, when a row is counted, adds it to the sums that summary() reports. SheetPricer
 * sets the titles and number columns and forwards to Pricing: add() counts a row, while row()
 * remakes the same cells later without counting it again.
 */
#include "batch/BatchPricing.h"

#include "batch/BatchTexts.h"
#include "core/BlockCells.h"
#include "core/FeeRule.h"
#include "core/NumberText.h"
#include "core/PlaceResolver.h"
#include "core/TemplateLayout.h"
#include "core/TemplateRowCache.h"
#include "core/Texts.h"
#include "core/WeightText.h"

#include <cmath>
#include <optional>
#include <vector>

namespace batch {

namespace {

// Display widths of the result's columns.
constexpr int kAddressWidth = 220;
constexpr int kColumnWidth = 80;

// A bill row differs from its template beyond this amount.
constexpr double kDifferenceLimit = 0.01;

// Sums and differences of amounts in yuan, without the noise of binary fractions
// (10.02 - 10 is 0.02, not 0.0199999999999996).
QString amountText(double amount) {
    // Rounding to the millionth removes the binary noise: 10.02 - 10 becomes 19999.9999999996
    // after scaling, which rounds to 20000 and then to 0.02.
    constexpr double kMicro = 1'000'000;
    return numbers::numberText(std::round(amount * kMicro) / kMicro);
}

// One row of the sheet as priced: where it goes and the weight charged.
struct Order {
    QString destination; // the address as read, or the province and city cells joined
    places::Place place;
    QString weightProblem; // why the weight prices nothing; empty when it does
    double charged = 0;
    QString weightText; // the weight charged, or the cell as read when it has none
};

class OrderReader {
public:
    OrderReader(const SheetColumns& columns, const PricingOptions& options)
        : columns(columns)
        , options(options) {}

    Order read(const QStringList& row) {
        Order order;
        // Parts are joined in this order with single spaces, and empty cells are skipped; for
        // example province "A", an empty city and address "B" give "A B".
        for (const Role role : {Role::Province, Role::City, Role::Address}) {
            const QString part = cell(row, role);
            if (!part.isEmpty())
                order.destination +=
                    (order.destination.isEmpty() ? QString() : QStringLiteral(" ")) + part;
        }
        // Addresses are mostly distinct, so each is read anew.
        order.place = places::resolvePlace(order.destination);
        // weightText starts as the cell as read; only a calculated fee replaces it with the
        // charged weight, so a faulty row still shows what the sheet held.
        const QString weightCell = cell(row, Role::Weight);
        order.weightText = weightCell;
        fee::Weight weight{};
        const fee::FeeOutcome outcome =
            fee::checkCharged(weightCell, options.level, fee::readVolume(cell(row, Role::Volume)),
                              options.billing, weight, order.charged);
        // An empty or negative weight is a fault of the sheet, not a parcel of 0 KG.
        if (weightCell.isEmpty() || outcome == fee::FeeOutcome::WeightNotANumber ||
            weight.kilograms < 0)
            order.weightProblem = texts::kWeightUnreadable;
        else if (outcome == fee::FeeOutcome::Calculated)
            order.weightText = numbers::numberText(order.charged);
        else
            order.weightProblem = fee::outcomeText(outcome);
        return order;
    }

    QString cell(const QStringList& row, Role role) const {
        // A role with no chosen column is -1 and reads as empty, and so does a column past the end
        // of a short row.
        const int column = columns[role];
        return column >= 0 ? row.value(column).trimmed() : QString();
    }

private:
    const SheetColumns columns;
    const PricingOptions options;
};

// A template's rows, each row's prices rendered when an order first needs them. A
// price the order needs that is empty or no number gives the reason `priceMissing`.
class TemplatePricer {
public:
    // The prices vector gets one empty slot per template row, filled by fee() when a row is first
    // needed.
    TemplatePricer(std::shared_ptr<const TemplateBlock> block, int level,
                   const QString& priceMissing)
        : block(std::move(block))
        , level(level)
        , priceMissing(priceMissing)
        , prices(std::size_t(this->block->rowCount())) {}

    // The fee of the order, or why the template gives none.
    std::optional<double> fee(const Order& order, QString& reason) {
        // The checks run in this order, so the reason given is the first that fails: an unknown
        // place, then a region with no row, then a weight problem.
        if (!order.place.isKnown()) {
            reason = texts::kAddressUnknown;
            return std::nullopt;
        }
        const int row = block->rowFor(order.place);
        if (row < 0) {
            reason = texts::kNoRegionPrice;
            return std::nullopt;
        }
        if (!order.weightProblem.isEmpty()) {
            reason = order.weightProblem;
            return std::nullopt;
        }
        // A reference into the cache, so the assignment below keeps the rendered prices for later
        // orders to the same row.
        std::optional<fee::RowPrices>& rowPrices = prices[std::size_t(row)];
        if (!rowPrices)
            rowPrices = fee::rowPrices(BlockCells(*block, row), block->tierWeights(), level);
        const std::optional<double> fee = fee::feeOf(*rowPrices, order.charged);
        // The row was found but gives no fee for this weight, so the template's own missing-price
        // reason is reported.
        if (!fee)
            reason = priceMissing;
        return fee;
    }

    const QString& name() const { return block->name(); }

private:
    const std::shared_ptr<const TemplateBlock> block;
    const int level;
    const QString priceMissing;
    std::vector<std::optional<fee::RowPrices>> prices;
};

} // namespace

// What a row is priced with, and the sums of the rows counted so far.
class SheetPricer::Pricing {
public:
    Pricing(Mode mode, const SheetColumns& columns, const TemplateBlocks& templates,
            const PricingOptions& options)
        : mode(mode)
        , reader(columns, options) {
        // Quote and check modes report a missing price in different words.
        const QString priceMissing =
            mode == Mode::Quote ? ::texts::kPriceMissing : texts::kTemplatePriceMissing;
        // Check mode prices with the first template only; quote mode keeps one pricer per
        // template, in the order given.
        const TemplateBlocks used = mode == Mode::Check ? templates.mid(0, 1) : templates;
        pricers.reserve(std::size_t(used.size()));
        for (const std::shared_ptr<const TemplateBlock>& block : used)
            pricers.emplace_back(block, options.level, priceMissing);
        // One count and one total per pricer, matching the index t used in quote().
        priced.resize(pricers.size(), 0);
        totals.resize(pricers.size(), 0);
    }

    TableRow quote(const QStringList& sheetRow, int number, bool counted) {
        const Order order = reader.read(sheetRow);
        TableRow row;
        // Five leading cells, one per template, and two for the cheapest template; the fee of
        // template t sits at kFirstFeeColumn + t.
        row.cells.reserve(qsizetype(kFirstFeeColumn + pricers.size() + 2));
        row.cells << QString::number(number) << order.destination << order.weightText
                  << places::provinceName(order.place) << places::cityName(order.place);
        int cheapest = -1;
        double cheapestFee = 0;
        for (std::size_t t = 0; t < pricers.size(); ++t) {
            QString reason;
            const std::optional<double> fee = pricers[t].fee(order, reason);
            if (!fee) {
                row.cells << reason;
                continue;
            }
            row.cells << numbers::numberText(*fee);
            if (counted) {
                ++priced[t];
                totals[t] += *fee;
            }
            // A later template wins only when it is cheaper by more than the tolerance, so ties go
            // to the earlier one; fees 12, 12 and 11 pick the third.
            if (cheapest < 0 || *fee < cheapestFee - numbers::kTolerance) {
                cheapest = int(t);
                cheapestFee = *fee;
            }
        }
        if (cheapest >= 0) {
            row.cells << pricers[std::size_t(cheapest)].name()
                      << row.cells[kFirstFeeColumn + cheapest];
            if (counted) {
                ++cheapestPriced;
                cheapestTotal += cheapestFee;
            }
        } else {
            // When no template prices the row, two empty cells keep every row as wide as the
            // titles.
            row.cells << QString() << QString();
        }
        return row;
    }

    TableRow check(const QStringList& sheetRow, bool counted) {
        const Order order = reader.read(sheetRow);
        const QString billedText = reader.cell(sheetRow, Role::Billed);
        TableRow row;
        row.cells = {reader.cell(sheetRow, Role::Waybill), order.destination, order.weightText,
                     places::provinceName(order.place), places::cityName(order.place)};
        QString status;
        // When there is no expected fee, status receives the template's reason.
        const std::optional<double> expected = pricers.front().fee(order, status);
        const std::optional<double> billed = fee::readPrice(billedText);
        // The template priced the row but the bill's cell is no price, so that becomes the status.
        if (expected && !billed)
            status = texts::kBilledUnreadable;
        if (counted)
            ++checked;
        // A row with either fee missing is flagged and counted as unchecked; its expected fee and
        // difference stay empty, while the billed cell shows as read.
        if (!expected || !billed) {
            unchecked += counted;
            row.cells << QString() << billedText << QString() << status;
            row.flagged = true;
            return row;
        }
        const double difference = billed.value_or(0) - expected.value_or(0);
        status = texts::kMatches;
        // Differences within 0.01 (plus tolerance) match; for example billed 12.50 against
        // expected 12.00 is 0.50 overcharged and adds 0.50. Undercharged amounts are summed as
        // positive numbers.
        if (difference > kDifferenceLimit + numbers::kTolerance) {
            status = texts::kOvercharged;
            overcharged += counted ? difference : 0;
        } else if (difference < -kDifferenceLimit - numbers::kTolerance) {
            status = texts::kUndercharged;
            undercharged -= counted ? difference : 0;
        }
        row.flagged = status != texts::kMatches;
        // The bool adds 1 only for a counted row that is flagged.
        differing += counted && row.flagged;
        row.cells << numbers::numberText(*expected) << billedText << amountText(difference)
                  << status;
        return row;
    }

    QList<QStringList> summary() const {
        // Check mode gives one line: a subject, then each name followed by its figure, the shape
        // that summaryText() and the export read.
        if (mode == Mode::Check)
            return {{texts::kBillSummary, texts::kRowsChecked, QString::number(checked),
                     texts::kRowsDiffering, QString::number(differing), texts::kSumOvercharged,
                     amountText(overcharged), texts::kSumUndercharged, amountText(undercharged),
                     texts::kRowsUnchecked, QString::number(unchecked)}};
        // Quote mode gives one line per template, then one for each order priced at its cheapest
        // template.
        QList<QStringList> lines;
        for (std::size_t t = 0; t < pricers.size(); ++t)
            lines << QStringList{pricers[t].name(), texts::kOrdersPriced,
                                 QString::number(priced[t]), texts::kTotalFee,
                                 amountText(totals[t])};
        lines << QStringList{texts::kCheapestTotal, texts::kOrdersPriced,
                             QString::number(cheapestPriced), texts::kTotalFee,
                             amountText(cheapestTotal)};
        return lines;
    }

    const Mode mode;
    OrderReader reader;
    std::vector<TemplatePricer> pricers;
    // Quote mode: per template the orders priced and their total; the same when each
    // order goes to its cheapest template.
    std::vector<qint64> priced;
    std::vector<double> totals;
    qint64 cheapestPriced = 0;
    double cheapestTotal = 0;
    // Check mode.
    qint64 checked = 0;
    qint64 differing = 0;
    qint64 unchecked = 0;
    double overcharged = 0;
    double undercharged = 0;
};

// A stop, or a goOn that is empty, is checked before each template; a stop returns the templates
// read so far.
TemplateBlocks readTemplates(const QString& databasePath, const QStringList& names,
                             const std::function<bool()>& goOn) {
    // One template at a time, so that a stop is heard between them.
    TemplateRowCache cache(databasePath);
    TemplateBlocks templates;
    for (const QString& name : names) {
        if (goOn && !goOn())
            break;
        templates << cache.blocks({name});
    }
    return templates;
}

SheetPricer::SheetPricer(Mode mode, const SheetColumns& columns, const TemplateBlocks& templates,
                         const PricingOptions& options) {
    if (mode == Mode::Quote) {
        tableTitles = {texts::kNumber, texts::kAddress, texts::kWeight, texts::kProvince,
                       texts::kCity};
        // The number and weight columns, then each template's fee column, then the cheapest fee,
        // one past the courier name. With two templates the fees sit at 5 and 6, the courier at 7
        // and the cheapest fee at 8, giving {0, 2, 5, 6, 8}.
        amountColumns = {0, 2};
        for (const std::shared_ptr<const TemplateBlock>& block : templates) {
            amountColumns << int(tableTitles.size());
            tableTitles << block->name();
        }
        amountColumns << int(tableTitles.size()) + 1;
        tableTitles << texts::kCheapestCourier << texts::kCheapestFee;
    } else {
        tableTitles = {texts::kWaybill,   texts::kAddress,    texts::kWeight,
                       texts::kProvince,  texts::kCity,       texts::kExpectedFee,
                       texts::kBilledFee, texts::kDifference, texts::kStatus};
        // Weight, expected fee, billed fee and difference are written as numbers.
        amountColumns = {2, 5, 6, 7};
    }
    pricing = std::make_unique<Pricing>(mode, columns, templates, options);
}

SheetPricer::~SheetPricer() = default;

// Check rows carry the waybill cell instead of a row number, so the number is not used in that
// mode.
TableRow SheetPricer::make(const QStringList& sheetRow, int number, bool counted) {
    return pricing->mode == Mode::Quote ? pricing->quote(sheetRow, number, counted)
                                        : pricing->check(sheetRow, counted);
}

// Remakes a row for display or export without adding it to the sums that add() built during the
// run.
TableRow SheetPricer::row(const QStringList& sheetRow, int number) {
    return make(sheetRow, number, false);
}

TableRow SheetPricer::add(const QStringList& sheetRow, int number) {
    return make(sheetRow, number, true);
}

QList<QStringList> SheetPricer::summary() const {
    return pricing->summary();
}

QList<ReportColumn> tableColumns(const QStringList& titles) {
    QList<ReportColumn> columns;
    for (const QString& title : titles)
        columns << ReportColumn{title, title == texts::kAddress ? kAddressWidth : kColumnWidth};
    return columns;
}

QString summaryText(const QStringList& line) {
    QStringList figures;
    // Pairs start after the subject; an unpaired last item is dropped. For example {"X", "a", "1",
    // "b", "2"} gives "X：a 1，b 2".
    for (qsizetype i = 1; i + 1 < line.size(); i += 2)
        figures << line[i] + QLatin1Char(' ') + line[i + 1];
    return line.value(0) + QStringLiteral("：") + figures.join(QStringLiteral("，"));
}

} // namespace batch
