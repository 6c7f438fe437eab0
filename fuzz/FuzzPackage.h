#pragma once

#include "FuzzReader.h"
#include "Packages.h"
#include "workbook/ZipPackage.h"

#include <QStringList>
#include <cstdint>

// Builds a zip package in memory from a fuzz input, so that the fuzzer mutates the
// XML of the parts instead of compressed bytes that no longer match their checksums.
// The input holds the parts' contents separated by kPartSeparator, in the order of
// the part names given; parts beyond the input are left out of the package.
namespace fuzzing {

inline const QByteArray kPartSeparator("\n=====\n");

inline QByteArray packageOf(const uint8_t* data, size_t size, const QStringList& partNames) {
    const QByteArray input =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<PackagePart> parts;
    qsizetype start = 0;
    for (const QString& name : partNames) {
        if (start > input.size())
            break;
        qsizetype end = input.indexOf(kPartSeparator, start);
        if (end < 0)
            end = input.size();
        parts.append({name, input.mid(start, end - start)});
        start = end + kPartSeparator.size();
    }
    return zipPackage(parts);
}

// Packs the input's parts under these names and runs one reader on the package.
template <typename Read>
int readPackageOnce(const uint8_t* data, size_t size, const QStringList& partNames, Read read) {
    const QByteArray package = packageOf(data, size, partNames);
    return readOnce(
        [&](workbook::MemoryBudget& budget) { read(workbook::ZipPackage(package), budget); });
}

} // namespace fuzzing
