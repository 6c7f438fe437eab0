#pragma once

#include "TestDatabase.h"

#include <QApplication>
#include <QTest>
#include <list>

// Helpers of the tests that run the editor window and its browser engine.

// Runs a test object in a widget application set up as the program sets up its own.
template <typename TestObject> int runWebEngineTest(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}

// A new test database whose folder stays until the process ends. The editor's
// browser keeps its profile beside the database and goes on writing it in the
// background after a window has gone, until the application shuts the engine down.
inline TestDatabase& databaseKeptUntilExit() {
    static std::list<TestDatabase> databases;
    return databases.emplace_back();
}
