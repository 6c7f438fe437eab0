#pragma once

#include "workbook/MemoryBudget.h"
#include "workbook/WorkbookFormats.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// Runs one reader on a fuzz input: it must either give sheets or refuse the input
// with a reason; anything else (a crash, a sanitizer report, another exception)
// is a finding.
namespace fuzzing {

inline bool everySheet(const QString&) {
    return true;
}

// The reader is given the memory budget of one read.
template <typename Read> int readOnce(Read read) {
    workbook::MemoryBudget budget;
    try {
        read(budget);
    } catch (const workbook::ReadFailure& failure) {
        if (failure.reason.isEmpty())
            __builtin_trap();
    }
    return 0;
}

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace fuzzing
