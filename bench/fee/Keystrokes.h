#pragma once

#include "CourierDatabase.h"

#include "core/TemplateRowCache.h"
#include "fee/DestinationLookup.h"
#include "fee/FeeCalculation.h"
#include "fee/FeeLists.h"
#include "ui/ReportList.h"

#include <benchmark/benchmark.h>

// A keystroke in 目的地 followed by pricing the matches, as the fee page does, with
// the templates' rows kept between keystrokes while the database is unchanged.
inline void measureKeystrokes(benchmark::State& state, const CourierDatabase& database) {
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
