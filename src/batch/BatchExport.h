#pragma once

#include "batch/BatchPricing.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace batch {

// What a table was priced with, stated above it: the member level and the billing
// weight; for a bill, the template it was checked against and the bill's file.
struct PricingConditions {
    PricingOptions options;
    QString billTemplate = {};
    QString billFile = {};
};

// Writes a result table row by row to a file chosen by its ending, stating first
// what it was priced with, and after the rows and an empty row its summary lines:
// - .xlsx: the conditions on a first sheet 计价条件, then the table on a sheet of
//   the given name, which the workbook opens on; the titles in bold, weights,
//   amounts and the summary's figures as numbers, flagged rows filled in colour;
// - .csv: the conditions and an empty line above the table; UTF-8 with a byte
//   order mark, so that spreadsheet programs on Chinese systems read it as such;
//   fields quoted where they hold a comma, quote or line end.
// The rows go to the file as they come, none is kept. The file is written under no
// name, then linked into place by finish(), with the permissions a new file gets; a
// writer destroyed before leaves nothing. Throws StorageError ("无法导出到“FILE”",
// reason); a file of another ending is refused.
class TableWriter {
public:
    TableWriter(const QString& path, const QString& sheetName, const PricingConditions& conditions,
                const QStringList& titles, const QList<int>& numberColumns);
    ~TableWriter();
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    void write(const TableRow& row);
    void finish(const QList<QStringList>& summary);

    class Format;

private:
    std::unique_ptr<Format> format;
};

} // namespace batch
