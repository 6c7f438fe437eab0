#pragma once

#include "import/PreviewColumns.h"
#include "import/TierColumns.h"
#include "import/WorkbookReader.h"

#include <QList>
#include <QString>
#include <optional>

class ReportList;

// A workbook read to make a template of: the readers of WorkbookReader.h, with the
// refusal of a file that holds no price list: text under the name of a workbook
// kind (.xls, .xlsx, .ods) unless it is a CSV price list with the columns a
// template needs. A sheet's own "ID" column is kept under the title "原ID"
// (numbered when the sheet has that title too) after the sheet's other columns, as
// the template's ID column holds the program's running numbers. Every refusal
// throws StorageError naming the file and the reason.

// One sheet of the workbook, by name, for a window's sheet list: a refused sheet
// comes with its refusal (see readListedSheet).
SheetData readListedPriceSheet(const QString& path, const QString& sheetName);
// The named sheet, or the first one when none is named.
SheetData readPriceSheet(const QString& path, const std::optional<QString>& sheetName);

// Steps 1, 2 and 4 of the new-template page at once: the sheet shown in the
// preview, its regions matched, its tier columns arranged and the typed values
// added; the typed values are not added when the tiers cannot be ordered. The
// typed fees must be numbers or empty, as the maintenance page's boxes take them
// ("８元" is added as "8"): a fee that is none throws StorageError naming it,
// before the list changes.
TierArrangement showTemplatePreview(ReportList& preview, const SheetData& sheet,
                                    const PreviewValues& values);
// Step 4 on a preview list after step 2: its tier columns arranged and the typed
// values added, unless the tiers cannot be ordered; typed fees as above.
TierArrangement previewTemplate(ReportList& preview, const PreviewValues& values);
