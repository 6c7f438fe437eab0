#pragma once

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

template <typename Read> int readOnce(Read read) {
    try {
        read();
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
