#include "batch/BatchPricing.h"

#include "batch/BatchTexts.h"
#include "core/FeeRule.h"
#include "core/NumberText.h"
#include "core/PlaceResolver.h"
#include "core/TemplateLayout.h"
#include "core/TemplateStore.h"
#include "core/Texts.h"
#include "core/WeightText.h"
#include "ui/ReportList.h"

#include <cmath>
#include <vector>

namespace batch {

namespace {

// Display widths of the result's columns.
constexpr int kAddressWidth = 220;
constexpr int kColumnWidth = 80;

// Progress is told every this many rows.
constexpr int kProgressStep = 1024;
// A bill row differs from its template beyond this amount.
constexpr double kDifferenceLimit = 0.01;

// Sums and differences of amounts in yuan, without the noise of binary fractions
// (10.02 - 10 is 0.02, not 0.0199999999999996).
QString amountText(double amount) {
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

// An empty or negative weight is a fault of the sheet, not a parcel of 0 KG.
bool isUnreadableWeight(const QString& cell) {
    const std::optional<fee::Weight> weight = fee::readWeight(cell);
    return cell.isEmpty() || !weight || weight->kilograms < 0;
}

class OrderReader {
public:
    OrderReader(const SheetColumns& columns, const PricingOptions& options)
        : columns(columns)
        , options(options) {}

    Order read(const QStringList& row) {
        Order order;
        for (const Role role : {Role::Province, Role::City, Role::Address}) {
            const QString part = cell(row, role);
            if (!part.isEmpty())
                order.destination +=
                    (order.destination.isEmpty() ? QString() : QStringLiteral(" ")) + part;
        }
        order.place = placeCache.place(order.destination);
        const QString weightCell = cell(row, Role::Weight);
        order.weightText = weightCell;
        if (isUnreadableWeight(weightCell)) {
            order.weightProblem = texts::kWeightUnreadable;
            return order;
        }
        fee::Weight weight{};
        const fee::FeeOutcome outcome =
            fee::checkCharged(weightCell, options.level, fee::readVolume(cell(row, Role::Volume)),
                              options.billing, weight, order.charged);
        if (outcome == fee::FeeOutcome::Calculated)
            order.weightText = numbers::numberText(order.charged);
        else
            order.weightProblem = fee::outcomeText(outcome);
        return order;
    }

    QString cell(const QStringList& row, Role role) const {
        const int column = columns[role];
        return column >= 0 ? row.value(column).trimmed() : QString();
    }

private:
    const SheetColumns& columns;
    const PricingOptions& options;
    places::PlaceCache placeCache;
};

// A template's rows resolved to places once, each row's prices rendered when an order
// first needs them. A price the order needs that is empty or no number gives the
// reason `priceMissing`.
class TemplatePricer {
public:
    TemplatePricer(const PriceTemplate& priceTemplate, int level, const QString& priceMissing)
        : priceTemplate(priceTemplate)
        , level(level)
        , priceMissing(priceMissing)
        , rows(regionsOf(priceTemplate))
        , prices(std::size_t(priceTemplate.rows.size())) {}

    // The fee of the order, or why the template gives none.
    std::optional<double> fee(const Order& order, QString& reason) {
        if (!order.place.isKnown()) {
            reason = texts::kAddressUnknown;
            return std::nullopt;
        }
        const int row = rows.rowFor(order.place);
        if (row < 0) {
            reason = texts::kNoRegionPrice;
            return std::nullopt;
        }
        if (!order.weightProblem.isEmpty()) {
            reason = order.weightProblem;
            return std::nullopt;
        }
        std::optional<fee::RowPrices>& rowPrices = prices[std::size_t(row)];
        if (!rowPrices) {
            const QStringList& cells = priceTemplate.rows[row];
            rowPrices = fee::rowPrices(
                cells, {priceTemplate.tierWeights, cells.mid(layout::kColumnCount)}, level);
        }
        const std::optional<double> fee = fee::feeOf(*rowPrices, order.charged);
        if (!fee)
            reason = priceMissing;
        return fee;
    }

    const QString& name() const { return priceTemplate.name; }

private:
    static QStringList regionsOf(const PriceTemplate& priceTemplate) {
        QStringList regions;
        regions.reserve(priceTemplate.rows.size());
        for (const QStringList& row : priceTemplate.rows)
            regions << row.value(layout::kRegion);
        return regions;
    }

    const PriceTemplate& priceTemplate;
    const int level;
    const QString priceMissing;
    const places::TemplateRows rows;
    std::vector<std::optional<fee::RowPrices>> prices;
};

bool goOn(const Progress& progress, int done, int total) {
    return !progress || done % kProgressStep != 0 || progress(done, total);
}

} // namespace

QList<PriceTemplate> readTemplates(const TemplateStore& store, const QStringList& names) {
    QList<PriceTemplate> templates;
    for (const QString& name : names) {
        PriceTemplate priceTemplate{name, {}};
        priceTemplate.rows = store.readLayoutRows(name, &priceTemplate.tierWeights);
        templates << priceTemplate;
    }
    return templates;
}

std::optional<BatchTable> quoteOrders(const QList<QStringList>& rows, const SheetColumns& columns,
                                      const QList<PriceTemplate>& templates,
                                      const PricingOptions& options, const Progress& progress) {
    const int templateCount = int(templates.size());
    BatchTable table;
    table.titles = {texts::kNumber, texts::kAddress, texts::kWeight, texts::kProvince,
                    texts::kCity};
    table.numberColumns = {0, 2};
    std::vector<TemplatePricer> pricers;
    pricers.reserve(std::size_t(templateCount));
    for (const PriceTemplate& priceTemplate : templates) {
        table.numberColumns << int(table.titles.size());
        table.titles << priceTemplate.name;
        pricers.emplace_back(priceTemplate, options.level, ::texts::kPriceMissing);
    }
    table.numberColumns << int(table.titles.size()) + 1;
    table.titles << texts::kCheapestCourier << texts::kCheapestFee;

    std::vector<int> priced(std::size_t(templateCount), 0);
    std::vector<double> totals(std::size_t(templateCount), 0);
    int cheapestPriced = 0;
    double cheapestTotal = 0;
    OrderReader reader(columns, options);
    table.rows.reserve(rows.size());
    const int total = int(rows.size());
    for (int index = 0; index < total; ++index) {
        if (!goOn(progress, index, total))
            return std::nullopt;
        const Order order = reader.read(rows[index]);
        QStringList cells;
        cells.reserve(table.titles.size());
        cells << QString::number(index + 1) << order.destination << order.weightText
              << places::provinceName(order.place) << places::cityName(order.place);
        int cheapest = -1;
        double cheapestFee = 0;
        for (int t = 0; t < templateCount; ++t) {
            QString reason;
            const std::optional<double> fee = pricers[std::size_t(t)].fee(order, reason);
            if (!fee) {
                cells << reason;
                continue;
            }
            cells << numbers::numberText(*fee);
            ++priced[std::size_t(t)];
            totals[std::size_t(t)] += *fee;
            if (cheapest < 0 || *fee < cheapestFee - numbers::kTolerance) {
                cheapest = t;
                cheapestFee = *fee;
            }
        }
        if (cheapest >= 0) {
            cells << templates[cheapest].name << cells[kFirstFeeColumn + cheapest];
            ++cheapestPriced;
            cheapestTotal += cheapestFee;
        } else {
            cells << QString() << QString();
        }
        table.rows << cells;
    }
    table.flagged = QList<bool>(table.rows.size(), false);
    for (int t = 0; t < templateCount; ++t)
        table.summary << QStringList{templates[t].name, texts::kOrdersPriced,
                                     QString::number(priced[std::size_t(t)]), texts::kTotalFee,
                                     amountText(totals[std::size_t(t)])};
    table.summary << QStringList{texts::kCheapestTotal, texts::kOrdersPriced,
                                 QString::number(cheapestPriced), texts::kTotalFee,
                                 amountText(cheapestTotal)};
    return table;
}

std::optional<BatchTable> checkBill(const QList<QStringList>& rows, const SheetColumns& columns,
                                    const PriceTemplate& billTemplate,
                                    const PricingOptions& options, const Progress& progress) {
    BatchTable table;
    table.titles = {texts::kWaybill,   texts::kAddress,    texts::kWeight,
                    texts::kProvince,  texts::kCity,       texts::kExpectedFee,
                    texts::kBilledFee, texts::kDifference, texts::kStatus};
    table.numberColumns = {2, 5, 6, 7};
    TemplatePricer pricer(billTemplate, options.level, texts::kTemplatePriceMissing);
    OrderReader reader(columns, options);
    int differing = 0;
    int unchecked = 0;
    double overcharged = 0;
    double undercharged = 0;
    table.rows.reserve(rows.size());
    table.flagged.reserve(rows.size());
    const int total = int(rows.size());
    for (int index = 0; index < total; ++index) {
        if (!goOn(progress, index, total))
            return std::nullopt;
        const QStringList& row = rows[index];
        const Order order = reader.read(row);
        const QString billedText = reader.cell(row, Role::Billed);
        QStringList cells{reader.cell(row, Role::Waybill), order.destination, order.weightText,
                          places::provinceName(order.place), places::cityName(order.place)};
        QString status;
        std::optional<double> expected = pricer.fee(order, status);
        const std::optional<double> billed = fee::readPrice(billedText);
        if (expected && !billed) {
            status = texts::kBilledUnreadable;
            expected.reset();
        }
        if (expected) {
            const double difference = *billed - *expected;
            if (difference > kDifferenceLimit + numbers::kTolerance) {
                status = texts::kOvercharged;
                overcharged += difference;
            } else if (difference < -kDifferenceLimit - numbers::kTolerance) {
                status = texts::kUndercharged;
                undercharged -= difference;
            } else {
                status = texts::kMatches;
            }
            differing += status != texts::kMatches;
            cells << numbers::numberText(*expected) << billedText << amountText(difference)
                  << status;
        } else {
            ++unchecked;
            cells << QString() << billedText << QString() << status;
        }
        table.rows << cells;
        table.flagged << (status != texts::kMatches);
    }
    table.summary << QStringList{
        texts::kBillSummary,     texts::kRowsChecked,        QString::number(total),
        texts::kRowsDiffering,   QString::number(differing), texts::kSumOvercharged,
        amountText(overcharged), texts::kSumUndercharged,    amountText(undercharged),
        texts::kRowsUnchecked,   QString::number(unchecked)};
    return table;
}

BatchTable flaggedOnly(const BatchTable& table) {
    BatchTable shown = table;
    shown.rows.clear();
    shown.flagged.clear();
    for (qsizetype row = 0; row < table.rows.size(); ++row) {
        if (table.flagged.value(row)) {
            shown.rows << table.rows[row];
            shown.flagged << true;
        }
    }
    return shown;
}

void showTable(const BatchTable& table, ReportList& list) {
    QList<ReportColumn> columns;
    for (const QString& title : table.titles)
        columns << ReportColumn{title, title == texts::kAddress ? kAddressWidth : kColumnWidth};
    list.setColumns(columns);
    list.appendRows(table.rows);
}

QString summaryText(const QStringList& line) {
    QStringList figures;
    for (qsizetype i = 1; i + 1 < line.size(); i += 2)
        figures << line[i] + QLatin1Char(' ') + line[i + 1];
    return line.value(0) + QStringLiteral("：") + figures.join(QStringLiteral("，"));
}

} // namespace batch
