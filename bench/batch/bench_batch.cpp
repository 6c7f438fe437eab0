// A day's orders priced with every template, and a month's bill checked, must take
// under 0.2 s for 10,000 rows and under 2 s for 100,000 against 10 templates of 424
// rows. Each run reads the templates from the database and prices the rows one by
// one, keeping none, as the command line and the page do; the sheet is in memory,
// as the page holds it once read. Nearly every address is distinct (a street
// number each), so every one is resolved. The same holds for templates with 4
// weight tiers (quoteOrdersWithTiers).
//
// `bench_batch --against-join` runs `kuaidi batch` on 100,000 orders × 10 templates
// beside a plain C++ program doing the same join (batch_join), round by
// round, and prints the time and peak memory of both and of `kuaidi --version`:
// the run may take at most 1.5 times the join's time and 3 times its memory plus
// the program's empty start.
//
// `bench_batch --page-result` measures the heap the batch page holds for its result
// of 10,000 and of 100,000 orders: the larger may cost no more than the rows it
// shows beyond the smaller.

#include "BenchMain.h"
#include "ChildFigures.h"
#include "CourierDatabase.h"
#include "FreshProcess.h"

#include "batch/BatchPage.h"
#include "batch/BatchPricing.h"
#include "batch/SheetColumns.h"
#include "core/RegionTable.h"
#include "ui/DialogPrompts.h"

#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <random>

namespace {

constexpr int kTemplates = 10;
constexpr int kJoinOrders = 100'000;
constexpr int kRounds = 5;

// Orders with the columns 收货地址, 重量, 体积, 运费: addresses of every region of
// the table with a province in front of a city where it has one, some naming no
// region; weights up to 30 KG with one decimal.
const QStringList kOrderTitles{QStringLiteral("收货地址"), QStringLiteral("重量"),
                               QStringLiteral("体积"), QStringLiteral("运费")};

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

// The orders as a .csv file in the folder.
QString orderFile(const QTemporaryDir& dir, int count) {
    const QString path = dir.filePath(QStringLiteral("orders-%1.csv").arg(count));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(kOrderTitles.join(QLatin1Char(',')).toUtf8() + '\n');
    for (const QStringList& row : orderRows(count))
        file.write(row.join(QLatin1Char(',')).toUtf8() + '\n');
    return path;
}

const batch::SheetColumns& orderColumns() {
    static const batch::SheetColumns columns = batch::recogniseColumns(kOrderTitles);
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

// Every row priced, written nowhere.
void priceEveryRow(benchmark::State& state, batch::Mode mode, const CourierDatabase& couriers,
                   const QStringList& names, const batch::PricingOptions& options) {
    const QList<QStringList> rows = orderRows(int(state.range(0)));
    const TemplateStore store(couriers.path);
    for (auto _ : state) {
        batch::SheetPricer pricer(mode, orderColumns(), batch::readTemplates(store, names),
                                  options);
        for (qsizetype row = 0; row < rows.size(); ++row)
            benchmark::DoNotOptimize(pricer.add(rows[row], int(row) + 1).cells.size());
        benchmark::DoNotOptimize(pricer.summary().size());
    }
    state.counters["orders"] = double(rows.size());
}

void quoteOrders(benchmark::State& state) {
    priceEveryRow(state, batch::Mode::Quote, database(), database().names, {});
}

void quoteOrdersWithTiers(benchmark::State& state) {
    priceEveryRow(state, batch::Mode::Quote, tieredDatabase(), tieredDatabase().names, {});
}

// With rounding up to 0.5 KG and volumetric weight at 6000.
void quoteOrdersAtBillingWeight(benchmark::State& state) {
    priceEveryRow(state, batch::Mode::Quote, database(), database().names,
                  {0, fee::BillingWeight{0.5, 6000}});
}

void checkBill(benchmark::State& state) {
    priceEveryRow(state, batch::Mode::Check, database(), {database().names.first()}, {});
}

// `--against-join`: the command and the plain join on the same files, round by round.
int againstJoin(int, char**) {
    const CourierDatabase& couriers = database();
    QTemporaryDir dir;
    const QString orders = orderFile(dir, kJoinOrders);
    const QString kuaidi = QStringLiteral(KUAIDI_BINARY);
    struct Run {
        const char* name;
        QString program;
        QStringList arguments;
        QList<double> seconds, mebibytes;
    };
    std::vector<Run> runs{
        {"naive C++ join", QStringLiteral(JOIN_BINARY), {couriers.path, orders}, {}, {}},
        {"kuaidi batch",
         kuaidi,
         {QStringLiteral("--db"), couriers.path, QStringLiteral("batch"), orders},
         {},
         {}},
        {"kuaidi --version", kuaidi, {QStringLiteral("--version")}, {}, {}},
    };
    for (int round = 0; round < kRounds; ++round) {
        for (Run& run : runs) {
            const std::optional<ChildFigures> figures = runMeasured(run.program, run.arguments);
            if (!figures) {
                std::fprintf(stderr, "%s failed\n", run.name);
                return 1;
            }
            run.seconds << figures->seconds;
            run.mebibytes << figures->peakMiB;
        }
    }
    std::printf("%d orders x %d templates, %d rounds (median, least-greatest):\n", kJoinOrders,
                kTemplates, kRounds);
    for (const Run& run : runs) {
        const Spread time = spreadOf(run.seconds);
        const Spread memory = spreadOf(run.mebibytes);
        std::printf("  %-18s %6.3f s (%.3f-%.3f)  %7.1f MiB peak (%.1f-%.1f)\n", run.name,
                    time.median, time.least, time.greatest, memory.median, memory.least,
                    memory.greatest);
    }
    const double joinTime = spreadOf(runs[0].seconds).median;
    const double joinMemory = spreadOf(runs[0].mebibytes).median;
    const double batchTime = spreadOf(runs[1].seconds).median;
    const double batchMemory = spreadOf(runs[1].mebibytes).median;
    const double emptyMemory = spreadOf(runs[2].mebibytes).median;
    const double allowed = 3 * joinMemory + emptyMemory;
    std::printf("kuaidi batch / join, time: %.2f (target <= 1.5)\n", batchTime / joinTime);
    std::printf("kuaidi batch memory / (3 x join + empty start = %.1f MiB): %.2f (target <= "
                "1.0); memory above the empty start / join: %.2f\n",
                allowed, batchMemory / allowed, (batchMemory - emptyMemory) / joinMemory);
    return 0;
}

// `--page-child DATABASE ORDERS`: the batch page prices the orders; prints the heap
// bytes in use before the run and once its result is shown.
int pageChild(int, char** argv) {
    DialogPrompts prompts;
    BatchPage page(QString::fromLocal8Bit(argv[2]), prompts);
    page.setCatalogue(TemplateStore(QString::fromLocal8Bit(argv[2])).templateNames());
    QEventLoop loop;
    QObject::connect(&page, &BatchPage::sheetShown, &loop, &QEventLoop::quit);
    QObject::connect(&page, &BatchPage::workEnded, &loop, &QEventLoop::quit);
    page.openWorkbook(QString::fromLocal8Bit(argv[3]));
    loop.exec();
    malloc_trim(0);
    const std::size_t before = mallinfo2().uordblks;
    page.findChild<QPushButton*>(QStringLiteral("按钮_开始计算"))->click();
    loop.exec();
    malloc_trim(0);
    std::printf("%zu %zu\n", before, mallinfo2().uordblks);
    return 0;
}

// `--page-result`: the page's result of 10,000 and of 100,000 orders.
int pageResult(int, char**) {
    QTemporaryDir dir;
    std::vector<double> held;
    for (const int count : {10'000, 100'000}) {
        const std::optional<QList<double>> figures = freshProcessFigures(
            {QStringLiteral("--page-child"), database().path, orderFile(dir, count)}, 2);
        if (!figures)
            return 1;
        held.push_back(((*figures)[1] - (*figures)[0]) / (1024 * 1024));
        std::printf("page result of %6d orders: %.2f MiB of heap\n", count, held.back());
    }
    std::printf("100,000 orders - 10,000 orders: %.2f MiB for 90,000 more rows shown (%.0f bytes "
                "a row)\n",
                held[1] - held[0], (held[1] - held[0]) * 1024 * 1024 / 90'000);
    return 0;
}

const ProgramMode joinMode("--against-join", againstJoin);
const ProgramMode pageChildMode("--page-child", pageChild);
const ProgramMode pageResultMode("--page-result", pageResult);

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
