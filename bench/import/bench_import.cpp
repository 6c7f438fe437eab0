// Courier price lists read and saved as new templates with the steps of the
// new-template page: 5,000 rows of an .xls, whose median must stay under 1 s;
// 50,000 rows of each format, each under 2 s; and a sheet of 10,000 rows whose
// 地区 cells hold 1,000 to 10,000 characters, under 3 s.

#include "BenchWorkbooks.h"
#include "import/PreviewColumns.h"
#include "import/TemplateSaving.h"
#include "import/WorkbookReader.h"
#include "ui/ReportList.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QStringList kFormats{QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("ods")};

// Imports the workbook as a new template into a database made anew each time.
void importWorkbook(benchmark::State& state, const QString& workbook) {
    if (workbook.isEmpty()) {
        state.SkipWithError("the workbook could not be written");
        return;
    }
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("kuaidishuju.mdb"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(database);
        state.ResumeTiming();

        ReportList preview;
        showSheet(preview, readWorkbook(workbook).first(), 50);
        matchRegions(preview);
        addPreviewColumns(
            preview, {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QString()});
        if (!saveTemplate(database, QStringLiteral("汇通快递"), preview).saved)
            state.SkipWithError("the template was not saved");
    }
}

void importPriceList(benchmark::State& state) {
    importWorkbook(state, benchworkbooks::priceList(QStringLiteral("xls"), 5000));
}

void importEveryFormat(benchmark::State& state) {
    const QString format = kFormats[state.range(0)];
    state.SetLabel(format.toStdString());
    importWorkbook(state, benchworkbooks::priceList(format, int(state.range(1))));
}

void importLongTexts(benchmark::State& state) {
    importWorkbook(state, benchworkbooks::longTextSheet());
}

} // namespace

BENCHMARK(importPriceList)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->DisplayAggregatesOnly(true);
BENCHMARK(importEveryFormat)
    ->ArgsProduct({{0, 1, 2}, {50000}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->DisplayAggregatesOnly(true);
BENCHMARK(importLongTexts)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->DisplayAggregatesOnly(true);
