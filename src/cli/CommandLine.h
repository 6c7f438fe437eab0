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

// The process's arguments after the program's name, each decoded as given: a
// leading U+FEFF is part of the text, not a byte-order mark to drop, so that a name
// that only looks like another never stands for it.
QStringList processArguments(int argc, const char* const* argv);
Invocation parseInvocation(const QStringList& arguments);
// Runs a command of the command line and gives the exit code.
int runCommand(const Invocation& invocation, const QString& databasePath);
QString usageText();
