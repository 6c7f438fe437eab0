#pragma once

#include <QString>

namespace batch {

struct BatchTable;

// Writes the table and, after an empty row, its summary lines, to a file chosen by
// its ending:
// - .xlsx: one sheet of that name; the titles in bold, weights, amounts and the
//   summary's figures as numbers, flagged rows filled in colour;
// - .csv: UTF-8 with a byte order mark, so that spreadsheet programs on Chinese
//   systems read it as such; fields quoted where they hold a comma, quote or line end.
// The file is written whole under another name, then put in place. Throws
// StorageError ("无法导出到“FILE”", reason); a file of another ending is refused.
void exportTable(const BatchTable& table, const QString& sheetName, const QString& path);

} // namespace batch
