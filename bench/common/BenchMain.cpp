// The main of every benchmark program: the database driver is a Qt plugin, found
// through the application object, so one exists while the benchmarks run; those
// that drive a page get a QApplication.
#include "BenchMain.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <vector>
#ifdef KUAIDI_BENCH_WIDGETS
#include <QApplication>
using Application = QApplication;
#else
#include <QCoreApplication>
using Application = QCoreApplication;
#endif

namespace {

struct Ratio {
    std::string numerator;
    std::string denominator;
    double target;
};

std::vector<Ratio>& ratios() {
    static std::vector<Ratio> registered;
    return registered;
}

std::map<std::string, std::function<int(int, char**)>>& modes() {
    static std::map<std::string, std::function<int(int, char**)>> registered;
    return registered;
}

// The console's report, keeping the median real time in seconds of each benchmark.
class MedianKeeper : public benchmark::ConsoleReporter {
public:
    MedianKeeper()
        : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name == "median" && !run.error_occurred)
                medians[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> medians;
};

} // namespace

MedianRatio::MedianRatio(std::string numerator, std::string denominator, double target) {
    ratios().push_back({std::move(numerator), std::move(denominator), target});
}

ProgramMode::ProgramMode(std::string flag, std::function<int(int, char**)> mode) {
    modes()[std::move(flag)] = std::move(mode);
}

int main(int argc, char** argv) {
    Application app(argc, argv);
    if (argc > 1)
        if (const auto mode = modes().find(argv[1]); mode != modes().end())
            return mode->second(argc, argv);
    benchmark::Initialize(&argc, argv);
    MedianKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Ratio& ratio : ratios()) {
        const auto numerator = reporter.medians.find(ratio.numerator);
        const auto denominator = reporter.medians.find(ratio.denominator);
        if (numerator != reporter.medians.end() && denominator != reporter.medians.end())
            std::printf("%s / %s (medians): %.2f (target ≤ %.1f)\n", ratio.numerator.c_str(),
                        ratio.denominator.c_str(), numerator->second / denominator->second,
                        ratio.target);
    }
    benchmark::Shutdown();
    return 0;
}
