// The fee page on a shop's PostgreSQL server: typing a destination reruns the
// lookup at every keystroke, which with the calculation must fit in one frame
// (16 ms) for 100 couriers of 424 regions. After another seat changed one
// template the first lookup rereads that one alone, within 100 ms; a seat's first
// lookup reads every template, within 1 s and 1.5 times the same on a file; and a
// commit of another seat shows in the match list without a keystroke
// (commitToRefresh, at 10, 100 and 300 templates). The server is a throwaway
// cluster on a Unix socket, started for the run and removed after it.

#include "BenchMain.h"
#include "CourierDatabase.h"
#include "Keystrokes.h"

#include "core/Connection.h"
#include "core/StorageError.h"
#include "core/TemplateStore.h"
#include "fee/DestinationLookup.h"
#include "fee/FeeLists.h"
#include "fee/RowLoader.h"
#include "ui/ReportList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

constexpr int kTemplates = 100;

// The cluster of tests/server/test-cluster.sh, in a folder of this run's own.
class BenchServer {
public:
    BenchServer()
        : folder(QStringLiteral("/tmp/kuaidi-bench-cluster-%1")
                     .arg(QCoreApplication::applicationPid())) {
        cluster(QStringLiteral("start"));
    }
    ~BenchServer() { cluster(QStringLiteral("stop")); }

    // The address of a database of the cluster, made when `database` names one.
    QString address(const QString& database = QStringLiteral("postgres")) const {
        const QString postgres =
            QStringLiteral("postgresql://kuaidi@localhost/postgres?host=") + folder;
        if (database == QLatin1String("postgres"))
            return postgres;
        Connection(postgres).run(QStringLiteral("CREATE DATABASE ") + database, {}, {});
        return QStringLiteral("postgresql://kuaidi@localhost/%1?host=%2").arg(database, folder);
    }

private:
    void cluster(const QString& action) const {
        if (QProcess::execute(QStringLiteral("bash"),
                              {QStringLiteral(KUAIDI_CLUSTER_SCRIPT), action, folder}) != 0)
            qFatal("the benchmark's PostgreSQL cluster did not %s", qPrintable(action));
    }

    QString folder;
};

const BenchServer& benchServer() {
    static const BenchServer server;
    return server;
}

// A database of the server filled with that many templates, one per count.
const CourierDatabase& serverDatabase(int templates = kTemplates) {
    static std::map<int, std::unique_ptr<CourierDatabase>> databases;
    std::unique_ptr<CourierDatabase>& database = databases[templates];
    if (!database) {
        const QString address = benchServer().address(QStringLiteral("couriers%1").arg(templates));
        database = std::make_unique<CourierDatabase>(templates, address);
        // As the server's autovacuum would have long before a seat types; otherwise
        // it runs during the first measurements, on one of two cores.
        Connection(address).run(QStringLiteral("VACUUM ANALYZE"), {}, {});
    }
    return *database;
}

// A storage failure ends the benchmark with its reason rather than aborting the
// program, so that the cluster is still stopped and removed at exit.
template <typename Work> void reportingFailures(benchmark::State& state, Work work) {
    try {
        work();
    } catch (const StorageError& failure) {
        state.SkipWithError(qPrintable(failure.fullText()));
    }
}

void lookupAndCalculate(benchmark::State& state) {
    reportingFailures(state, [&] { measureKeystrokes(state, serverDatabase()); });
}

// The first keystroke after another seat changed a price of one template: the
// page's open connection sees a new snapshot, and the seat's notice names the
// template, which alone is read again.
void lookupAfterChange(benchmark::State& state) {
    reportingFailures(state, [&] { measureLookupAfterChange(state, serverDatabase()); });
}

// The same after another program changed the template, with no notice: the
// tables' fingerprints find the one changed.
void lookupAfterUnannouncedChange(benchmark::State& state) {
    reportingFailures(
        state, [&] { measureLookupAfterChange(state, serverDatabase(), Announcement::None); });
}

// The same on a file of the same templates, changed by another program.
void lookupAfterChangeInFile(benchmark::State& state) {
    static const CourierDatabase database(kTemplates);
    reportingFailures(state, [&] { measureLookupAfterChange(state, database); });
}

// The first lookup of a seat that has just started: it connects, then reads.
void lookupOnNewConnection(benchmark::State& state) {
    reportingFailures(state, [&] {
        const CourierDatabase& database = serverDatabase();
        ReportList matchList;
        fee::setUpMatchList(matchList);
        for (auto _ : state)
            lookupAfresh(database.path, database.names, matchList);
    });
}

// A seat that has just started on a file: it opens it, then reads every template.
void lookupOnNewFile(benchmark::State& state) {
    static const CourierDatabase database(kTemplates);
    ReportList matchList;
    fee::setUpMatchList(matchList);
    for (auto _ : state)
        lookupAfresh(database.path, database.names, matchList);
}

// From another seat's commit of a price of one template until the fee page's
// reading thread has read it and the match list shows it, at the number of
// templates of the argument: what a seller at the other seat waits for.
void commitToRefresh(benchmark::State& state) {
    reportingFailures(state, [&] {
        const CourierDatabase& database = serverDatabase(int(state.range(0)));
        RowLoader rows(database.path);
        TemplateBlocks blocks;
        QString failed;
        QEventLoop loop;
        QObject::connect(&rows, &RowLoader::read, &loop,
                         [&](const TemplateBlocks& read, const QString& failure) {
                             failed = failure;
                             if (!failure.isEmpty() || read != blocks)
                                 loop.quit();
                             blocks = read;
                         });
        // Runs the event loop until the reading thread gives changed rows.
        const auto waitForRows = [&] {
            loop.exec();
            if (!failed.isEmpty())
                throw StorageError(failed);
        };
        rows.request(database.names);
        waitForRows();
        const TemplateStore otherSeat(database.path);
        ReportList matchList;
        fee::setUpMatchList(matchList);
        int price = 0;
        for (auto _ : state) {
            otherSeat.updateEveryRow(database.names.first(), {layout::kFirstWeight},
                                     {QString::number(++price % 10)});
            QElapsedTimer committed;
            committed.start();
            waitForRows();
            fee::lookupDestination(blocks, QStringLiteral("南"), matchList);
            state.SetIterationTime(double(committed.nsecsElapsed()) / 1e9);
        }
    });
}

const MedianRatio serverToFile("lookupAfterChange", "lookupAfterChangeInFile", 1.5);
const MedianRatio newSeatServerToFile("lookupOnNewConnection", "lookupOnNewFile", 1.5);

} // namespace

BENCHMARK(lookupAfterChange)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(lookupAfterUnannouncedChange)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(lookupAfterChangeInFile)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(lookupOnNewConnection)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(lookupOnNewFile)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(commitToRefresh)
    ->Arg(10)
    ->Arg(100)
    ->Arg(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(lookupAndCalculate)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
