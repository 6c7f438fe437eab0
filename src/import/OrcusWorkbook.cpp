/*
 * Reads .xlsx, .ods and .csv files into plain grids of cell texts through orcus's import
 * interfaces. A GridFactory gives orcus one Styles, one SharedStrings and one Settings, plus a
 * Sheet for each sheet. Each Sheet grows a row-by-column table of Cells as values, formats and
 * formula results arrive, and sheets the filter does not want store nothing. Cells become text
 * only in grids(), after the whole file is read, because a number's cell format decides whether it
 * is a date, and the value and its format can come in either order. Any exception from orcus
 * becomes the same corrupt-file ReadFailure. CSV bytes are first normalised to UTF-8 with line
 * feeds, and xlsxNeedsConversion inspects an .xlsx archive without reading its cells.
 */
#include "import/WorkbookFormats.h"

#include "db/NumberText.h"
#include "import/TextEncoding.h"

#include <QDate>
#include <QFile>
#include <QStringDecoder>
#include <QTime>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <orcus/orcus_csv.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>
#include <vector>

namespace workbook {

namespace {

namespace iface = orcus::spreadsheet::iface;
using orcus::spreadsheet::col_t;
using orcus::spreadsheet::row_t;

// A date with its time of day as text: yyyy-MM-dd at midnight, HH:mm:ss for a null
// date, else both joined by a blank (the forms freexl gives for .xls).
QString dateTimeText(const QDate& date, const QTime& time) {
    // The time text is built first because it is the whole answer for a null date; QTime(13, 5)
    // gives "13:05:00".
    const QString timeText = time.toString(QStringLiteral("HH:mm:ss"));
    if (date.isNull())
        return timeText;
    const QString dateText = date.toString(QStringLiteral("yyyy-MM-dd"));
    // Midnight drops the time, so a pure date shows as yyyy-MM-dd alone. Any other time follows
    // the date after one blank.
    return time == QTime(0, 0) ? dateText : dateText + QLatin1Char(' ') + timeText;
}

QString fromUtf8(std::string_view text) {
    // A string_view need not end in a terminator, so the length is passed explicitly.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Whether an Excel number format shows a date or a time: the built-in formats
// 14 to 22, 27 to 36, 45 to 47 and 50 to 58, or a format code that uses a day,
// month, year, hour or second outside quoted text, escapes and [colour] sections.
bool isDateFormat(size_t id, const std::string& code) {
    // Built-in ids are checked before the code, because a built-in id may have no code recorded
    // (showsDate then passes an empty string).
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
        (id >= 50 && id <= 58))
        return true;
    // quoted tracks "…" text and bracket tracks [ … ] sections; letters inside either do not
    // count.
    bool quoted = false;
    bool bracket = false;
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == '\\' || c == '_' || c == '*')
            ++i;
        else if (c == '[')
            bracket = true;
        else if (c == ']')
            bracket = false;
        else if (!bracket && std::strchr("dDmMyYhHsS", c))
            return true;
    }
    return false;
}

// The number formats of the cell formats; everything else of the styles is ignored.
// Only .xlsx tells dates by their number format; .ods and .csv give dates as such.
class Styles : public iface::import_styles {
public:
    explicit Styles(bool formatsShowDates)
        : formatsShowDates(formatsShowDates) {}

    bool showsDate(size_t cellFormat) const {
        // An xf index never committed, or a non-.xlsx file, makes the number a plain number.
        if (!formatsShowDates || cellFormat >= cellFormats.size())
            return false;
        const size_t id = cellFormats[cellFormat];
        const auto code = formatCodes.find(id);
        return isDateFormat(id, code == formatCodes.end() ? std::string() : code->second);
    }

    void set_number_format_identifier(size_t id) override { pendingId = id; }
    void set_number_format_code(std::string_view s) override { pendingCode = s; }
    // The code is stored under the pending id and then cleared, so a later format without a code
    // of its own gets an empty one. The id itself serves as the returned index.
    size_t commit_number_format() override {
        formatCodes[pendingId] = pendingCode;
        pendingCode.clear();
        return pendingId;
    }
    void set_xf_number_format(size_t index) override { pendingFormat = index; }
    // The position in cellFormats is the xf index that cells name. The reset means an xf that sets
    // no number format maps to number format 0.
    size_t commit_cell_xf() override {
        cellFormats.push_back(pendingFormat);
        pendingFormat = 0;
        return cellFormats.size() - 1;
    }

    // From here on, fonts, fills, borders, protection and named styles are accepted and dropped.
    // Each commit returns 0 because no index is kept.
    void set_font_count(size_t) override {}
    void set_font_bold(bool) override {}
    void set_font_italic(bool) override {}
    void set_font_name(std::string_view) override {}
    void set_font_size(double) override {}
    void set_font_underline(orcus::spreadsheet::underline_t) override {}
    void set_font_underline_width(orcus::spreadsheet::underline_width_t) override {}
    void set_font_underline_mode(orcus::spreadsheet::underline_mode_t) override {}
    void set_font_underline_type(orcus::spreadsheet::underline_type_t) override {}
    void set_font_underline_color(orcus::spreadsheet::color_elem_t,
                                  orcus::spreadsheet::color_elem_t,
                                  orcus::spreadsheet::color_elem_t,
                                  orcus::spreadsheet::color_elem_t) override {}
    void set_font_color(orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                        orcus::spreadsheet::color_elem_t,
                        orcus::spreadsheet::color_elem_t) override {}
    void set_strikethrough_style(orcus::spreadsheet::strikethrough_style_t) override {}
    void set_strikethrough_type(orcus::spreadsheet::strikethrough_type_t) override {}
    void set_strikethrough_width(orcus::spreadsheet::strikethrough_width_t) override {}
    void set_strikethrough_text(orcus::spreadsheet::strikethrough_text_t) override {}
    size_t commit_font() override { return 0; }
    void set_fill_count(size_t) override {}
    void set_fill_pattern_type(orcus::spreadsheet::fill_pattern_t) override {}
    void set_fill_fg_color(orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                           orcus::spreadsheet::color_elem_t,
                           orcus::spreadsheet::color_elem_t) override {}
    void set_fill_bg_color(orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                           orcus::spreadsheet::color_elem_t,
                           orcus::spreadsheet::color_elem_t) override {}
    size_t commit_fill() override { return 0; }
    void set_border_count(size_t) override {}
    void set_border_style(orcus::spreadsheet::border_direction_t,
                          orcus::spreadsheet::border_style_t) override {}
    void set_border_color(orcus::spreadsheet::border_direction_t, orcus::spreadsheet::color_elem_t,
                          orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                          orcus::spreadsheet::color_elem_t) override {}
    void set_border_width(orcus::spreadsheet::border_direction_t, double,
                          orcus::length_unit_t) override {}
    size_t commit_border() override { return 0; }
    void set_cell_hidden(bool) override {}
    void set_cell_locked(bool) override {}
    void set_cell_print_content(bool) override {}
    void set_cell_formula_hidden(bool) override {}
    size_t commit_cell_protection() override { return 0; }
    void set_number_format_count(size_t) override {}
    void set_cell_xf_count(size_t) override {}
    void set_cell_style_xf_count(size_t) override {}
    void set_dxf_count(size_t) override {}
    void set_xf_font(size_t) override {}
    void set_xf_fill(size_t) override {}
    void set_xf_border(size_t) override {}
    void set_xf_protection(size_t) override {}
    void set_xf_style_xf(size_t) override {}
    void set_xf_apply_alignment(bool) override {}
    void set_xf_horizontal_alignment(orcus::spreadsheet::hor_alignment_t) override {}
    void set_xf_vertical_alignment(orcus::spreadsheet::ver_alignment_t) override {}
    size_t commit_cell_style_xf() override { return 0; }
    size_t commit_dxf() override { return 0; }
    void set_cell_style_count(size_t) override {}
    void set_cell_style_name(std::string_view) override {}
    void set_cell_style_xf(size_t) override {}
    void set_cell_style_builtin(size_t) override {}
    void set_cell_style_parent_name(std::string_view) override {}
    size_t commit_cell_style() override { return 0; }

private:
    const bool formatsShowDates;
    // Number format id → format code, filled by commit_number_format.
    std::map<size_t, std::string> formatCodes;
    // xf index → number format id, in commit order.
    std::vector<size_t> cellFormats;
    // The pending values hold what the set_ calls gave until the matching commit.
    size_t pendingId = 0;
    std::string pendingCode;
    size_t pendingFormat = 0;
};

class SharedStrings : public iface::import_shared_strings {
public:
    // An out-of-range id gives an empty text instead of failing the read.
    QString at(size_t index) const { return index < strings.size() ? strings[index] : QString(); }

    size_t append(std::string_view s) override {
        strings.push_back(fromUtf8(s));
        return strings.size() - 1;
    }
    size_t add(std::string_view s) override { return append(s); }
    // A rich-text string arrives as segments that are appended until commit_segments joins them
    // into one entry. The exchange empties the buffer for the next string.
    void append_segment(std::string_view s) override { segments += fromUtf8(s); }
    size_t commit_segments() override {
        strings.push_back(std::exchange(segments, QString()));
        return strings.size() - 1;
    }
    void set_segment_font(size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                                orcus::spreadsheet::color_elem_t,
                                orcus::spreadsheet::color_elem_t) override {}

private:
    std::vector<QString> strings;
    QString segments;
};

class Settings : public iface::import_global_settings {
public:
    // Day serial 0 counts from this origin unless the file sets its own; cellText adds whole days
    // to it.
    QDate origin{1899, 12, 30};

    void set_origin_date(int year, int month, int day) override { origin = {year, month, day}; }
    void set_default_formula_grammar(orcus::spreadsheet::formula_grammar_t value) override {
        grammar = value;
    }
    orcus::spreadsheet::formula_grammar_t get_default_formula_grammar() const override {
        return grammar;
    }
    void set_character_set(orcus::character_set_t) override {}

private:
    // The grammar is kept only so that the getter can give back what orcus set.
    orcus::spreadsheet::formula_grammar_t grammar = orcus::spreadsheet::formula_grammar_t::unknown;
};

// A cell as the file gives it: a number waits for its cell format, which may
// come before or after the value, to tell whether it is a date.
struct Cell {
    // Holds strings, booleans and dates already turned into text.
    QString text;
    // Holds a raw number whose text waits for the format.
    double number = 0;
    bool isNumber = false;
    // The xf index into Styles::cellFormats.
    size_t format = 0;
};

class Sheet;

// The computed result of a formula cell, written to its cell on commit.
class Formula : public iface::import_formula {
public:
    explicit Formula(Sheet& sheet)
        : sheet(sheet) {}

    // The result is reset at each new position, so one formula's result never carries over to the
    // next formula cell.
    void set_position(row_t row, col_t col) override {
        position = {row, col};
        result = {};
    }
    // Only the cached result is used; the formula text and shared-formula index are ignored.
    void set_formula(orcus::spreadsheet::formula_grammar_t, std::string_view) override {}
    void set_shared_formula_index(size_t) override {}
    void set_result_string(std::string_view value) override { result.text = fromUtf8(value); }
    void set_result_value(double value) override {
        result.number = value;
        result.isNumber = true;
    }
    void set_result_bool(bool value) override { result.text = boolText(value); }
    void set_result_empty() override { result = {}; }
    void commit() override;

    static QString boolText(bool value) {
        return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }

private:
    Sheet& sheet;
    std::pair<row_t, col_t> position;
    Cell result;
};

class Sheet : public iface::import_sheet {
public:
    Sheet(QString name, bool wanted, const SharedStrings& strings, const Settings& settings)
        : name(std::move(name))
        , wanted(wanted)
        , strings(strings)
        , settings(settings)
        , formula(*this) {}

    // Stores the value of a cell, keeping a cell format set before it.
    void setCell(row_t row, col_t col, Cell cell) {
        Cell& stored = at(row, col);
        // A format set before the value lives in an empty stored cell. The cells built by the
        // setters carry format 0, so this copy is how that earlier format survives. A cell that
        // already holds a value takes the incoming format instead.
        if (!stored.isNumber && stored.text.isEmpty())
            cell.format = stored.format;
        stored = std::move(cell);
    }

    // Each row is as long as its last stored cell, and rows never touched stay empty, so rows can
    // differ in length.
    Grid grid(const Styles& styles) const {
        Grid result{name, {}};
        result.cells.reserve(qsizetype(cells.size()));
        for (const std::vector<Cell>& row : cells) {
            QStringList texts;
            texts.reserve(qsizetype(row.size()));
            for (const Cell& cell : row)
                texts << cellText(cell, styles);
            result.cells.append(std::move(texts));
        }
        return result;
    }

    const QString name;

    // One Formula object per sheet is reused for every formula cell on it.
    iface::import_formula* get_formula() override { return &formula; }
    void set_auto(row_t row, col_t col, std::string_view s) override {
        setCell(row, col, {fromUtf8(s)});
    }
    void set_string(row_t row, col_t col, orcus::spreadsheet::string_id_t id) override {
        setCell(row, col, {strings.at(id)});
    }
    void set_value(row_t row, col_t col, double value) override {
        setCell(row, col, {{}, value, true});
    }
    void set_bool(row_t row, col_t col, bool value) override {
        setCell(row, col, {Formula::boolText(value)});
    }
    void set_date_time(row_t row, col_t col, int year, int month, int day, int hour, int minute,
                       double second) override {
        setCell(row, col,
                {dateTimeText(QDate(year, month, day),
                              QTime(hour, minute).addSecs(std::lround(second)))});
    }
    // Setting the format after the value changes only the format, so the two orders end the same.
    void set_format(row_t row, col_t col, size_t xf) override { at(row, col).format = xf; }
    // Formats given for a whole range are ignored.
    void set_format(row_t, col_t, row_t, col_t, size_t) override {}
    // The source cell, format included, is copied to the count rows below it: row 2 with count 3
    // fills rows 3, 4 and 5.
    void fill_down_cells(row_t row, col_t col, row_t count) override {
        const Cell source = at(row, col);
        for (row_t below = 1; below <= count; ++below)
            at(row + below, col) = source;
    }
    // This is the largest grid an .xlsx sheet allows: 1048576 rows by 16384 columns.
    orcus::spreadsheet::range_size_t get_sheet_size() const override { return {1048576, 16384}; }

private:
    Cell& at(row_t row, col_t col) {
        // Unwanted sheets and negative positions write into a scratch cell that is cleared on each
        // call, so nothing is stored and the table never grows.
        if (!wanted || row < 0 || col < 0)
            return ignored = {};
        // Rows and columns grow on demand; the cells skipped in between stay default, empty Cells.
        if (size_t(row) >= cells.size())
            cells.resize(size_t(row) + 1);
        std::vector<Cell>& cellsOfRow = cells[size_t(row)];
        if (size_t(col) >= cellsOfRow.size())
            cellsOfRow.resize(size_t(col) + 1);
        return cellsOfRow[size_t(col)];
    }

    QString cellText(const Cell& cell, const Styles& styles) const {
        if (!cell.isNumber)
            return cell.text;
        if (!styles.showsDate(cell.format))
            return numbers::numberText(cell.number);
        // Example: 1.75 has 1 whole day and 0.75 × 86400 = 64800 seconds, giving the origin plus
        // one day at 18:00:00. 0.5 has 0 days, so it shows as "12:00:00" alone.
        const double days = std::floor(cell.number);
        const QTime time = QTime(0, 0).addSecs(std::lround((cell.number - days) * 86400.0));
        // A time of day alone is stored as a fraction of the first day.
        if (days == 0 && time != QTime(0, 0))
            return dateTimeText({}, time);
        // A whole number of days gives midnight, so only the date is shown.
        return dateTimeText(settings.origin.addDays(qint64(days)), time);
    }

    const bool wanted;
    const SharedStrings& strings;
    // Owned by the GridFactory, which outlives every Sheet.
    const Settings& settings;
    Formula formula;
    std::vector<std::vector<Cell>> cells;
    Cell ignored; // where the cells of a sheet that is not wanted go
};

void Formula::commit() {
    // Formula results are stored like any other value, through setCell.
    sheet.setCell(position.first, position.second, result);
}

// Cell addresses in A1 notation ("B2", "$B$2", "A1:C4") on the first sheet; orcus
// asks for them while it reads the ranges of shared formulas. A text that is no
// address gives A1, since the formulas themselves are not used.
class AddressResolver : public iface::import_reference_resolver {
public:
    // Example: "$B$2" skips $, reads B as column 2, skips $, reads row 2, and gives column 1, row
    // 1. "AA10" gives column 26, row 9. The sheet is always 0.
    orcus::spreadsheet::src_address_t resolve_address(std::string_view address) override {
        orcus::spreadsheet::src_address_t result{0, 0, 0};
        size_t i = 0;
        const auto skipDollar = [&] {
            if (i < address.size() && address[i] == '$')
                ++i;
        };
        skipDollar();
        col_t column = 0;
        for (; i < address.size() && std::isalpha(static_cast<unsigned char>(address[i])); ++i)
            column = column * 26 + (std::toupper(static_cast<unsigned char>(address[i])) - 'A' + 1);
        skipDollar();
        row_t row = 0;
        for (; i < address.size() && std::isdigit(static_cast<unsigned char>(address[i])); ++i)
            row = row * 10 + (address[i] - '0');
        // A missing letter part or digit part leaves the address at A1.
        if (column > 0 && row > 0) {
            result.column = column - 1;
            result.row = row - 1;
        }
        return result;
    }
    orcus::spreadsheet::src_range_t resolve_range(std::string_view range) override {
        // Without a colon, substr(0, npos) is the whole text, and the range is that single cell.
        const size_t colon = range.find(':');
        const auto first = resolve_address(range.substr(0, colon));
        return {first,
                colon == std::string_view::npos ? first : resolve_address(range.substr(colon + 1))};
    }
};

// Records the sheet names and the cells of the wanted sheets into plain grids.
class GridFactory : public iface::import_factory {
public:
    GridFactory(SheetFilter wanted, bool numberFormatsShowDates)
        : wanted(std::move(wanted))
        , styles(numberFormatsShowDates) {}

    // Sheets come back in file order, and an unwanted sheet gives a grid with its name and no
    // cells.
    QList<Grid> grids() const {
        QList<Grid> result;
        for (const auto& sheet : sheets)
            result.append(sheet->grid(styles));
        return result;
    }

    iface::import_global_settings* get_global_settings() override { return &settings; }
    iface::import_shared_strings* get_shared_strings() override { return &strings; }
    iface::import_styles* get_styles() override { return &styles; }
    iface::import_reference_resolver*
    get_reference_resolver(orcus::spreadsheet::formula_ref_context_t) override {
        return &resolver;
    }
    // The filter is asked once for each sheet, when orcus appends it.
    iface::import_sheet* append_sheet(orcus::spreadsheet::sheet_t, std::string_view name) override {
        const QString sheetName = fromUtf8(name);
        sheets.push_back(std::make_unique<Sheet>(sheetName, wanted(sheetName), strings, settings));
        return sheets.back().get();
    }
    // A linear search by name; an unknown name gives nullptr.
    iface::import_sheet* get_sheet(std::string_view name) override {
        const QString sheetName = fromUtf8(name);
        for (const auto& sheet : sheets)
            if (sheet->name == sheetName)
                return sheet.get();
        return nullptr;
    }
    iface::import_sheet* get_sheet(orcus::spreadsheet::sheet_t index) override {
        // An index out of range gives nullptr.
        return index >= 0 && size_t(index) < sheets.size() ? sheets[size_t(index)].get() : nullptr;
    }
    void finalize() override {}

private:
    SheetFilter wanted;
    // The sheets keep references to settings and strings. sheets is declared last, so it is
    // destroyed first and those references never dangle.
    Settings settings;
    SharedStrings strings;
    Styles styles;
    AddressResolver resolver;
    std::vector<std::unique_ptr<Sheet>> sheets;
};

// A single failure is shared by every read that orcus cannot parse.
const ReadFailure kCorrupt{QStringLiteral("文件已损坏，或不是可以读取的 excel 文档")};

template <typename Filter>
QList<Grid> readWithOrcus(const QString& path, const SheetFilter& wanted,
                          bool numberFormatsShowDates) {
    // The factory lives outside the try, so the grids it collected can be returned after the
    // filter is gone.
    GridFactory factory(wanted, numberFormatsShowDates);
    try {
        Filter filter(&factory);
        // The path is passed in the local file-name encoding that QFile uses.
        filter.read_file(QFile::encodeName(path).toStdString());
    } catch (const std::exception&) {
        throw kCorrupt;
    }
    return factory.grids();
}

// GBK text as UTF-8; GB18030 covers every GBK byte sequence.
QByteArray utf8FromGbk(const QByteArray& gbk) {
    // convertEncoding gives no value when the bytes cannot be converted; that becomes a
    // ReadFailure naming both encodings.
    const std::optional<QByteArray> utf8 = convertEncoding(gbk, "GB18030", "UTF-8");
    if (!utf8)
        throw ReadFailure{QStringLiteral("文字既不是 UTF-8 也不是 GBK 编码")};
    return *utf8;
}

// UTF-8 without its byte-order mark and with plain line feeds (the parser would
// keep a carriage return in the last cell of a line): text with the mark or valid
// as UTF-8 is UTF-8, anything else is taken as GBK.
QByteArray csvUtf8(const QByteArray& content) {
    static const QByteArray byteOrderMark("\xEF\xBB\xBF");
    QByteArray utf8;
    if (content.startsWith(byteOrderMark)) {
        utf8 = content.mid(byteOrderMark.size());
    } else {
        // The decoder runs only to learn whether the bytes are valid UTF-8; its text is discarded.
        QStringDecoder decoder(QStringDecoder::Utf8);
        [[maybe_unused]] const QString text = decoder(content);
        utf8 = decoder.hasError() ? utf8FromGbk(content) : content;
    }
    // "\r\n" is replaced before a lone '\r', so "a\r\nb" becomes "a\nb" and not "a\n\nb".
    return utf8.replace("\r\n", "\n").replace('\r', '\n');
}

} // namespace

// Returns true when the relationships part names an absolute target (Target="/…") or any worksheet
// part holds an "inlineStr" cell.
bool xlsxNeedsConversion(const QByteArray& content) {
    try {
        orcus::zip_archive_stream_blob stream(reinterpret_cast<const uint8_t*>(content.constData()),
                                              size_t(content.size()));
        orcus::zip_archive archive(&stream);
        archive.load();
        std::vector<unsigned char> part;
        if (archive.read_file_entry("xl/_rels/workbook.xml.rels", part) &&
            QByteArrayView(part.data(), qsizetype(part.size())).contains("Target=\"/"))
            return true;
        // Every entry is visited, and the loop stops at the first worksheet that has inline
        // strings.
        for (size_t entry = 0; entry < archive.get_file_entry_count(); ++entry) {
            const std::string_view name = archive.get_file_entry_name(entry);
            if (name.starts_with("xl/worksheets/") && archive.read_file_entry(name, part) &&
                QByteArrayView(part.data(), qsizetype(part.size())).contains("\"inlineStr\""))
                return true;
        }
    } catch (const std::exception&) {
        // A broken archive is reported by the reading itself.
    }
    // An archive that cannot be opened gives false.
    return false;
}

QList<Grid> readXlsx(const QString& path, const SheetFilter& wanted) {
    // Only .xlsx turns numbers into dates by their number format.
    return readWithOrcus<orcus::orcus_xlsx>(path, wanted, true);
}

QList<Grid> readOds(const QString& path, const SheetFilter& wanted) {
    // .ods gives dates through set_date_time, so numbers are never read as dates.
    return readWithOrcus<orcus::orcus_ods>(path, wanted, false);
}

Grid readCsv(const QByteArray& content, const QString& sheetName) {
    const QByteArray utf8 = csvUtf8(content);
    // Every sheet the CSV filter makes is wanted, and no number is taken as a date.
    GridFactory factory([](const QString&) { return true; }, false);
    try {
        orcus::orcus_csv filter(&factory);
        filter.read_stream(std::string_view(utf8.constData(), size_t(utf8.size())));
    } catch (const std::exception&) {
        throw kCorrupt;
    }
    const QList<Grid> grids = factory.grids();
    Grid grid{sheetName, {}};
    // The rows of all grids are joined in order under the one name given.
    for (const Grid& part : grids)
        grid.cells += part.cells;
    return grid;
}

} // namespace workbook
