// A courier's price list of 5,000 rows in an .xls workbook, read and saved as a
// new template with the steps of the new-template page; the median must stay
// under 1 s.

#include "import/PreviewColumns.h"
#include "import/TemplateSaving.h"
#include "import/WorkbookReader.h"
#include "ui/ReportList.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kRows = 5000;

void importPriceList(benchmark::State& state) {
    QTemporaryDir dir;
    const QString workbook = dir.filePath(QStringLiteral("prices.xls"));
    if (QProcess::execute(QStringLiteral(PRICE_LIST_SCRIPT),
                          {QStringLiteral("--rows"), QString::number(kRows), workbook}) != 0) {
        state.SkipWithError("the price list could not be written");
        return;
    }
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

} // namespace

BENCHMARK(importPriceList)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->DisplayAggregatesOnly(true);
