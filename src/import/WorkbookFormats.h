#pragma once

#include "import/WorkbookReader.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The readers of the single workbook kinds. Each gives the cells of the sheets as
// texts; WorkbookReader turns them into header and data rows.
namespace workbook {

// Why a workbook could not be read, in words for the seller.
struct ReadFailure {
    QString reason;
};

// The cells of one sheet as texts, row by row from the sheet's first row; rows may
// differ in length.
struct Grid {
    QString name;
    QList<QStringList> cells;
};

// Whether the cells of a sheet are wanted; its name is always given.
using SheetFilter = std::function<bool(const QString& sheetName)>;

// An Excel 97–2003 (.xls) workbook. Throws ReadFailure.
QList<Grid> readXls(const QString& path, const SheetFilter& wanted, const ReadProgress& progress);
// An Office Open XML (.xlsx) or OpenDocument (.ods) workbook. Throws ReadFailure.
QList<Grid> readXlsx(const QString& path, const SheetFilter& wanted);
QList<Grid> readOds(const QString& path, const SheetFilter& wanted);
// Whether an .xlsx file holds what orcus does not read: relationship targets
// given as absolute paths, or cells with inline strings (both as openpyxl writes them).
bool xlsxNeedsConversion(const QByteArray& content);
// Comma-separated text in UTF-8 or GBK, as one sheet with the given name. Throws ReadFailure.
Grid readCsv(const QByteArray& content, const QString& sheetName);

// Converts a workbook with LibreOffice into an .xlsx file inside `folder` (an empty
// folder that outlives the file) and gives its path. Throws ReadFailure when LibreOffice is
// missing, fails or takes too long.
QString convertToXlsx(const QString& path, const QString& folder);

} // namespace workbook
