// Measures how long the main window takes to appear: from the start of the process
// (as the kernel recorded it) until the window is exposed, over several fresh
// processes, and prints the median. Also checks that the browser engine stayed out.
#include "app/MainWindow.h"
#include "core/TemplateStore.h"
#include "ui/DialogPrompts.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

constexpr int kRuns = 15;

// Seconds since this process started, from /proc/self/stat (start time in clock ticks).
double secondsSinceProcessStart() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble(); // field 22 of the whole line
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9 -
           startTicks / double(sysconf(_SC_CLK_TCK));
}

int child(int argc, char* argv[], const QString& databasePath) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    DialogPrompts prompts;
    MainWindow window(databasePath, prompts);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    const double seconds = secondsSinceProcessStart();
    QFile maps(QStringLiteral("/proc/self/maps"));
    maps.open(QIODevice::ReadOnly);
    const bool engineLoaded = maps.readAll().contains("WebEngine");
    std::printf("%.3f %d\n", seconds, engineLoaded ? 1 : 0);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && QByteArray(argv[1]) == "--child")
        return child(1, argv, QString::fromLocal8Bit(argv[2]));

    QTemporaryDir dir;
    const QString databasePath = dir.filePath(TemplateStore::kDefaultFileName);
    QList<double> times;
    bool engineLoaded = false;
    for (int run = 0; run < kRuns; ++run) {
        QProcess process;
        process.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--child"), databasePath});
        process.waitForFinished(30000);
        const QList<QByteArray> parts = process.readAllStandardOutput().trimmed().split(' ');
        if (process.exitCode() != 0 || parts.size() != 2) {
            std::fprintf(stderr, "run %d failed\n", run);
            return 1;
        }
        times << parts[0].toDouble();
        engineLoaded = engineLoaded || parts[1] == "1";
    }
    std::sort(times.begin(), times.end());
    std::printf("main window exposed after process start: median %.0f ms, min %.0f ms, max %.0f ms "
                "(%d runs); browser engine loaded at start: %s\n",
                times[kRuns / 2] * 1000, times.first() * 1000, times.last() * 1000, kRuns,
                engineLoaded ? "yes" : "no");
    return 0;
}
