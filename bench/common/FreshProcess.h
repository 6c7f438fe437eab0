#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <unistd.h>

// Figures of a process that has not warmed up: the benchmark program runs itself
// again as a child for each measurement, and the child prints what it measured.

// Seconds since this process started, from /proc/self/stat (start time in clock ticks).
inline double secondsSinceProcessStart() {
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
inline long residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Runs this program as a fresh process with `arguments` and gives the `count`
// numbers it printed; nothing, with the reason on stderr, when it failed or printed
// anything else.
inline std::optional<QList<double>> freshProcessFigures(const QStringList& arguments, int count) {
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), arguments);
    process.waitForFinished(60000);
    const QList<QByteArray> printed = process.readAllStandardOutput().simplified().split(' ');
    QList<double> figures;
    for (const QByteArray& text : printed)
        figures << text.toDouble();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
        figures.size() != count) {
        std::fprintf(stderr, "the child process %s failed: %s\n",
                     qPrintable(arguments.join(QLatin1Char(' '))),
                     process.readAllStandardError().constData());
        return std::nullopt;
    }
    return figures;
}

// The median, least and greatest of an odd number of figures.
struct Spread {
    double median;
    double least;
    double greatest;
};

inline Spread spreadOf(QList<double> figures) {
    std::sort(figures.begin(), figures.end());
    return {figures[figures.size() / 2], figures.first(), figures.last()};
}
