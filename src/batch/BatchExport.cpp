#include "batch/BatchExport.h"

#include "batch/BatchPricing.h"
#include "batch/BatchTexts.h"
#include "core/NumberText.h"
#include "core/StorageError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <xlsxwriter.h>

namespace batch {

namespace {

// The fill of flagged rows: a light amber, as spreadsheet programs mark a warning.
constexpr lxw_color_t kFlaggedFill = 0xFFEB9C;

[[noreturn]] void refuse(const QString& path, const QString& reason) {
    throw StorageError(texts::kExportFailed.arg(QDir::toNativeSeparators(path)), reason);
}

QString csvField(const QString& cell) {
    if (!cell.contains(QLatin1Char(',')) && !cell.contains(QLatin1Char('"')) &&
        !cell.contains(QLatin1Char('\n')) && !cell.contains(QLatin1Char('\r')))
        return cell;
    QString quoted = cell;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void writeCsv(const BatchTable& table, const QString& path) {
    QString text;
    auto line = [&text](const QStringList& cells) {
        QStringList fields;
        for (const QString& cell : cells)
            fields << csvField(cell);
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    };
    line(table.titles);
    for (const QStringList& row : table.rows)
        line(row);
    text += QStringLiteral("\r\n");
    for (const QStringList& summaryLine : table.summary)
        line(summaryLine);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        refuse(path, file.errorString());
    file.write("\xEF\xBB\xBF");
    file.write(text.toUtf8());
    if (!file.commit())
        refuse(path, file.errorString());
}

// Writes a cell: a number where the column holds numbers and the text is one, else
// the text; an empty cell only where it carries the row's fill.
void writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const QString& cell,
               bool number, lxw_format* format) {
    const std::optional<double> value = number ? numbers::parseNumber(cell) : std::nullopt;
    if (value && !cell.trimmed().isEmpty())
        worksheet_write_number(sheet, row, column, *value, format);
    else if (!cell.isEmpty())
        worksheet_write_string(sheet, row, column, cell.toUtf8().constData(), format);
    else if (format)
        worksheet_write_blank(sheet, row, column, format);
}

void writeXlsx(const BatchTable& table, const QString& sheetName, const QString& path) {
    // libxlsxwriter writes the file at its close: into a temporary file of the
    // target's folder, renamed over the target once whole.
    QTemporaryFile partial(QFileInfo(path).absoluteDir().filePath(QStringLiteral("XXXXXX.xlsx")));
    if (!partial.open())
        refuse(path, partial.errorString());
    partial.close();
    const QByteArray partialName = QFile::encodeName(partial.fileName());

    lxw_workbook* workbook = workbook_new(partialName.constData());
    if (!workbook)
        refuse(path, QString::fromUtf8(lxw_strerror(LXW_ERROR_CREATING_XLSX_FILE)));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName.toUtf8().constData());
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_format* flagged = workbook_add_format(workbook);
    format_set_bg_color(flagged, kFlaggedFill);

    for (qsizetype column = 0; column < table.titles.size(); ++column)
        writeCell(sheet, 0, lxw_col_t(column), table.titles[column], false, bold);
    lxw_row_t row = 1;
    for (qsizetype index = 0; index < table.rows.size(); ++index, ++row) {
        lxw_format* format = table.flagged.value(index) ? flagged : nullptr;
        const QStringList& cells = table.rows[index];
        for (qsizetype column = 0; column < table.titles.size(); ++column)
            writeCell(sheet, row, lxw_col_t(column), cells.value(column),
                      table.numberColumns.contains(int(column)), format);
    }
    ++row;
    // A summary line is a subject, then names each followed by its figure.
    for (const QStringList& line : table.summary) {
        for (qsizetype column = 0; column < line.size(); ++column)
            writeCell(sheet, row, lxw_col_t(column), line[column], column > 0 && column % 2 == 0,
                      nullptr);
        ++row;
    }
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR)
        refuse(path, QString::fromUtf8(lxw_strerror(error)));
    if (std::rename(partialName.constData(), QFile::encodeName(path).constData()) != 0)
        refuse(path, QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

void exportTable(const BatchTable& table, const QString& sheetName, const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        writeXlsx(table, sheetName, path);
    else if (suffix == QLatin1String("csv"))
        writeCsv(table, path);
    else
        refuse(path, texts::kUnknownExportKind);
}

} // namespace batch
