#include "import/WorkbookReader.h"

#include "db/StorageError.h"
#include "db/TemplateLayout.h"
#include "import/WorkbookFormats.h"
#include "ui/ReportList.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <orcus/format_detection.hpp>

namespace {

using workbook::Grid;
using workbook::ReadFailure;
using workbook::SheetFilter;

const QString kReadFailed = QStringLiteral("无法读取文件“%1”：%2");
const QString kNoSuchSheet = QStringLiteral("没有名为“%1”的工作表");
const QString kCorrupt = QStringLiteral("文件已损坏");
const QString kNotAWorkbook =
    QStringLiteral("不是可以读取的 excel 文档（可以读取 .xls、.xlsx、.ods 和 .csv）");

// A file kind is told by its first bytes: the compound file of .xls, the zip
// archive of .xlsx and .ods; plain text is read as .csv only under that name.
const QByteArray kCompoundFileMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
const QByteArray kZipMagic("PK\x03\x04", 4);

QList<Grid> readConverted(const QString& path, const SheetFilter& wanted) {
    QTemporaryDir folder;
    if (!folder.isValid())
        throw ReadFailure{QStringLiteral("没有可以写入的临时文件夹")};
    return workbook::readXlsx(workbook::convertToXlsx(path, folder.path()), wanted);
}

QList<Grid> readXlsOrConvert(const QString& path, const SheetFilter& wanted,
                             const ReadProgress& progress) {
    try {
        return workbook::readXls(path, wanted, progress);
    } catch (const ReadFailure&) {
        // Some workbooks (an empty text among the shared strings, encryption, a
        // newer format inside the compound file) can be read once LibreOffice
        // has converted them.
        return readConverted(path, wanted);
    }
}

QList<Grid> readZipped(const QString& path, const QByteArray& content, const SheetFilter& wanted) {
    orcus::format_t format = orcus::format_t::unknown;
    try {
        format = orcus::detect(reinterpret_cast<const unsigned char*>(content.constData()),
                               size_t(content.size()));
    } catch (const std::exception&) {
        format = orcus::format_t::unknown;
    }
    if (format == orcus::format_t::xlsx)
        return workbook::xlsxNeedsConversion(content) ? readConverted(path, wanted)
                                                      : workbook::readXlsx(path, wanted);
    if (format == orcus::format_t::ods)
        return workbook::readOds(path, wanted);
    throw ReadFailure{kCorrupt};
}

QList<Grid> readGrids(const QString& path, const SheetFilter& wanted,
                      const ReadProgress& progress) {
    const QFileInfo info(path);
    if (!info.exists())
        throw ReadFailure{QStringLiteral("文件不存在")};
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        throw ReadFailure{QStringLiteral("文件打不开")};
    const QByteArray head = file.peek(8);
    if (head.startsWith(kCompoundFileMagic))
        return readXlsOrConvert(path, wanted, progress);
    if (head.startsWith(kZipMagic))
        return readZipped(path, file.readAll(), wanted);
    if (info.suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0)
        return {workbook::readCsv(file.readAll(), info.completeBaseName())};
    throw ReadFailure{kNotAWorkbook};
}

bool isEmptyRow(const QStringList& cells) {
    return std::all_of(cells.begin(), cells.end(),
                       [](const QString& cell) { return cell.isEmpty(); });
}

// The first row that holds anything gives the headers, the later ones that hold
// anything are the data rows; the columns run from the first to the last one used.
SheetData sheetFromGrid(const Grid& grid) {
    QList<QStringList> used;
    qsizetype first = std::numeric_limits<qsizetype>::max();
    qsizetype end = 0;
    for (const QStringList& cells : grid.cells) {
        if (isEmptyRow(cells))
            continue;
        const auto filled = [](const QString& cell) { return !cell.isEmpty(); };
        first = std::min(
            first, qsizetype(std::find_if(cells.begin(), cells.end(), filled) - cells.begin()));
        end = std::max(
            end, qsizetype(cells.rend() - std::find_if(cells.rbegin(), cells.rend(), filled)));
        used.append(cells);
    }
    SheetData sheet{grid.name, {}, {}};
    if (used.isEmpty())
        return sheet;
    const auto columns = [&](const QStringList& cells) {
        QStringList result = cells.mid(first, end - first);
        result.resize(end - first);
        return result;
    };
    sheet.headers = columns(used.takeFirst());
    for (qsizetype column = 0; column < sheet.headers.size(); ++column)
        if (sheet.headers[column].isEmpty())
            sheet.headers[column] = QLatin1Char('F') + QString::number(column + 1);
    sheet.rows.reserve(used.size());
    for (const QStringList& cells : used)
        sheet.rows.append(columns(cells));
    return sheet;
}

QList<SheetData> readSheets(const QString& path, const SheetFilter& wanted,
                            const ReadProgress& progress) {
    QList<Grid> grids;
    try {
        grids = readGrids(path, wanted, progress);
    } catch (const ReadFailure& failure) {
        throw StorageError(kReadFailed.arg(QFileInfo(path).fileName(), failure.reason));
    }
    QList<SheetData> sheets;
    sheets.reserve(grids.size());
    for (const Grid& grid : grids)
        sheets.append(sheetFromGrid(grid));
    return sheets;
}

} // namespace

QStringList readSheetNames(const QString& path) {
    QStringList names;
    for (const SheetData& sheet : readSheets(path, [](const QString&) { return false; }, {}))
        names << sheet.name;
    return names;
}

SheetData readSheet(const QString& path, const QString& sheetName) {
    const QList<SheetData> sheets =
        readSheets(path, [&](const QString& name) { return name == sheetName; }, {});
    for (const SheetData& sheet : sheets)
        if (sheet.name == sheetName)
            return sheet;
    throw StorageError(kReadFailed.arg(QFileInfo(path).fileName(), kNoSuchSheet.arg(sheetName)));
}

QList<SheetData> readWorkbook(const QString& path, const ReadProgress& progress) {
    return readSheets(
        path, [](const QString&) { return true; }, progress);
}

QString workbookFileFilter() {
    return QStringLiteral("excel 文档 (*.xls *.xlsx *.ods *.csv *.XLS *.XLSX *.ODS *.CSV);;"
                          "所有文件 (*)");
}

void showSheet(ReportList& list, const SheetData& sheet, int sheetColumnWidth) {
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
