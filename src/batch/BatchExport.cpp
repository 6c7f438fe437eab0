#include "batch/BatchExport.h"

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

// A subject and its choices per line: the member level, the billing weight and,
// for a bill, its template and its file.
QList<QStringList> conditionLines(const PricingConditions& conditions) {
    QList<QStringList> lines{{texts::kLevel, layout::levelNames().value(conditions.options.level)},
                             {::texts::kBillingWeightMenu,
                              fee::roundingText(conditions.options.billing.roundingStep),
                              fee::volumeText(conditions.options.billing.volumeDivisor)}};
    if (!conditions.billTemplate.isEmpty())
        lines << QStringList{texts::kBillTemplate, conditions.billTemplate};
    if (!conditions.billFile.isEmpty())
        lines << QStringList{texts::kBillFile, conditions.billFile};
    return lines;
}

// Opens the file under no name of its own in the target's folder; commit() links it
// into place once whole, so that an export stopped half-way leaves no file that
// looks finished. A new file gets the usual permissions, a replaced one keeps its own.
void openInPlace(QSaveFile& file) {
    if (!file.open(QIODevice::WriteOnly))
        refuse(file.fileName(), file.errorString());
}

void commit(QSaveFile& file) {
    if (!file.commit())
        refuse(file.fileName(), file.errorString());
}

QString csvField(const QString& cell) {
    if (!cell.contains(QLatin1Char(',')) && !cell.contains(QLatin1Char('"')) &&
        !cell.contains(QLatin1Char('\n')) && !cell.contains(QLatin1Char('\r')))
        return cell;
    QString quoted = cell;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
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

} // namespace

// One kind of file the table is written to.
class TableWriter::Format {
public:
    explicit Format(const QString& path)
        : file(path) {
        openInPlace(file);
    }
    virtual ~Format() = default;
    virtual void write(const TableRow& row) = 0;
    virtual void finish(const QList<QStringList>& summary) = 0;

protected:
    QSaveFile file;
};

namespace {

class CsvFormat : public TableWriter::Format {
public:
    CsvFormat(const QString& path, const PricingConditions& conditions, const QStringList& titles)
        : Format(path) {
        file.write("\xEF\xBB\xBF");
        for (const QStringList& condition : conditionLines(conditions))
            line(condition);
        file.write("\r\n");
        line(titles);
    }

    void write(const TableRow& row) override { line(row.cells); }

    void finish(const QList<QStringList>& summary) override {
        file.write("\r\n");
        for (const QStringList& summaryLine : summary)
            line(summaryLine);
        commit(file);
    }

private:
    void line(const QStringList& cells) {
        QStringList fields;
        fields.reserve(cells.size());
        for (const QString& cell : cells)
            fields << csvField(cell);
        file.write((fields.join(QLatin1Char(',')) + QStringLiteral("\r\n")).toUtf8());
    }
};

class XlsxFormat : public TableWriter::Format {
public:
    XlsxFormat(const QString& path, const QString& sheetName, const PricingConditions& conditions,
               const QStringList& titles, const QList<int>& numberColumns)
        : Format(path)
        , columnCount(titles.size())
        , numberColumns(numberColumns) {
        // libxlsxwriter writes to a file name at its close: the name of the open
        // file that is put in place at the end. Each sheet's rows go to a temporary
        // file as they are written, so the workbook holds none of them.
        const QByteArray target = "/proc/self/fd/" + QByteArray::number(file.handle());
        lxw_workbook_options options{LXW_TRUE, nullptr, LXW_FALSE};
        workbook = workbook_new_opt(target.constData(), &options);
        if (!workbook)
            refuse(path, QString::fromUtf8(lxw_strerror(LXW_ERROR_CREATING_XLSX_FILE)));
        lxw_worksheet* conditionSheet =
            workbook_add_worksheet(workbook, texts::kConditionsSheet.toUtf8().constData());
        writeLines(conditionSheet, 0, conditionLines(conditions), [](qsizetype) { return false; });
        sheet = workbook_add_worksheet(workbook, sheetName.toUtf8().constData());
        worksheet_activate(sheet);
        lxw_format* bold = workbook_add_format(workbook);
        format_set_bold(bold);
        flagged = workbook_add_format(workbook);
        format_set_bg_color(flagged, kFlaggedFill);
        for (qsizetype column = 0; column < titles.size(); ++column)
            writeCell(sheet, 0, lxw_col_t(column), titles[column], false, bold);
    }

    ~XlsxFormat() override {
        if (workbook)
            workbook_close(workbook);
    }

    void write(const TableRow& row) override {
        ++rowNumber;
        lxw_format* format = row.flagged ? flagged : nullptr;
        for (qsizetype column = 0; column < columnCount; ++column)
            writeCell(sheet, rowNumber, lxw_col_t(column), row.cells.value(column),
                      numberColumns.contains(int(column)), format);
    }

    void finish(const QList<QStringList>& summary) override {
        // A summary line is a subject, then names each followed by its figure.
        writeLines(sheet, rowNumber + 2, summary,
                   [](qsizetype column) { return column > 0 && column % 2 == 0; });
        const lxw_error error = workbook_close(std::exchange(workbook, nullptr));
        if (error != LXW_NO_ERROR)
            refuse(file.fileName(), QString::fromUtf8(lxw_strerror(error)));
        commit(file);
    }

private:
    const qsizetype columnCount;
    const QList<int> numberColumns;
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* flagged = nullptr;
    lxw_row_t rowNumber = 0;
};

} // namespace

TableWriter::TableWriter(const QString& path, const QString& sheetName,
                         const PricingConditions& conditions, const QStringList& titles,
                         const QList<int>& numberColumns) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        format = std::make_unique<XlsxFormat>(path, sheetName, conditions, titles, numberColumns);
    else if (suffix == QLatin1String("csv"))
        format = std::make_unique<CsvFormat>(path, conditions, titles);
    else
        refuse(path, texts::kUnknownExportKind);
}

TableWriter::~TableWriter() = default;

void TableWriter::write(const TableRow& row) {
    format->write(row);
}

void TableWriter::finish(const QList<QStringList>& summary) {
    format->finish(summary);
}

} // namespace batch
