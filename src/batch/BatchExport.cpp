#include "batch/BatchExport.h"

#include "batch/BatchPricing.h"
#include "batch/BatchTexts.h"
#include "core/NumberText.h"
#include "core/StorageError.h"
#include "core/TemplateLayout.h"
#include "core/Texts.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <functional>
#include <xlsxwriter.h>

namespace batch {

namespace {

// The fill of flagged rows: a light amber, as spreadsheet programs mark a warning.
constexpr lxw_color_t kFlaggedFill = 0xFFEB9C;

[[noreturn]] void refuse(const QString& path, const QString& reason) {
    throw StorageError(texts::kExportFailed.arg(QDir::toNativeSeparators(path)), reason);
}

// The member level and the billing weight of the pricing, a subject and its choices
// per line.
QList<QStringList> pricingConditions(const PricingOptions& options) {
    return {{texts::kLevel, layout::levelNames().value(options.level)},
            {::texts::kBillingWeightMenu, fee::roundingText(options.billing.roundingStep),
             fee::volumeText(options.billing.volumeDivisor)}};
}

// Writes the file under no name of its own in the target's folder and links it into
// place once whole, so that an export stopped half-way leaves no file that looks
// finished; a new file gets the usual permissions, a replaced one keeps its own.
void writeInPlace(const QString& path, const std::function<void(QSaveFile&)>& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        refuse(path, file.errorString());
    write(file);
    if (!file.commit())
        refuse(path, file.errorString());
}

QString csvField(const QString& cell) {
    if (!cell.contains(QLatin1Char(',')) && !cell.contains(QLatin1Char('"')) &&
        !cell.contains(QLatin1Char('\n')) && !cell.contains(QLatin1Char('\r')))
        return cell;
    QString quoted = cell;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void writeCsv(const BatchTable& table, const PricingOptions& options, const QString& path) {
    QString text;
    auto line = [&text](const QStringList& cells) {
        QStringList fields;
        for (const QString& cell : cells)
            fields << csvField(cell);
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    };
    for (const QStringList& condition : pricingConditions(options))
        line(condition);
    text += QStringLiteral("\r\n");
    line(table.titles);
    for (const QStringList& row : table.rows)
        line(row);
    text += QStringLiteral("\r\n");
    for (const QStringList& summaryLine : table.summary)
        line(summaryLine);

    writeInPlace(path, [&text](QSaveFile& file) {
        file.write("\xEF\xBB\xBF");
        file.write(text.toUtf8());
    });
}

// A text of a cell as the workbook stores it: a literal "_x0041_" would read back as
// the character it names, so its underscore is written as the escape _x005F_.
QByteArray cellText(const QString& cell) {
    static const QRegularExpression escapeLike(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
    QString text = cell;
    text.replace(escapeLike, QStringLiteral("_x005F_\\1"));
    return text.toUtf8();
}

// Writes a cell: a number where the column holds numbers and the text is one, else
// the text; an empty cell only where it carries the row's fill.
void writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const QString& cell,
               bool number, lxw_format* format) {
    const std::optional<double> value = number ? numbers::parseNumber(cell) : std::nullopt;
    if (value && !cell.trimmed().isEmpty())
        worksheet_write_number(sheet, row, column, *value, format);
    else if (!cell.isEmpty())
        worksheet_write_string(sheet, row, column, cellText(cell).constData(), format);
    else if (format)
        worksheet_write_blank(sheet, row, column, format);
}

// Writes the lines from a row on, one cell per text, numbers where `number` says.
void writeLines(lxw_worksheet* sheet, lxw_row_t row, const QList<QStringList>& lines,
                const std::function<bool(qsizetype column)>& number) {
    for (const QStringList& line : lines) {
        for (qsizetype column = 0; column < line.size(); ++column)
            writeCell(sheet, row, lxw_col_t(column), line[column], number(column), nullptr);
        ++row;
    }
}

void writeXlsx(const BatchTable& table, const QString& sheetName, const PricingOptions& options,
               lxw_workbook* workbook) {
    lxw_worksheet* conditions =
        workbook_add_worksheet(workbook, texts::kConditionsSheet.toUtf8().constData());
    writeLines(conditions, 0, pricingConditions(options), [](qsizetype) { return false; });
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName.toUtf8().constData());
    worksheet_activate(sheet);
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
    // A summary line is a subject, then names each followed by its figure.
    writeLines(sheet, row + 1, table.summary,
               [](qsizetype column) { return column > 0 && column % 2 == 0; });
}

void writeXlsx(const BatchTable& table, const QString& sheetName, const PricingOptions& options,
               const QString& path) {
    writeInPlace(path, [&](QSaveFile& file) {
        // libxlsxwriter writes to a file name at its close: the name of the open
        // file that is put in place at the end.
        const QByteArray target = "/proc/self/fd/" + QByteArray::number(file.handle());
        lxw_workbook* workbook = workbook_new(target.constData());
        if (!workbook)
            refuse(path, QString::fromUtf8(lxw_strerror(LXW_ERROR_CREATING_XLSX_FILE)));
        writeXlsx(table, sheetName, options, workbook);
        const lxw_error error = workbook_close(workbook);
        if (error != LXW_NO_ERROR)
            refuse(path, QString::fromUtf8(lxw_strerror(error)));
    });
}

} // namespace

void exportTable(const BatchTable& table, const QString& sheetName, const PricingOptions& options,
                 const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        writeXlsx(table, sheetName, options, path);
    else if (suffix == QLatin1String("csv"))
        writeCsv(table, options, path);
    else
        refuse(path, texts::kUnknownExportKind);
}

} // namespace batch
