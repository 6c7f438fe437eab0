#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// What a program run to its end took: the seconds from start to exit and its peak
// resident memory.
struct ChildFigures {
    double seconds = 0;
    double peakMiB = 0;
};

// The peak resident kB of a running process (VmHWM), or -1 once it is gone.
inline long peakKilobytes(pid_t process) {
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Runs a program with its output thrown away and gives its figures; nothing when it
// could not run or failed. The kernel's own count of a child's peak (ru_maxrss)
// includes the memory of this process, whose pages the child shares until it runs
// the program, so the peak is read from the child's status while it runs, every
// millisecond: a high-water mark, it holds the peak once the child is past it.
inline std::optional<ChildFigures> runMeasured(const QString& program,
                                               const QStringList& arguments) {
    QList<QByteArray> texts{program.toLocal8Bit()};
    for (const QString& argument : arguments)
        texts << argument.toLocal8Bit();
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return std::nullopt;
    int status = 0;
    long peak = 0;
    pid_t ended = 0;
    while ((ended = waitpid(child, &status, WNOHANG)) == 0) {
        peak = std::max(peak, peakKilobytes(child));
        usleep(1000);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (ended != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return ChildFigures{elapsed.count(), double(peak) / 1024};
}
