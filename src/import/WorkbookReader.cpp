#include "import/WorkbookReader.h"

#include "core/StorageError.h"
#include "core/TemplateLayout.h"
#include "ui/ReportList.h"
#include "workbook/MemoryBudget.h"
#include "workbook/WorkbookFormats.h"
#include "workbook/ZipPackage.h"

#include <QFile>
#include <QFileInfo>

namespace {

using workbook::Grid;
using workbook::MemoryBudget;
using workbook::ReadFailure;
using workbook::SheetFilter;

const QString kReadFailed = QStringLiteral("无法读取文件“%1”：%2");
const QString kNoSuchSheet = QStringLiteral("没有名为“%1”的工作表");
const QString kNoSheets = QStringLiteral("工作簿中没有工作表");
const QString kTooManyRows = QStringLiteral("价目表有 %1 行，超过了 %2 行");

// The file's bytes, charged to the budget: they are held while the cells are read.
QByteArray fileContent(const QString& path, MemoryBudget& budget) {
    const QFileInfo info(path);
    if (!info.exists())
        throw ReadFailure{QStringLiteral("文件不存在")};
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        throw ReadFailure{QStringLiteral("文件打不开")};
    if (file.size() == 0)
        throw ReadFailure{workbook::reasons::kEmptyFile};
    if (file.size() > workbook::kMaxBytes)
        throw ReadFailure{workbook::reasons::kTooLarge};
    budget.charge(file.size());
    return file.readAll();
}

// The format is told by the first bytes: a compound file or bare BIFF records are
// .xls, a zip archive is .xlsx or .ods by its content, anything else is
// comma-separated text. Gives what the reader of that kind gives.
template <typename Xls, typename Xlsx, typename Ods, typename Csv>
auto byKind(const QByteArray& content, Xls xls, Xlsx xlsx, Ods ods, Csv csv) {
    if (content.startsWith(workbook::kCompoundFileMagic) || workbook::isBareBiff(content))
        return xls();
    if (content.startsWith(workbook::kZipMagic)) {
        const workbook::ZipPackage package(content);
        if (const std::optional<QString> book = workbook::xlsxWorkbookPart(package))
            return xlsx(package, *book);
        if (workbook::isOds(package))
            return ods(package);
        throw ReadFailure{workbook::reasons::kNotAWorkbook};
    }
    return csv();
}

QList<Grid> gridsOf(const QByteArray& content, const QString& path, const SheetFilter& wanted,
                    MemoryBudget& budget) {
    return byKind(
        content, [&] { return workbook::readXls(content, wanted, budget); },
        [&](const workbook::ZipPackage& package, const QString& book) {
            return workbook::readXlsx(package, book, wanted, budget);
        },
        [&](const workbook::ZipPackage& package) {
            return workbook::readOds(package, wanted, budget);
        },
        [&] {
            return QList<Grid>{
                workbook::readCsv(content, QFileInfo(path).completeBaseName(), budget)};
        });
}

QList<Grid> readGrids(const QString& path, const SheetFilter& wanted, MemoryBudget& budget) {
    const QByteArray content = fileContent(path, budget);
    QList<Grid> grids = gridsOf(content, path, wanted, budget);
    budget.release(content.size());
    return grids;
}

// The rows and columns a sheet spans, from the first to the last that holds anything.
struct Span {
    quint32 firstColumn = std::numeric_limits<quint32>::max();
    quint32 lastColumn = 0;
    qsizetype rows = 0;
};

Span spanOf(const QList<workbook::Cell>& cells) {
    Span span;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        span.firstColumn = std::min(span.firstColumn, cells[i].column);
        span.lastColumn = std::max(span.lastColumn, cells[i].column);
        if (i == 0 || cells[i].row != cells[i - 1].row)
            ++span.rows;
    }
    return span;
}

// What a row of a template costs beyond the sheet's row: its row in the preview
// list (an ID, the sheet's columns and the template's columns the steps add) with
// room to grow, and a second such row while the list is rearranged or saved.
qint64 templateRowBytes(qsizetype width) {
    constexpr qint64 kCopies = 2;
    constexpr qint64 kListRowBytes = 96;
    return kCopies * ((1 + width + layout::kColumnCount) * qint64(sizeof(QString)) + kListRowBytes);
}

// The first row that holds anything gives the headers, the later ones that hold
// anything are the data rows; the columns run from the first to the last one used.
// The cells come sorted by row and column. The rows are charged to the budget
// before they are made, and the cells given back once their texts are moved.
SheetData sheetFromGrid(Grid&& grid, SheetUse use, MemoryBudget& budget) {
    SheetData sheet{grid.name, {}, {}, {}};
    if (grid.cells.isEmpty())
        return sheet;
    const Span span = spanOf(grid.cells);
    const qsizetype width = qsizetype(span.lastColumn - span.firstColumn) + 1;
    if (width > layout::kMaxTableColumns) {
        sheet.refusal =
            QStringLiteral("工作表“%1”有 %2 列，模板最多只能有 %3 列；请删去多余的列后再试")
                .arg(grid.name)
                .arg(width)
                .arg(layout::kMaxTableColumns);
        return sheet;
    }
    // A row: its list of texts in the list of rows, and the list's block.
    constexpr qint64 kRowBytes = 64;
    const qint64 rowBytes = width * qint64(sizeof(QString)) + kRowBytes +
                            (use == SheetUse::Template ? templateRowBytes(width) : 0);
    if (!budget.tryCharge(span.rows * rowBytes)) {
        // The header row is one of the rows held.
        sheet.refusal = use == SheetUse::Template
                            ? kTooManyRows.arg(span.rows - 1).arg(budget.room() / rowBytes - 1)
                            : MemoryBudget::refusal().reason;
        return sheet;
    }
    QList<QStringList> rows;
    rows.reserve(span.rows);
    // The texts move from the cells into the rows: nothing is copied.
    for (qsizetype i = 0; i < grid.cells.size(); ++i) {
        workbook::Cell& cell = grid.cells[i];
        if (i == 0 || cell.row != grid.cells[i - 1].row)
            rows.append(QStringList(width));
        rows.last()[cell.column - span.firstColumn] = std::move(cell.text);
    }
    sheet.headers = rows.takeFirst();
    for (qsizetype column = 0; column < sheet.headers.size(); ++column)
        if (sheet.headers[column].isEmpty())
            sheet.headers[column] = QLatin1Char('F') + QString::number(column + 1);
    sheet.rows = std::move(rows);
    budget.release(grid.cells.size() * qint64(sizeof(workbook::Cell)));
    grid.cells = {};
    return sheet;
}

QList<SheetData> readSheets(const QString& path, const SheetFilter& wanted, SheetUse use) {
    MemoryBudget budget;
    QList<Grid> grids;
    try {
        grids = readGrids(path, wanted, budget);
    } catch (const ReadFailure& failure) {
        throw readFailed(path, failure.reason);
    }
    if (grids.isEmpty())
        throw readFailed(path, kNoSheets);
    QList<SheetData> sheets;
    sheets.reserve(grids.size());
    for (Grid& grid : grids) {
        sheets.append(sheetFromGrid(std::move(grid), use, budget));
        if (!sheets.last().refusal.isEmpty())
            sheets.last().refusal = readFailed(path, sheets.last().refusal).message();
    }
    return sheets;
}

} // namespace

StorageError readFailed(const QString& path, const QString& reason) {
    return StorageError(kReadFailed.arg(QFileInfo(path).fileName(), reason));
}

QStringList readSheetNames(const QString& path) {
    MemoryBudget budget;
    QStringList names;
    try {
        const QByteArray content = fileContent(path, budget);
        names = byKind(
            content, [&] { return workbook::xlsSheetNames(content, budget); },
            [&](const workbook::ZipPackage& package, const QString& book) {
                return workbook::xlsxSheetNames(package, book, budget);
            },
            [&](const workbook::ZipPackage& package) {
                return workbook::odsSheetNames(package, budget);
            },
            [&] {
                return workbook::csvSheetNames(content, QFileInfo(path).completeBaseName(), budget);
            });
    } catch (const ReadFailure& failure) {
        throw readFailed(path, failure.reason);
    }
    if (names.isEmpty())
        throw readFailed(path, kNoSheets);
    return names;
}

SheetData readListedSheet(const QString& path, const QString& sheetName, SheetUse use) {
    QList<SheetData> sheets = readSheets(
        path, [&](const QString& name) { return name == sheetName; }, use);
    for (SheetData& sheet : sheets)
        if (sheet.name == sheetName)
            return std::move(sheet);
    throw readFailed(path, kNoSuchSheet.arg(sheetName));
}

SheetData readSheet(const QString& path, const QString& sheetName, SheetUse use) {
    SheetData sheet = readListedSheet(path, sheetName, use);
    if (!sheet.refusal.isEmpty())
        throw StorageError(sheet.refusal);
    return sheet;
}

QList<SheetData> readWorkbook(const QString& path, SheetUse use) {
    return readSheets(
        path, [](const QString&) { return true; }, use);
}

SheetData sheetToRead(const QString& path, const std::optional<QString>& sheetName, SheetUse use) {
    return sheetName ? readSheet(path, *sheetName, use) : readWorkbook(path, use).first();
}

QString workbookFileFilter() {
    return QStringLiteral("excel 文档 (*.xls *.xlsx *.ods *.csv *.XLS *.XLSX *.ODS *.CSV);;"
                          "所有文件 (*)");
}

void showSheet(ReportList& list, const SheetData& sheet, int sheetColumnWidth) {
    if (!sheet.refusal.isEmpty())
        throw StorageError(sheet.refusal);
    QList<ReportColumn> columns{{layout::kIdColumn, 40}};
    for (const QString& header : sheet.headers)
        columns.append({header, sheetColumnWidth});
    list.setColumns(columns);
    QList<QStringList> rows;
    rows.reserve(sheet.rows.size());
    for (qsizetype row = 0; row < sheet.rows.size(); ++row)
        rows.append(QStringList{QString::number(row + 1)} + sheet.rows[row]);
    list.appendRows(rows);
}
