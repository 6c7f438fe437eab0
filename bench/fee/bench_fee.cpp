// Typing a destination reruns the lookup at every keystroke, and a seller then
// prices the matches: both must fit in one frame (16 ms) for a database of 100
// couriers with a price for each of the 424 regions. The page keeps the rows of
// the templates between keystrokes while the file is unchanged; the first lookup
// after a change reads every template again (lookupAfterChange).

#include "core/RegionTable.h"
#include "core/TemplateLayout.h"
#include "core/TemplateRowCache.h"
#include "core/TemplateStore.h"
#include "fee/DestinationLookup.h"
#include "fee/FeeCalculation.h"
#include "fee/FeeLists.h"
#include "ui/ReportList.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int kTemplates = 100;

// A database in a temporary folder with kTemplates templates; each holds one row
// per region of the region table, with random prices and level increments.
class CourierDatabase {
public:
    CourierDatabase()
        : path(dir.filePath(TemplateStore::kDefaultFileName)) {
        std::mt19937 random(7);
        std::uniform_int_distribution<int> cents(0, 3000);
        auto price = [&] { return QString::number(cents(random) / 100.0); };
        const TemplateStore store(path);
        for (int t = 0; t < kTemplates; ++t) {
            const QString name = QStringLiteral("快递%1").arg(t);
            QList<QStringList> rows;
            for (int r = 0; r < regionCount(); ++r) {
                const Region region = regionAt(r);
                QStringList values{QString::number(r + 1), region.region, region.province,
                                   QString()};
                for (int c = layout::kFirstWeight; c < layout::kContact; ++c)
                    values << price();
                values << QStringLiteral("400-800-%1").arg(t);
                for (int c = layout::kFirstIncrement; c < layout::kArrival; ++c)
                    values << price();
                values << QString::number(1 + r % 5);
                rows << values;
            }
            store.createTemplate(name, layout::columnNames(), rows);
            names << name;
        }
    }

    QTemporaryDir dir;
    QString path;
    QStringList names;
};

void lookupAndCalculate(benchmark::State& state) {
    static const CourierDatabase database;
    TemplateRowCache templateRows(database.path);
    ReportList matchList;
    fee::setUpMatchList(matchList);
    ReportList results;
    fee::setUpResultList(results);
    for (auto _ : state) {
        fee::lookupDestination(templateRows, database.names, QStringLiteral("南"), matchList);
        fee::calculateFees(matchList, QStringLiteral("5"), 1, results);
        benchmark::DoNotOptimize(results.rowCount());
    }
    state.counters["matches"] = matchList.rowCount();
}

// The first keystroke after the file changed: every template is read again.
void lookupAfterChange(benchmark::State& state) {
    static const CourierDatabase database;
    ReportList matchList;
    fee::setUpMatchList(matchList);
    for (auto _ : state)
        fee::lookupDestination(database.path, database.names, QStringLiteral("南"), matchList);
}

void calculateOnly(benchmark::State& state) {
    static const CourierDatabase database;
    ReportList matchList;
    fee::setUpMatchList(matchList);
    fee::lookupDestination(database.path, database.names, QStringLiteral("南"), matchList);
    ReportList results;
    fee::setUpResultList(results);
    for (auto _ : state)
        fee::calculateFees(matchList, QStringLiteral("5"), 1, results);
}

} // namespace

BENCHMARK(lookupAfterChange)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(calculateOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(lookupAndCalculate)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
