#pragma once

#include "core/StorageError.h"
#include "ui/Prompts.h"

#include <QString>

// Answers every message at once, as a seller clicking OK would. A failure would
// time nothing worth knowing, so it stops the benchmark.
class SilentPrompts : public Prompts {
public:
    void information(const QString&, const QString&) override {}
    void error(const QString& text, const QString&) override { qFatal("%s", qPrintable(text)); }
    void failure(const StorageError& failure, const QString&) override {
        qFatal("%s", failure.what());
    }
    bool confirm(const QString&, const QString&) override { return true; }
    QString chooseFile(const QString&) override { return {}; }
    QString chooseSaveFile(const QString&) override { return {}; }
};
