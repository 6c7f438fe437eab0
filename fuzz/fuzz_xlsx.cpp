/*
 * Packs the fuzz input into an .xlsx package of up to seven parts: content types, workbook, its
 * relationships, shared strings, styles and two worksheets. The reader then reads every sheet of
 * that package.
 */
#include "FuzzPackage.h"

// The parts of a package as spreadsheet programs name them; make-seeds.py writes
// the fixtures' parts in this order.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QStringList parts{QStringLiteral("[Content_Types].xml"),
                                   QStringLiteral("xl/workbook.xml"),
                                   QStringLiteral("xl/_rels/workbook.xml.rels"),
                                   QStringLiteral("xl/sharedStrings.xml"),
                                   QStringLiteral("xl/styles.xml"),
                                   QStringLiteral("xl/worksheets/sheet1.xml"),
                                   QStringLiteral("xl/worksheets/sheet2.xml")};
    return fuzzing::readPackageOnce(
        data, size, parts, [](const workbook::ZipPackage& zip, workbook::MemoryBudget& budget) {
            // A package in which xlsxWorkbookPart finds no workbook part is passed over unread.
            if (const std::optional<QString> book = workbook::xlsxWorkbookPart(zip))
                workbook::readXlsx(zip, *book, fuzzing::everySheet, budget);
        });
}
