#include "FuzzPackage.h"
#include "FuzzReader.h"
#include "import/ZipPackage.h"

// The parts of a spreadsheet package; make-seeds.py writes the fixtures' parts in
// this order.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QStringList parts{QStringLiteral("mimetype"),
                                   QStringLiteral("META-INF/manifest.xml"),
                                   QStringLiteral("content.xml")};
    const QByteArray package = fuzzing::packageOf(data, size, parts);
    return fuzzing::readOnce([&] {
        const workbook::ZipPackage zip(package);
        if (workbook::isOds(zip))
            workbook::readOds(zip, fuzzing::everySheet);
    });
}
