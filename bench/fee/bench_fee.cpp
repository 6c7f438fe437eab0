// Typing a destination reruns the lookup at every keystroke, and a seller then
// prices the matches: both must fit in one frame (16 ms) for a database of 100
// couriers with a price for each of the 424 regions. The page keeps the rows of
// the templates between keystrokes while the file is unchanged; the first lookup
// after a change reads every template again (lookupAfterChange), which may take at
// most 1.2 times the floor of reading the same rows with SQLite's C API into
// std::string fields (readRowsFloor). A warm keystroke with its prices may take at
// most 1.2 times a plain C++ program that scans, copies and prices the same rows
// (keystrokeFloor). The same holds for templates that price small parcels by 4
// weight tiers (…WithTiers).
//
// `bench_fee --fresh` measures the first lookup and the floor in processes that
// have not warmed up: each of several fresh processes does one of each.

#include "BenchMain.h"
#include "CourierDatabase.h"
#include "FreshProcess.h"
#include "Keystrokes.h"
#include "PlainKeystroke.h"
#include "SqliteRead.h"

#include "core/TemplateStore.h"
#include "fee/DestinationLookup.h"
#include "fee/FeeCalculation.h"
#include "fee/FeeLists.h"
#include "ui/ReportList.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kTemplates = 100;
constexpr int kTiers = 4;
constexpr int kFreshRuns = 11;

const CourierDatabase& couriers() {
    static const CourierDatabase database(kTemplates);
    return database;
}

const CourierDatabase& tieredCouriers() {
    static const CourierDatabase database(kTemplates, {}, kTiers);
    return database;
}

void lookupAndCalculate(benchmark::State& state) {
    measureKeystrokes(state, couriers());
}

void lookupAndCalculateWithTiers(benchmark::State& state) {
    measureKeystrokes(state, tieredCouriers());
}

// The plain C++ floor of lookupAndCalculate: 南 at 5 KG for 一星客户, on rows held.
void measureKeystrokeFloor(benchmark::State& state, const CourierDatabase& database, int tiers) {
    const std::vector<PlainTemplate> templates = readRowsWithSqlite(database.path, database.names);
    const std::string destination = QStringLiteral("南").toStdString();
    size_t matches = 0;
    for (auto _ : state) {
        const std::vector<PlainResult> results =
            plainKeystroke(templates, destination, 1, 5, tiers);
        matches = results.size();
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["matches"] = double(matches);
}

void keystrokeFloor(benchmark::State& state) {
    measureKeystrokeFloor(state, couriers(), 0);
}

void keystrokeFloorWithTiers(benchmark::State& state) {
    measureKeystrokeFloor(state, tieredCouriers(), kTiers);
}

// Every template answers 苏州市 with its row for 江苏.
void lookupProvinceRows(benchmark::State& state) {
    measureKeystrokes(state, couriers(), QStringLiteral("苏州市"));
}

void lookupAfterChange(benchmark::State& state) {
    measureLookupAfterChange(state, couriers());
}

void readRowsFloor(benchmark::State& state) {
    const CourierDatabase& database = couriers();
    for (auto _ : state)
        benchmark::DoNotOptimize(readRowsWithSqlite(database.path, database.names).size());
}

void calculateOnly(benchmark::State& state) {
    const CourierDatabase& database = couriers();
    ReportList matchList;
    fee::setUpMatchList(matchList);
    const std::shared_ptr<const fee::Matches> matches =
        fee::lookupDestination(database.path, database.names, QStringLiteral("南"), matchList);
    ReportList results;
    fee::setUpResultList(results);
    for (auto _ : state)
        fee::calculateFees(matches, matches->keys(), QStringLiteral("5"), 1, results);
}

// `--fresh-child DATABASE lookup-first|floor-first`: reads the catalogue untimed,
// as the main window does at start, then times one first lookup and one floor read
// in the order named, and prints both in milliseconds.
int freshChild(int argc, char** argv) {
    if (argc != 4)
        return 2;
    const QString databasePath = QString::fromLocal8Bit(argv[2]);
    const QStringList names = TemplateStore(databasePath).templateNames();
    ReportList matchList;
    fee::setUpMatchList(matchList);
    QElapsedTimer timer;
    double lookupMilliseconds = 0;
    double floorMilliseconds = 0;
    const auto timeLookup = [&] {
        timer.start();
        lookupAfresh(databasePath, names, matchList);
        lookupMilliseconds = double(timer.nsecsElapsed()) / 1e6;
    };
    const auto timeFloor = [&] {
        timer.start();
        benchmark::DoNotOptimize(readRowsWithSqlite(databasePath, names).size());
        floorMilliseconds = double(timer.nsecsElapsed()) / 1e6;
    };
    if (QByteArray(argv[3]) == "floor-first") {
        timeFloor();
        timeLookup();
    } else {
        timeLookup();
        timeFloor();
    }
    std::printf("%.3f %.3f\n", lookupMilliseconds, floorMilliseconds);
    return 0;
}

// `--fresh`: the medians of the fresh children. They alternate which of the two
// goes first, so that neither always finds the other's library code and heap warm.
int fresh(int, char**) {
    const CourierDatabase database(kTemplates);
    QList<double> lookups;
    QList<double> floors;
    for (int run = 0; run < kFreshRuns; ++run) {
        const QString order =
            run % 2 == 0 ? QStringLiteral("lookup-first") : QStringLiteral("floor-first");
        const auto figures =
            freshProcessFigures({QStringLiteral("--fresh-child"), database.path, order}, 2);
        if (!figures)
            return 1;
        lookups << figures->at(0);
        floors << figures->at(1);
    }
    const Spread lookup = spreadOf(lookups);
    const Spread floor = spreadOf(floors);
    std::printf("first lookup in a fresh process, %d templates (%d runs): median %.1f ms, "
                "min %.1f ms, max %.1f ms\n",
                kTemplates, kFreshRuns, lookup.median, lookup.least, lookup.greatest);
    std::printf("floor read (SQLite C API) in a fresh process: median %.1f ms, min %.1f ms, "
                "max %.1f ms\n",
                floor.median, floor.least, floor.greatest);
    std::printf("first lookup / floor (medians): %.2f (target ≤ 1.2)\n",
                lookup.median / floor.median);
    return 0;
}

const ProgramMode freshMode("--fresh", fresh);
const ProgramMode freshChildMode("--fresh-child", freshChild);
const MedianRatio afterChangeToFloor("lookupAfterChange", "readRowsFloor", 1.2);
const MedianRatio keystrokeToFloor("lookupAndCalculate", "keystrokeFloor", 1.2);
const MedianRatio tieredKeystrokeToFloor("lookupAndCalculateWithTiers", "keystrokeFloorWithTiers",
                                         1.2);

} // namespace

BENCHMARK(lookupAfterChange)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(readRowsFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(calculateOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(lookupAndCalculate)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(lookupAndCalculateWithTiers)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(keystrokeFloor)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(keystrokeFloorWithTiers)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(lookupProvinceRows)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
