#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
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

// A file of tests/fixtures.
inline QString fixture(const QString& name) {
    return QStringLiteral(FIXTURES_DIR "/") + name;
}

// What the program printed and returned for a command line; a crash is no
// normal exit, whatever it printed.
struct CommandResult {
    int exitCode;
    QString out;
    QString err;
    bool exitedNormally = true;
};

inline CommandResult runKuaidi(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(KUAIDI_BINARY), arguments);
    process.waitForFinished(180000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError()),
            process.exitStatus() == QProcess::NormalExit};
}
