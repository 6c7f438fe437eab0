// A header click sorts the template list in place; for a list of 10,000 rows of
// 41 columns, sorted by a text column, the median must stay under 100 ms.

#include "core/RegionTable.h"
#include "core/TemplateLayout.h"
#include "ui/ListSort.h"
#include "ui/ReportList.h"

#include <QList>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <numeric>
#include <random>

namespace {

constexpr int kRows = 10000;

// A template list of kRows rows: region names of the region table, some with a
// Latin suffix in either case so that case folding matters, and numbers elsewhere.
void fillTemplateList(ReportList& list) {
    for (const QString& title : layout::columnNames())
        list.appendColumn(title, 50);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> region(0, regionCount() - 1);
    std::uniform_int_distribution<int> suffix(0, 3);
    const QStringList suffixes{QString(), QStringLiteral("a区"), QStringLiteral("A区"),
                               QStringLiteral("市")};
    for (int row = 0; row < kRows; ++row) {
        QStringList cells;
        cells << QString::number(row + 1)
              << regionAt(region(random)).region + suffixes[suffix(random)];
        for (int column = layout::kProvince; column < layout::kColumnCount; ++column)
            cells << QString::number(column * 1.5);
        list.appendRow(cells, row + 1);
    }
}

void sortByRegion(benchmark::State& state) {
    ReportList list;
    fillTemplateList(list);
    QList<int> shuffle(kRows);
    std::iota(shuffle.begin(), shuffle.end(), 0);
    std::mt19937 random(5);
    for (auto _ : state) {
        state.PauseTiming();
        std::shuffle(shuffle.begin(), shuffle.end(), random);
        list.reorderRows(shuffle);
        state.ResumeTiming();
        sortOnHeaderClick(list, layout::kRegion);
    }
}

} // namespace

BENCHMARK(sortByRegion)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->DisplayAggregatesOnly(true);
