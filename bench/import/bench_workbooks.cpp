// Reading courier price lists of 5,000 and 50,000 rows in each workbook format:
// 50,000 rows must read in under 1 s and take less than 12 times as long as
// 5,000 rows. Also `kuaidi sheets` on every test fixture, process start included,
// which must answer in under 100 ms.

#include "import/WorkbookReader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <benchmark/benchmark.h>

namespace {

const QStringList kFormats{QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("ods")};

// The price list of a format and size, written once into the build folder by the
// price-list script (LibreOffice for .xlsx and .ods) and kept for later runs.
QString priceList(const QString& format, int rows) {
    QDir().mkpath(QStringLiteral(BENCH_WORKBOOKS_DIR));
    const QString path =
        QStringLiteral(BENCH_WORKBOOKS_DIR "/prices-%1.%2").arg(rows).arg(format);
    if (!QFile::exists(path) &&
        QProcess::execute(QStringLiteral(PRICE_LIST_SCRIPT),
                          {QStringLiteral("--rows"), QString::number(rows), path}) != 0)
        return {};
    return path;
}

void readPriceList(benchmark::State& state) {
    const QString format = kFormats[state.range(0)];
    const int rows = int(state.range(1));
    state.SetLabel(format.toStdString());
    const QString path = priceList(format, rows);
    if (path.isEmpty()) {
        state.SkipWithError("the price list could not be written");
        return;
    }
    for (auto _ : state) {
        const QList<SheetData> sheets = readWorkbook(path);
        if (sheets.isEmpty() || sheets.first().rows.size() != rows)
            state.SkipWithError("the price list was not read whole");
        benchmark::DoNotOptimize(sheets);
    }
}

void listSheets(benchmark::State& state) {
    const QStringList fixtures =
        QDir(QStringLiteral(FIXTURES_DIR))
            .entryList({QStringLiteral("*.xls"), QStringLiteral("*.xlsx"), QStringLiteral("*.ods"),
                        QStringLiteral("*.csv")},
                       QDir::Files, QDir::Name);
    const QString file = fixtures.value(int(state.range(0)));
    state.SetLabel(file.toStdString());
    for (auto _ : state) {
        QProcess kuaidi;
        kuaidi.start(QStringLiteral(KUAIDI_BINARY),
                     {QStringLiteral("sheets"), QStringLiteral(FIXTURES_DIR "/") + file});
        kuaidi.waitForFinished();
    }
}

void everyFixture(benchmark::internal::Benchmark* bench) {
    const qsizetype count =
        QDir(QStringLiteral(FIXTURES_DIR))
            .entryList({QStringLiteral("*.xls"), QStringLiteral("*.xlsx"), QStringLiteral("*.ods"),
                        QStringLiteral("*.csv")},
                       QDir::Files)
            .size();
    for (qsizetype i = 0; i < count; ++i)
        bench->Arg(i);
}

} // namespace

BENCHMARK(readPriceList)
    ->ArgsProduct({{0, 1, 2}, {5000, 50000}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->DisplayAggregatesOnly(true);
BENCHMARK(listSheets)->Apply(everyFixture)->Unit(benchmark::kMillisecond)->Iterations(5);
