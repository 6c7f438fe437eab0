// The main of every benchmark program: the database driver is a Qt plugin, found
// through the application object, so one exists while the benchmarks run; those
// that drive a page get a QApplication.
#include <benchmark/benchmark.h>
#ifdef KUAIDI_BENCH_WIDGETS
#include <QApplication>
using Application = QApplication;
#else
#include <QCoreApplication>
using Application = QCoreApplication;
#endif

int main(int argc, char** argv) {
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
