// Typing a destination reruns the lookup at every keystroke, and a seller then
// prices the matches: both must fit in one frame (16 ms) for a database of 100
// couriers with a price for each of the 424 regions. The page keeps the rows of
// the templates between keystrokes while the file is unchanged; the first lookup
// after a change reads every template again (lookupAfterChange). The same holds for
// templates that price small parcels by 4 weight tiers (…WithTiers).

#include "CourierDatabase.h"
#include "Keystrokes.h"

#include "fee/DestinationLookup.h"
#include "fee/FeeCalculation.h"
#include "fee/FeeLists.h"
#include "ui/ReportList.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kTemplates = 100;
constexpr int kTiers = 4;

void lookupAndCalculate(benchmark::State& state) {
    static const CourierDatabase database(kTemplates);
    measureKeystrokes(state, database);
}

void lookupAndCalculateWithTiers(benchmark::State& state) {
    static const CourierDatabase database(kTemplates, {}, kTiers);
    measureKeystrokes(state, database);
}

// Every template answers 苏州市 with its row for 江苏.
void lookupProvinceRows(benchmark::State& state) {
    static const CourierDatabase database(kTemplates);
    measureKeystrokes(state, database, QStringLiteral("苏州市"));
}

// The first keystroke after the file changed: every template is read again.
void lookupAfterChange(benchmark::State& state) {
    static const CourierDatabase database(kTemplates);
    ReportList matchList;
    fee::setUpMatchList(matchList);
    for (auto _ : state)
        fee::lookupDestination(database.path, database.names, QStringLiteral("南"), matchList);
}

void calculateOnly(benchmark::State& state) {
    static const CourierDatabase database(kTemplates);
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
BENCHMARK(lookupAndCalculateWithTiers)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(lookupProvinceRows)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
