// Reading courier price lists of 5,000 and 50,000 rows in each workbook format:
// 50,000 rows must read in under 1 s and take less than 12 times as long as
// 5,000 rows. A platform's order export of 300,000 rows of 30 columns must be
// read whole. Also `kuaidi sheets` on every test fixture, process start
// included, which must answer in under 100 ms.

#include "BenchWorkbooks.h"
#include "import/WorkbookReader.h"

#include <QDir>
#include <QProcess>
#include <benchmark/benchmark.h>

namespace {

// Indexed by the first benchmark argument, so the order here must match the {0, 1, 2} given to
// ArgsProduct below: 0 is xls, 1 xlsx, 2 ods.
const QStringList kFormats{QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("ods")};

// The workbook is written once by priceList and kept in the build folder, so its writing stays
// outside the timed loop; an empty path means it could not be written.
void readPriceList(benchmark::State& state) {
    const QString format = kFormats[state.range(0)];
    const int rows = int(state.range(1));
    state.SetLabel(format.toStdString());
    const QString path = benchworkbooks::priceList(format, rows);
    if (path.isEmpty()) {
        state.SkipWithError("the price list could not be written");
        return;
    }
    for (auto _ : state) {
        const QList<SheetData> sheets = readWorkbook(path);
        // A read counts only when the first sheet holds exactly the rows asked for; a read of
        // 50,000 rows giving 49,999 is reported as an error.
        if (sheets.isEmpty() || sheets.first().rows.size() != rows)
            state.SkipWithError("the price list was not read whole");
        // Keeps the sheets as a used result, so the read cannot be dropped as dead code.
        benchmark::DoNotOptimize(sheets);
    }
}

// The order export must come back whole: 300,000 rows and all 30 header columns.
void readOrderSheet(benchmark::State& state) {
    constexpr int kRows = 300000;
    const QString path = benchworkbooks::orderSheet(kRows, 30);
    if (path.isEmpty()) {
        state.SkipWithError("the order sheet could not be written");
        return;
    }
    for (auto _ : state) {
        const QList<SheetData> sheets = readWorkbook(path);
        if (sheets.first().rows.size() != kRows || sheets.first().headers.size() != 30)
            state.SkipWithError("the order sheet was not read whole");
        benchmark::DoNotOptimize(sheets);
    }
}

// Sorted by name, so the index that everyFixture registered names the same file on each run;
// value() gives an empty name for an index past the end.
void listSheets(benchmark::State& state) {
    const QStringList fixtures = QDir(QStringLiteral(FIXTURES_DIR))
                                     .entryList({QStringLiteral("*.xls"), QStringLiteral("*.xlsx"),
                                                 QStringLiteral("*.ods"), QStringLiteral("*.csv")},
                                                QDir::Files, QDir::Name);
    const QString file = fixtures.value(int(state.range(0)));
    state.SetLabel(file.toStdString());
    for (auto _ : state) {
        QProcess kuaidi;
        kuaidi.start(QStringLiteral(KUAIDI_BINARY),
                     {QStringLiteral("sheets"), QStringLiteral(FIXTURES_DIR "/") + file});
        // Timed with the process start included, as a user would see it.
        kuaidi.waitForFinished();
    }
}

// Counts the fixtures with the same four patterns as listSheets and registers one argument per
// fixture.
void everyFixture(benchmark::internal::Benchmark* bench) {
    const qsizetype count = QDir(QStringLiteral(FIXTURES_DIR))
                                .entryList({QStringLiteral("*.xls"), QStringLiteral("*.xlsx"),
                                            QStringLiteral("*.ods"), QStringLiteral("*.csv")},
                                           QDir::Files)
                                .size();
    for (qsizetype i = 0; i < count; ++i)
        bench->Arg(i);
}

} // namespace

// Six runs: three formats times 5,000 and 50,000 rows, each repeated five times and reported as
// aggregates only.
BENCHMARK(readPriceList)
    ->ArgsProduct({{0, 1, 2}, {5000, 50000}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->DisplayAggregatesOnly(true);
BENCHMARK(readOrderSheet)->Unit(benchmark::kMillisecond)->Iterations(3);
// One run per fixture, five iterations each.
BENCHMARK(listSheets)->Apply(everyFixture)->Unit(benchmark::kMillisecond)->Iterations(5);
