// Courier price lists read and saved as new templates with the steps of the
// new-template page: 5,000 rows of an .xls, whose median must stay under 1 s;
// 50,000 rows of each format, each under 2 s; and a sheet of 10,000 rows whose
// 地区 cells hold 1,000 to 10,000 characters, under 3 s. And the largest .csv price
// list that `kuaidi import` takes: a list of a million rows is refused naming the
// most rows it may have, and a list of that many rows is imported, its time and
// the process's peak memory reported.

#include "BenchWorkbooks.h"
#include "import/PreviewColumns.h"
#include "import/TemplateSaving.h"
#include "import/WorkbookReader.h"
#include "ui/ReportList.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// The arguments of kuaidi import of a workbook into a new database in `dir`.
QStringList importArguments(const QTemporaryDir& dir, const QString& workbook) {
    return {QStringLiteral("--db"),   dir.filePath(QStringLiteral("kuaidishuju.mdb")),
            QStringLiteral("import"), workbook,
            QStringLiteral("--name"), QStringLiteral("汇通快递")};
}

// What kuaidi import printed on stderr.
QString importError(const QString& workbook) {
    QTemporaryDir dir;
    QProcess process;
    process.start(QStringLiteral(KUAIDI_BINARY), importArguments(dir, workbook));
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardError());
}

// An import in a child process of its own: whether it saved, and the child's peak
// resident memory in kB, which wait4 gives for that child alone.
std::pair<bool, long> importedWithPeak(const QString& workbook) {
    QTemporaryDir dir;
    QList<QByteArray> arguments{QByteArray(KUAIDI_BINARY)};
    for (const QString& argument : importArguments(dir, workbook))
        arguments << argument.toLocal8Bit();
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return {false, 0};
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, usage.ru_maxrss};
}

void importLargestPriceList(benchmark::State& state) {
    static const QRegularExpression most(QStringLiteral("超过了 (\\d+) 行"));
    const QRegularExpressionMatch refusal =
        most.match(importError(benchworkbooks::csvPriceList(1'000'000)));
    if (!refusal.hasMatch()) {
        state.SkipWithError("a million rows were not refused by their number");
        return;
    }
    const int rows = refusal.captured(1).toInt();
    const QString workbook = benchworkbooks::csvPriceList(rows);
    long peak = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto [saved, kilobytes] = importedWithPeak(workbook);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        peak = std::max(peak, kilobytes);
        if (!saved)
            state.SkipWithError("the largest price list was not imported");
    }
    state.counters["rows"] = rows;
    state.counters["peak_MB"] = double(peak) / 1024;
}

} // namespace

BENCHMARK(importLargestPriceList)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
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
