#pragma once

#include "core/StorageError.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class ReportList;

// One sheet of a workbook as texts: the header row gives the column titles, every
// further row that holds anything is a data row. Numbers are in their shortest
// decimal form (8.5, 10), formula cells give their computed value, dates are
// yyyy-MM-dd, and an empty header cell is titled "F" plus its 1-based column number.
// A sheet that cannot become a template (far too many columns or cells) has no
// headers and rows but the message of its refusal, naming the file and the reason.
struct SheetData {
    QString name;
    QStringList headers;
    QList<QStringList> rows;
    QString refusal;
};

// The workbooks read: .xls, .xlsx, .ods and .csv (UTF-8 or GBK), told apart by
// their first bytes, never by their names. Every reader below throws StorageError
// with a text naming the file and the reason when the file cannot be read
// (missing, damaged, no workbook, protected by a password); nothing of such a file
// is ever given.

// What the rows of a sheet are read for. A template's rows go on into the preview
// list and the save beside the sheet's own, so a sheet read for one is refused,
// naming its rows, when both would not fit in the read's memory budget.
enum class SheetUse { Rows, Template };

// The refusal of a workbook, worded as every reader words it: the file's name, then
// the reason.
StorageError readFailed(const QString& path, const QString& reason);

// The sheet names of a workbook, in workbook order; a workbook without any sheet is
// refused like a file that cannot be read.
QStringList readSheetNames(const QString& path);
// One sheet of a workbook, by name; a refused sheet throws its reason.
SheetData readSheet(const QString& path, const QString& sheetName, SheetUse use = SheetUse::Rows);
// The same for a window's sheet list: a refused sheet comes with its refusal.
SheetData readListedSheet(const QString& path, const QString& sheetName,
                          SheetUse use = SheetUse::Rows);
// Every sheet of a workbook, in workbook order.
QList<SheetData> readWorkbook(const QString& path, SheetUse use = SheetUse::Rows);
// The named sheet, or the first sheet of the workbook when none is named.
SheetData sheetToRead(const QString& path, const std::optional<QString>& sheetName,
                      SheetUse use = SheetUse::Rows);

// The filter of the open-file dialog: the workbook kinds read, then all files.
QString workbookFileFilter();

// Shows a sheet in a list: removes every row and column, then a column "ID" of
// width 40, one column per header of the given width, and one row per data row
// with its running number ("1", "2", ...) in front. A refused sheet throws
// StorageError with its reason and leaves the list as it was.
void showSheet(ReportList& list, const SheetData& sheet, int sheetColumnWidth);
