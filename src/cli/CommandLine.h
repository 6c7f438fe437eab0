#pragma once

#include <QString>
#include <QStringList>

// What the process was asked to do.
struct Invocation {
    QString databasePath; // empty: the file beside the executable
    QString command;      // empty: open the main window
    QStringList arguments;
    bool help = false;
    bool version = false;
    QString error; // a malformed command line
};

Invocation parseInvocation(const QStringList& arguments);
// Runs a command of the command line and gives the exit code.
int runCommand(const Invocation& invocation, const QString& databasePath);
QString usageText();
