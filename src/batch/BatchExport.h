#pragma once

#include <QString>

namespace batch {

struct BatchTable;
struct PricingOptions;

// Writes the table and, after an empty row, its summary lines, to a file chosen by
// its ending, stating first the member level and the billing weight it was priced
// with:
// - .xlsx: those on a first sheet 计价条件, then the table on a sheet of that name,
//   which the workbook opens on; the titles in bold, weights, amounts and the
//   summary's figures as numbers, flagged rows filled in colour;
// - .csv: those lines and an empty line above the table; UTF-8 with a byte order
//   mark, so that spreadsheet programs on Chinese systems read it as such; fields
//   quoted where they hold a comma, quote or line end.
// The file is written whole under no name, then linked into place, with the
// permissions a new file gets. Throws StorageError ("无法导出到“FILE”", reason); a
// file of another ending is refused.
void exportTable(const BatchTable& table, const QString& sheetName, const PricingOptions& options,
                 const QString& path);

} // namespace batch
