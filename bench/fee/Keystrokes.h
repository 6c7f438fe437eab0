#pragma once

#include "CourierDatabase.h"

#include "core/Connection.h"
#include "core/TemplateRowCache.h"
#include "core/TemplateStatements.h"
#include "core/TemplateStore.h"
#include "fee/DestinationLookup.h"
#include "fee/FeeCalculation.h"
#include "fee/FeeLists.h"
#include "ui/ReportList.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

// The fee page's destination lookup as the benchmarks drive it, file or server:
// every use they make of lookupDestination and of TemplateRowCache is here.

// The rows cache of a database, kept for the whole program as the fee page keeps
// its cache for as long as it is open.
inline TemplateRowCache& keptRows(const CourierDatabase& database) {
    static std::map<const CourierDatabase*, std::unique_ptr<TemplateRowCache>> caches;
    std::unique_ptr<TemplateRowCache>& cache = caches[&database];
    if (!cache)
        cache = std::make_unique<TemplateRowCache>(database.path);
    return *cache;
}

// The rows of the result list a window shows at once, and more.
constexpr int kShownRows = 20;

// A keystroke in 目的地 followed by pricing the matches, as the fee page does, on
// rows already read: one untimed lookup first reads them when the cache has none
// or the database changed since. 南 names no place and matches many rows; a
// destination that no row names, such as 苏州市, finds each template's row for its
// province instead.
inline void measureKeystrokes(benchmark::State& state, const CourierDatabase& database,
                              const QString& destination = QStringLiteral("南")) {
    TemplateRowCache& templateRows = keptRows(database);
    ReportList matchList;
    fee::setUpMatchList(matchList);
    ReportList results;
    fee::setUpResultList(results);
    fee::lookupDestination(templateRows, database.names, destination, matchList);
    for (auto _ : state) {
        const std::shared_ptr<const fee::Matches> matches =
            fee::lookupDestination(templateRows, database.names, destination, matchList);
        fee::calculateFees(matches, matches->keys(), QStringLiteral("5"), 1, results);
        // The result list renders the rows it shows, as a view of it asks.
        for (int row = 0; row < std::min(kShownRows, results.rowCount()); ++row)
            benchmark::DoNotOptimize(results.rowCells(row));
    }
    state.counters["matches"] = matchList.rowCount();
}

// Whether a change comes with the store's notice (another seat's) or without
// (another program's).
enum class Announcement { Sent, None };

// The first keystroke after another program or seat changed a price: each run
// changes a price of one template untimed, and the page's cache then reads again
// what changed (every template of a file; on a server the one changed).
inline void measureLookupAfterChange(benchmark::State& state, const CourierDatabase& database,
                                     Announcement announcement = Announcement::Sent) {
    TemplateRowCache templateRows(database.path);
    const TemplateStore otherSeat(database.path);
    const Connection otherProgram(database.path);
    const QString changed = database.names.first();
    const QStringList firstWeight{layout::columnNames()[layout::kFirstWeight]};
    ReportList matchList;
    fee::setUpMatchList(matchList);
    int price = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString newPrice = QString::number(++price % 10);
        if (announcement == Announcement::Sent)
            otherSeat.updateEveryRow(changed, {layout::kFirstWeight}, {newPrice});
        else
            otherProgram.run(statements::updateAllRows(changed, firstWeight), {newPrice}, {});
        state.ResumeTiming();
        fee::lookupDestination(templateRows, database.names, QStringLiteral("南"), matchList);
    }
}

// The lookup of 南 reading the templates afresh, as a seat's first lookup does,
// into a match list set up by fee::setUpMatchList.
inline void lookupAfresh(const QString& databasePath, const QStringList& templateNames,
                         ReportList& matchList) {
    fee::lookupDestination(databasePath, templateNames, QStringLiteral("南"), matchList);
}
