#include "FuzzPackage.h"

// The parts of a spreadsheet package; make-seeds.py writes the fixtures' parts in
// this order.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QStringList parts{QStringLiteral("mimetype"),
                                   QStringLiteral("META-INF/manifest.xml"),
                                   QStringLiteral("content.xml")};
    return fuzzing::readPackageOnce(
        data, size, parts, [](const workbook::ZipPackage& zip, workbook::MemoryBudget& budget) {
            if (!workbook::isOds(zip))
                return;
            // The sheet list alone passes over the tables by their bytes.
            try {
                workbook::odsSheetNames(zip, budget);
            } catch (const workbook::ReadFailure&) {
            }
            workbook::readOds(zip, fuzzing::everySheet, budget);
        });
}
