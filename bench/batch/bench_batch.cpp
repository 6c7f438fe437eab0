// A day's orders priced with every template, and a month's bill checked, must take
// under 0.2 s for 10,000 rows and under 2 s for 100,000 against 10 templates of 424
// rows. Each run reads the templates from the database, as the page does; the
// sheet is in memory, as the page holds it once read. Nearly every address is
// distinct (a street number each), so every one is resolved. The same holds for
// templates with 4 weight tiers (quoteOrdersWithTiers).

#include "CourierDatabase.h"

#include "batch/BatchPricing.h"
#include "batch/SheetColumns.h"
#include "core/RegionTable.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int kTemplates = 10;

// Orders with the columns 收货地址, 重量, 体积, 运费: addresses of every region of
// the table with a province in front of a city where it has one, some naming no
// region; weights up to 30 KG with one decimal.
QList<QStringList> orderRows(int count) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> region(0, regionCount() - 1);
    std::uniform_int_distribution<int> tenths(1, 300);
    std::uniform_int_distribution<int> street(1, 999);
    QList<QStringList> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const Region place = regionAt(region(random));
        const QString address =
            i % 50 == 0 ? QStringLiteral("某小区%1号楼").arg(i)
                        : place.province + QStringLiteral("省") + place.region +
                              QStringLiteral("市人民路%1号%2室").arg(street(random)).arg(i);
        rows << QStringList{address, QString::number(tenths(random) / 10.0),
                            QString::number(tenths(random) / 10000.0),
                            QString::number(tenths(random) / 7.0, 'f', 2)};
    }
    return rows;
}

const batch::SheetColumns& orderColumns() {
    static const batch::SheetColumns columns =
        batch::recogniseColumns({QStringLiteral("收货地址"), QStringLiteral("重量"),
                                 QStringLiteral("体积"), QStringLiteral("运费")});
    return columns;
}

const CourierDatabase& database() {
    static const CourierDatabase couriers(kTemplates);
    return couriers;
}

const CourierDatabase& tieredDatabase() {
    static const CourierDatabase couriers(kTemplates, {}, 4);
    return couriers;
}

void quoteOrdersOf(benchmark::State& state, const CourierDatabase& couriers) {
    const QList<QStringList> rows = orderRows(int(state.range(0)));
    const TemplateStore store(couriers.path);
    for (auto _ : state) {
        const std::optional<batch::BatchTable> table = batch::quoteOrders(
            rows, orderColumns(), batch::readTemplates(store, couriers.names), {});
        benchmark::DoNotOptimize(table->rows.size());
    }
    state.counters["orders"] = double(rows.size());
}

void quoteOrders(benchmark::State& state) {
    quoteOrdersOf(state, database());
}

void quoteOrdersWithTiers(benchmark::State& state) {
    quoteOrdersOf(state, tieredDatabase());
}

// With rounding up to 0.5 KG and volumetric weight at 6000.
void quoteOrdersAtBillingWeight(benchmark::State& state) {
    const QList<QStringList> rows = orderRows(int(state.range(0)));
    const TemplateStore store(database().path);
    for (auto _ : state) {
        const std::optional<batch::BatchTable> table =
            batch::quoteOrders(rows, orderColumns(), batch::readTemplates(store, database().names),
                               {0, fee::BillingWeight{0.5, 6000}});
        benchmark::DoNotOptimize(table->rows.size());
    }
}

void checkBill(benchmark::State& state) {
    const QList<QStringList> rows = orderRows(int(state.range(0)));
    const TemplateStore store(database().path);
    for (auto _ : state) {
        const std::optional<batch::BatchTable> table =
            batch::checkBill(rows, orderColumns(),
                             batch::readTemplates(store, {database().names.first()}).first(), {});
        benchmark::DoNotOptimize(table->rows.size());
    }
}

} // namespace

BENCHMARK(quoteOrders)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(quoteOrdersWithTiers)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(quoteOrdersAtBillingWeight)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(checkBill)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
