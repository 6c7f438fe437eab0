// Measures how long the main window takes to appear: from the start of the process
// (as the kernel recorded it) until the window is exposed, over several fresh
// processes, and prints the median, with the resident memory (VmRSS) of the
// process at that moment, on an empty database. Also checks that the browser
// engine and the OpenGL driver stayed out.
#include "app/MainWindow.h"
#include "app/PasswordKeeper.h"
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

// The resident memory of this process in kB, from /proc/self/status.
long residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The main window set up as main.cpp sets it up. Prints the seconds since the
// process started, the resident kB, and 1 or 0 for the browser engine and the
// OpenGL driver being loaded.
int child(int argc, char* argv[], const QString& databasePath) {
    QApplication app(argc, argv);
    DialogPrompts prompts;
    const std::unique_ptr<PasswordKeeper> keyring = systemKeyring();
    MainWindow window(databasePath, prompts, *keyring);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    const double seconds = secondsSinceProcessStart();
    const long resident = residentKilobytes();
    QFile maps(QStringLiteral("/proc/self/maps"));
    maps.open(QIODevice::ReadOnly);
    const QByteArray mapped = maps.readAll();
    // Mesa's drivers and the LLVM they compile shaders with.
    const bool openGlLoaded =
        mapped.contains("_dri.so") || mapped.contains("libLLVM") || mapped.contains("libGLX_mesa");
    std::printf("%.3f %ld %d %d\n", seconds, resident, mapped.contains("WebEngine") ? 1 : 0,
                openGlLoaded ? 1 : 0);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && QByteArray(argv[1]) == "--child")
        return child(1, argv, QString::fromLocal8Bit(argv[2]));

    QTemporaryDir dir;
    const QString databasePath = dir.filePath(TemplateStore::kDefaultFileName);
    QList<double> times;
    QList<long> residents;
    bool engineLoaded = false;
    bool openGlLoaded = false;
    for (int run = 0; run < kRuns; ++run) {
        QProcess process;
        process.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--child"), databasePath});
        process.waitForFinished(30000);
        const QList<QByteArray> parts = process.readAllStandardOutput().trimmed().split(' ');
        if (process.exitCode() != 0 || parts.size() != 4) {
            std::fprintf(stderr, "run %d failed\n", run);
            return 1;
        }
        times << parts[0].toDouble();
        residents << parts[1].toLong();
        engineLoaded = engineLoaded || parts[2] == "1";
        openGlLoaded = openGlLoaded || parts[3] == "1";
    }
    std::sort(times.begin(), times.end());
    std::sort(residents.begin(), residents.end());
    std::printf("main window exposed after process start: median %.0f ms, min %.0f ms, max %.0f ms "
                "(%d runs); browser engine loaded at start: %s\n",
                times[kRuns / 2] * 1000, times.first() * 1000, times.last() * 1000, kRuns,
                engineLoaded ? "yes" : "no");
    std::printf("resident memory (VmRSS) with the window shown, empty database: median %.1f MB, "
                "max %.1f MB; OpenGL driver loaded at start: %s\n",
                double(residents[kRuns / 2]) / 1024, double(residents.last()) / 1024,
                openGlLoaded ? "yes" : "no");
    return 0;
}
