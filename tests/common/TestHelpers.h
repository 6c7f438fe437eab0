#pragma once

#include <functional>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

// A control of a window, found by its objectName; the test stops when it is missing.
template <typename T = QWidget> T* control(const QWidget& window, const QString& name) {
    T* widget = window.findChild<T*>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

template <typename T = QWidget> T* control(const QWidget& window, const char* name) {
    return control<T>(window, QString::fromUtf8(name));
}

// Hands a fee page its catalogue and waits until the page has read the rows,
// which it does on a thread of its own; false when it never has.
template <typename FeePage>
[[nodiscard]] bool catalogueRead(FeePage& page, const QStringList& templateNames) {
    page.setCatalogue(templateNames);
    return QTest::qWaitFor([&page] { return !page.waitingForRows(); });
}

// A file of tests/fixtures.
inline QString fixture(const QString& name) {
    return QStringLiteral(FIXTURES_DIR "/") + name;
}

// What the program printed and returned for a command line; a crash or a hang is
// no normal exit, whatever it printed.
struct CommandResult {
    int exitCode;
    QString out;
    QString err;
    bool exitedNormally = true;
};

// Runs the program; one that has not ended after a minute counts as hung, and is
// killed, never as a normal exit.
// childSetup runs in the child before the program starts (a resource limit, say).
inline CommandResult runKuaidi(const QStringList& arguments,
                               const std::function<void()>& childSetup = {}) {
    constexpr int kTimeoutMs = 60000;
    QProcess process;
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(QStringLiteral(KUAIDI_BINARY), arguments);
    const bool finished = process.waitForFinished(kTimeoutMs);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError()),
            finished && process.exitStatus() == QProcess::NormalExit};
}
