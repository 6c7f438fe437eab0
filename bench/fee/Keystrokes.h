#pragma once

#include "CourierDatabase.h"

#include "core/TemplateRowCache.h"
#include "fee/DestinationLookup.h"
#include "fee/FeeCalculation.h"
#include "fee/FeeLists.h"
#include "ui/ReportList.h"

#include <benchmark/benchmark.h>

// A keystroke in 目的地 followed by pricing the matches, as the fee page does, with
// the templates' rows kept between keystrokes while the database is unchanged. 南
// names no place and matches many rows; a destination that no row names, such as
// 苏州市, finds each template's row for its province instead.
inline void measureKeystrokes(benchmark::State& state, const CourierDatabase& database,
                              const QString& destination = QStringLiteral("南")) {
    TemplateRowCache templateRows(database.path);
    ReportList matchList;
    fee::setUpMatchList(matchList);
    ReportList results;
    fee::setUpResultList(results);
    for (auto _ : state) {
        const QList<fee::RowTiers> tiers =
            fee::lookupDestination(templateRows, database.names, destination, matchList);
        fee::calculateFees(matchList, QStringLiteral("5"), 1, results, {}, {}, tiers);
        benchmark::DoNotOptimize(results.rowCount());
    }
    state.counters["matches"] = matchList.rowCount();
}
