// The maintenance page on a large template: choosing it, sorting by a header click,
// adding, modifying and deleting a row and changing a level for every row must each
// stay under 100 ms for 5,000 rows, message boxes aside. Run at 1,000, 5,000 and
// 10,000 rows so that the growth shows. Under the offscreen platform the page is
// shown as on a screen.

#include "SilentPrompts.h"

#include "core/RegionTable.h"
#include "core/StorageError.h"
#include "core/TemplateLayout.h"
#include "core/TemplateStore.h"
#include "maintain/MaintenancePage.h"
#include "ui/ReportView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

const QString kTemplate = QStringLiteral("汇通快递");

// A database holding one template of `rows` rows, one per region in turn.
class LargeTemplate {
public:
    explicit LargeTemplate(int rows)
        : store(dir.filePath(TemplateStore::kDefaultFileName)) {
        QList<QStringList> cells;
        for (int row = 0; row < rows; ++row) {
            QStringList values{QString::number(row + 1), regionAt(row % regionCount()).region,
                               regionAt(row % regionCount()).province, QString()};
            for (int column = layout::kFirstWeight; column < layout::kColumnCount; ++column)
                values << QString::number((row + column) % 17);
            cells << values;
        }
        store.createTemplate(kTemplate, layout::columnNames(), cells);
    }

    QTemporaryDir dir;
    TemplateStore store;
};

// The page over a large template, shown, with the template chosen once.
class Page {
public:
    explicit Page(int rows)
        : data(rows)
        , page(data.store.path(), prompts) {
        page.setCatalogue(data.store.templateNames());
        page.resize(600, 620);
        page.show();
        choose();
    }
    void choose() {
        auto* picker = control<QComboBox>("组合框3");
        picker->setCurrentIndex(0);
        emit picker->activated(0);
    }
    void sort(int column) {
        emit control<ReportView>("超级列表框1_公司模板")->headerClicked(column);
    }
    void hold(int row) { emit control<ReportView>("超级列表框1_公司模板")->rowRightClicked(row); }
    void type(const char* box, const QString& text) { control<QLineEdit>(box)->setText(text); }
    void click(const char* button) { control<QPushButton>(button)->click(); }

private:
    template <typename T> T* control(const char* name) {
        return page.findChild<T*>(QString::fromUtf8(name));
    }

    LargeTemplate data;
    SilentPrompts prompts;
    MaintenancePage page;
};

// One page per size, kept across the benchmarks of that size. The pages live until
// the process ends: widgets must not outlive the application object's clean-up.
Page& pageOf(int rows) {
    static std::map<int, Page*> pages;
    Page*& page = pages[rows];
    if (!page)
        page = new Page(rows);
    return *page;
}

void chooseTemplate(benchmark::State& state) {
    Page& page = pageOf(int(state.range(0)));
    for (auto _ : state)
        page.choose();
}

void sortByRegion(benchmark::State& state) {
    Page& page = pageOf(int(state.range(0)));
    for (auto _ : state)
        page.sort(layout::kRegion);
}

void addRow(benchmark::State& state) {
    Page& page = pageOf(int(state.range(0)));
    for (auto _ : state) {
        page.type("编辑框_市区", QStringLiteral("苏州"));
        page.click("按钮6");
    }
}

void modifyRow(benchmark::State& state) {
    Page& page = pageOf(int(state.range(0)));
    page.hold(10);
    int price = 12;
    for (auto _ : state) {
        // A new value each time: SQLite writes nothing for a row that stays the same.
        page.type("编辑框_首重价格", QString::number(++price));
        page.click("按钮5");
    }
}

void deleteRow(benchmark::State& state) {
    Page& page = pageOf(int(state.range(0)));
    for (auto _ : state) {
        page.hold(0);
        page.click("按钮7");
    }
}

void changeLevelOfEveryRow(benchmark::State& state) {
    Page& page = pageOf(int(state.range(0)));
    for (auto _ : state)
        page.click("按钮10");
}

} // namespace

BENCHMARK(chooseTemplate)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(sortByRegion)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(addRow)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(modifyRow)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(deleteRow)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(changeLevelOfEveryRow)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
