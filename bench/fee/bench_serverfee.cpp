// The fee page on a shop's PostgreSQL server: typing a destination reruns the
// lookup at every keystroke, which with the calculation must fit in one frame
// (16 ms) for 100 couriers of 424 regions. After another seat changed one
// template the first lookup rereads that one alone, within 100 ms; a seat's first
// lookup reads every template, within 1 s and 1.5 times the same on a file; and a
// commit of another seat shows in the match list without a keystroke
// (commitToRefresh, at 10, 100 and 300 templates); a storm of other seats' changes
// never keeps the window's thread busy for more than 50 ms, and the last price
// shows within 1 s of its commit (changeStorm). The server is a throwaway
// cluster on a Unix socket, started for the run and removed after it.

#include "BenchMain.h"
#include "CourierDatabase.h"
#include "Keystrokes.h"

#include "core/Connection.h"
#include "core/StorageError.h"
#include "core/TemplateStore.h"
#include "fee/DestinationLookup.h"
#include "fee/FeeLists.h"
#include "fee/FeeQueryPage.h"
#include "fee/RowLoader.h"
#include "ui/Prompts.h"
#include "ui/ReportList.h"
#include "ui/ReportView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>
#include <thread>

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
        QObject::connect(&rows, &RowLoader::read, &loop, [&](const RowsRead& read) {
            failed = read.failure;
            if (!read.failure.isEmpty() || read.blocks != blocks)
                loop.quit();
            blocks = read.blocks;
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

// Answers every message at once; a failure stops the benchmark.
class SilentPrompts : public Prompts {
public:
    void information(const QString&, const QString&) override {}
    void error(const QString& text, const QString&) override { qFatal("%s", qPrintable(text)); }
    void failure(const StorageError& failure, const QString&) override {
        qFatal("%s", failure.what());
    }
    bool confirm(const QString&, const QString&) override { return true; }
    QString chooseFile(const QString&) override { return {}; }
    QString chooseSaveFile(const QString&) override { return {}; }
};

constexpr int kStormChanges = 500;
constexpr auto kStormSpacing = std::chrono::milliseconds(20);
// How often the window's thread is asked to run a timer: a timer that runs late
// shows how long the thread was kept from it.
constexpr int kProbeMs = 2;

// The identity of each template's row for 南京, one per template.
QList<qint64> nanjingRows(const CourierDatabase& database) {
    const TemplateStore store(database.path);
    QList<qint64> rows;
    for (const QString& name : database.names)
        for (const StoredRow& row : store.readTable(name).rows)
            if (row.cells[layout::kRegion] == QStringLiteral("南京")) {
                rows << row.rowId;
                break;
            }
    return rows;
}

// A storm of changes from another seat: 500 single-row changes in 10 s across
// the 100 templates, while a fee page shows the prices of 南京 for 1 KG. Reports
// the longest time the window's thread was kept busy (busyMs, at most 50) and the
// time from the last commit until the page shows the price it set (lastCommitToPriceMs,
// at most 1000).
void changeStorm(benchmark::State& state) {
    reportingFailures(state, [&] {
        const CourierDatabase& database = serverDatabase();
        const QList<qint64> rows = nanjingRows(database);
        if (rows.size() != database.names.size())
            throw StorageError(QStringLiteral("a template without its row for 南京"));
        SilentPrompts prompts;
        FeeQueryPage page(database.path, prompts);
        page.setCatalogue(database.names);
        page.findChild<QLineEdit*>(QStringLiteral("编辑框_目的地"))
            ->setText(QStringLiteral("南京"));
        page.findChild<QLineEdit*>(QStringLiteral("编辑框_货物重量"))->setText(QStringLiteral("1"));
        page.findChild<QPushButton*>(QStringLiteral("按钮17"))->click();
        const QAbstractItemModel* results =
            page.findChild<ReportView*>(QStringLiteral("超级列表框6"))->model();
        const QString last = database.names[(kStormChanges - 1) % database.names.size()];
        // The last change sets a price far above the others.
        const auto finalPriceShown = [&] {
            for (int row = 0; row < results->rowCount(); ++row)
                if (results->index(row, 0).data().toString() == last &&
                    results->index(row, 2).data().toString().toDouble() >= 1000)
                    return true;
            return false;
        };
        for (auto _ : state) {
            while (page.waitingForRows() || results->rowCount() == 0)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            QElapsedTimer clock;
            clock.start();
            std::atomic<qint64> lastCommitNs{-1};
            std::thread otherSeat([&] {
                const TemplateStore store(database.path);
                const auto start = std::chrono::steady_clock::now();
                for (int change = 0; change < kStormChanges; ++change) {
                    std::this_thread::sleep_until(start + change * kStormSpacing);
                    const int t = change % int(database.names.size());
                    const bool isLast = change == kStormChanges - 1;
                    store.updateRow(database.names[t], rows[t], {layout::kFirstWeight},
                                    {QString::number(isLast ? 1000 : 50 + change % 10)});
                    if (isLast)
                        lastCommitNs = clock.nsecsElapsed();
                }
            });
            qint64 longestBusyNs = 0;
            qint64 shownNs = -1;
            qint64 lastTick = clock.nsecsElapsed();
            QEventLoop loop;
            QTimer probe;
            probe.setTimerType(Qt::PreciseTimer);
            QObject::connect(&probe, &QTimer::timeout, &loop, [&] {
                const qint64 now = clock.nsecsElapsed();
                longestBusyNs = std::max(longestBusyNs, now - lastTick - kProbeMs * 1000000LL);
                lastTick = now;
                if (lastCommitNs >= 0 && finalPriceShown()) {
                    shownNs = now;
                    loop.quit();
                }
            });
            probe.start(kProbeMs);
            QTimer::singleShot(30000, &loop, &QEventLoop::quit);
            loop.exec();
            otherSeat.join();
            if (shownNs < 0)
                throw StorageError(QStringLiteral("the last price never showed"));
            state.SetIterationTime(double(shownNs - lastCommitNs) / 1e9);
            state.counters["busyMs"] = double(longestBusyNs) / 1e6;
            state.counters["lastCommitToPriceMs"] = double(shownNs - lastCommitNs) / 1e6;
            // The storm's own length: each change connects anew, which may take longer
            // than the spacing on a busy machine.
            state.counters["stormS"] = double(lastCommitNs) / 1e9;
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
BENCHMARK(changeStorm)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(lookupAndCalculate)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
