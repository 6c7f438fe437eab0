#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The readers of the single workbook kinds. Each takes the whole file as bytes and
// gives the cells of its sheets as texts; WorkbookReader turns them into header
// and data rows. Every reader throws ReadFailure with the reason when it cannot
// read the file; it never gives a part of a file it could not read.
namespace workbook {

// Why a workbook could not be read, in words for the seller.
struct ReadFailure {
    QString reason;
};

// The reasons shared by the readers.
namespace reasons {
inline const QString kCorrupt = QStringLiteral("文件已损坏");
inline const QString kEncrypted = QStringLiteral("文件有密码保护");
inline const QString kTooLarge = QStringLiteral("文件太大");
// A file of no bytes holds no sheet, not even an empty one.
inline const QString kEmptyFile = QStringLiteral("文件是空的");
inline const QString kNotAWorkbook =
    QStringLiteral("不是可以读取的 excel 文档（可以读取 .xls、.xlsx、.ods 和 .csv）");

// The file is damaged, with what was found wrong.
inline ReadFailure damaged(const QString& detail) {
    return {kCorrupt + QStringLiteral("（%1）").arg(detail)};
}
} // namespace reasons

// The most characters one cell holds in the spreadsheet programs. A file that
// expands a cell past them (ODF's counted blanks) is refused.
inline constexpr qsizetype kMaxCellText = 32'767;

namespace reasons {
inline ReadFailure cellTooLong() {
    return {QStringLiteral("有单元格的文字超过了 %1 个字符").arg(kMaxCellText)};
}
} // namespace reasons

// The most bytes taken from one file, or inflated from one part of a package: no
// workbook a seller keeps prices in comes near it.
inline constexpr qint64 kMaxBytes = 200 * 1024 * 1024;

// The first bytes of an OLE2 compound file, the container of .xls.
inline const QByteArray kCompoundFileMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
// The first bytes of a zip archive, the container of .xlsx and .ods.
inline const QByteArray kZipMagic("PK\x03\x04", 4);

// One cell that holds something, at its 0-based row and column.
struct Cell {
    quint32 row = 0;
    quint32 column = 0;
    QString text;
};
} // namespace workbook

// A cell moves as its bytes: a growing list of millions of cells is reallocated in
// place instead of being copied next to itself.
Q_DECLARE_TYPEINFO(workbook::Cell, Q_RELOCATABLE_TYPE);

namespace workbook {

// The cells of one sheet that hold something, sorted by row and column; of two
// cells at one place, the later counts.
struct Grid {
    QString name;
    QList<Cell> cells;
};

// Whether the cells of a sheet are wanted; its name is always given.
using SheetFilter = std::function<bool(const QString& sheetName)>;

class MemoryBudget;
class ZipPackage;

// Every reader charges what it keeps to the memory budget of the read.

// An Excel 97–2003 (.xls) workbook: BIFF8 records in an OLE2 compound file. An
// older workbook (BIFF5 in a compound file, or BIFF2–4 bare as Excel 2.x to 4.0
// wrote it) is refused with the advice to save it anew.
QList<Grid> readXls(const QByteArray& content, const SheetFilter& wanted, MemoryBudget& budget);
// A bare BIFF2–4 file: its first record is such a BOF record.
bool isBareBiff(const QByteArray& content);
// The bytes a file begins with that tell its kind: a compound file's signature.
inline constexpr qsizetype kKindBytes = 8;
// Whether a file beginning with these bytes is read as comma-separated text: it is
// neither an .xls (compound file or bare BIFF) nor a zip archive.
inline bool isCommaSeparated(const QByteArray& head) {
    return !head.startsWith(kCompoundFileMagic) && !isBareBiff(head) && !head.startsWith(kZipMagic);
}
// An Office Open XML (.xlsx) workbook: a package whose content types name a
// spreadsheet workbook part. That part, or nothing when the package is no .xlsx.
std::optional<QString> xlsxWorkbookPart(const ZipPackage& package);
QList<Grid> readXlsx(const ZipPackage& package, const QString& workbookPart,
                     const SheetFilter& wanted, MemoryBudget& budget);
// An OpenDocument (.ods) spreadsheet: a package whose mimetype part says so.
bool isOds(const ZipPackage& package);
QList<Grid> readOds(const ZipPackage& package, const SheetFilter& wanted, MemoryBudget& budget);
// Comma-separated text in UTF-8 or GBK, as one sheet with the given name.
Grid readCsv(const QByteArray& content, const QString& sheetName, MemoryBudget& budget);

// The sheet names alone, in workbook order, read from the sheet list without the
// sheets: the BOUNDSHEET records of an .xls, the workbook part of an .xlsx, the
// tables' start tags in an .ods (their content passed over unread). They refuse
// what the readers above refuse of the workbook as a whole.
QStringList xlsSheetNames(const QByteArray& content, MemoryBudget& budget);
QStringList xlsxSheetNames(const ZipPackage& package, const QString& workbookPart,
                           MemoryBudget& budget);
QStringList odsSheetNames(const ZipPackage& package, MemoryBudget& budget);
// A .csv is one sheet with the given name, once its bytes are known to be text.
QStringList csvSheetNames(const QByteArray& content, const QString& sheetName,
                          MemoryBudget& budget);

} // namespace workbook
