/*
 * Feeds the raw fuzz bytes to the CSV reader under one memory budget.
 */
#include "FuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzing::readOnce([&](workbook::MemoryBudget& budget) {
        workbook::readCsv(fuzzing::bytesOf(data, size), QStringLiteral("csv"), budget);
    });
}
