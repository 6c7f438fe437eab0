// The fee page on a shop's PostgreSQL server: typing a destination reruns the
// lookup at every keystroke, which with the calculation must fit in one frame
// (16 ms) for 100 couriers of 424 regions; the first lookup after another seat's
// change reads every template again and must stay under 0.5 s and within 1.5 times
// the same lookup on a file (lookupAfterChangeInFile). The server is a throwaway
// cluster on a Unix socket, started for the run and removed after it.

#include "BenchMain.h"
#include "CourierDatabase.h"
#include "Keystrokes.h"

#include "core/Connection.h"
#include "core/StorageError.h"
#include "fee/FeeLists.h"
#include "ui/ReportList.h"

#include <QCoreApplication>
#include <QProcess>
#include <benchmark/benchmark.h>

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

    QString address() const {
        return QStringLiteral("postgresql://kuaidi@localhost/postgres?host=") + folder;
    }

private:
    void cluster(const QString& action) const {
        if (QProcess::execute(QStringLiteral("bash"),
                              {QStringLiteral(KUAIDI_CLUSTER_SCRIPT), action, folder}) != 0)
            qFatal("the benchmark's PostgreSQL cluster did not %s", qPrintable(action));
    }

    QString folder;
};

// The server filled with the templates.
struct ServerCouriers {
    ServerCouriers()
        : database(kTemplates, server.address()) {
        // As the server's autovacuum would have long before a seat types; otherwise
        // it runs during the first measurements, on one of two cores.
        Connection(server.address()).run(QStringLiteral("VACUUM ANALYZE"), {}, {});
    }

    BenchServer server;
    CourierDatabase database;
};

const CourierDatabase& serverDatabase() {
    static const ServerCouriers couriers;
    return couriers.database;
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

// The first keystroke after another seat changed a price: the page's open
// connection sees a new snapshot and reads every template again.
void lookupAfterChange(benchmark::State& state) {
    reportingFailures(state, [&] { measureLookupAfterChange(state, serverDatabase()); });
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

const MedianRatio serverToFile("lookupAfterChange", "lookupAfterChangeInFile", 1.5);

} // namespace

BENCHMARK(lookupAfterChange)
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
BENCHMARK(lookupAndCalculate)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
