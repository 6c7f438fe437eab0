#include "workbook/WorkbookFormats.h"

#include "workbook/CellTexts.h"
#include "workbook/MemoryBudget.h"
#include "workbook/SheetCells.h"

#include <QHash>
#include <QtEndian>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>

#include <bit>
#include <memory>
#include <optional>
#include <vector>

// An .xls file is an OLE2 compound file; libgsf finds the Workbook stream in it, and
// the BIFF8 records of that stream are read here: first the workbook globals (sheet
// list, shared strings, cell formats), then the substream of every wanted worksheet.
namespace workbook {

namespace {

// BIFF8 rows and columns.
constexpr qint64 kRowLimit = 65536;
constexpr qint64 kColumnLimit = 256;

const ReadFailure kOldExcel{
    QStringLiteral("这是 Excel 95 或更早的格式，请用 excel 另存为 .xlsx 后再试")};
const ReadFailure kNotAWorkbook{reasons::kNotAWorkbook};

// ---- The compound file ----

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T> using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};

void ignoreMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// libgsf is initialised once, before its first use. Its warnings about damaged
// compound files are not for the seller: the reader refuses such a file itself.
// Some of them carry no log domain at all.
void initGsf() {
    [[maybe_unused]] static const bool initialized = [] {
        gsf_init();
        for (const char* domain : {"libgsf", "libgsf:msole"})
            g_log_set_handler(domain, GLogLevelFlags(G_LOG_LEVEL_MASK), ignoreMessage, nullptr);
        return true;
    }();
}

// Swallows the GLib messages without a log domain while libgsf reads a file.
class QuietGLib {
public:
    QuietGLib()
        : handler(g_log_set_handler(nullptr, GLogLevelFlags(G_LOG_LEVEL_MASK), ignoreMessage,
                                    nullptr)) {}
    ~QuietGLib() { g_log_remove_handler(nullptr, handler); }
    QuietGLib(const QuietGLib&) = delete;
    QuietGLib& operator=(const QuietGLib&) = delete;

private:
    guint handler;
};

// The root folder of a compound file held in memory.
class CompoundFile {
public:
    explicit CompoundFile(const QByteArray& content)
        : memory(gsf_input_memory_new(reinterpret_cast<const guint8*>(content.constData()),
                                      content.size(), FALSE)) {
        GError* error = nullptr;
        root.reset(gsf_infile_msole_new(memory.get(), &error));
        const std::unique_ptr<GError, GErrorFree> errorHolder(error);
        if (!root)
            throw content.startsWith(kCompoundFileMagic)
                ? reasons::damaged(QStringLiteral("复合文档无法打开"))
                : kNotAWorkbook;
    }

    bool contains(const char* name) const { return indexOf(name) >= 0; }

    // The stream of that name in the root folder, or null when there is none.
    GObjectPtr<GsfInput> open(const char* name) const {
        const int index = indexOf(name);
        if (index < 0)
            return {};
        GObjectPtr<GsfInput> stream(gsf_infile_child_by_index(root.get(), index));
        if (!stream)
            throw reasons::damaged(QStringLiteral("复合文档无法打开"));
        return stream;
    }

private:
    // A compound file compares names without regard to case, so a writer may spell
    // "Workbook" in any case.
    int indexOf(const char* name) const {
        const int count = gsf_infile_num_children(root.get());
        for (int i = 0; i < count; ++i) {
            const char* childName = gsf_infile_name_by_index(root.get(), i);
            if (childName && g_ascii_strcasecmp(childName, name) == 0)
                return i;
        }
        return -1;
    }

    GObjectPtr<GsfInput> memory;
    GObjectPtr<GsfInfile> root;
};

// The whole stream. It cannot be longer than the file holding it, so a size the
// directory merely claims allocates nothing.
QByteArray readWhole(GsfInput* stream, qsizetype fileSize, MemoryBudget& budget) {
    const gsf_off_t size = gsf_input_size(stream);
    if (size > kMaxBytes)
        throw ReadFailure{reasons::kTooLarge};
    if (size < 0 || size > fileSize)
        throw reasons::damaged(QStringLiteral("数据流的长度不对"));
    budget.charge(size);
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (size > 0 && !gsf_input_read(stream, size_t(size), reinterpret_cast<guint8*>(bytes.data())))
        throw reasons::damaged(QStringLiteral("数据流读取失败"));
    return bytes;
}

// The workbook stream: "Workbook" as Excel 97 and later name it, or "Book" as older
// versions and some other writers do; its BOF record tells the BIFF version. A bare
// BIFF2–4 file holds no stream and is refused as too old.
QByteArray workbookStream(const QByteArray& content, MemoryBudget& budget) {
    if (isBareBiff(content))
        throw kOldExcel;
    initGsf();
    const QuietGLib quiet;
    const CompoundFile file(content);
    // A password-protected .xlsx is stored as a compound file with these two streams.
    if (file.contains("EncryptionInfo") || file.contains("EncryptedPackage"))
        throw ReadFailure{reasons::kEncrypted};
    GObjectPtr<GsfInput> stream = file.open("Workbook");
    if (!stream)
        stream = file.open("Book");
    if (!stream)
        throw kNotAWorkbook;
    return readWhole(stream.get(), content.size(), budget);
}

// ---- Records ----

enum RecordType : quint16 {
    kFormula = 0x0006,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kFilePass = 0x002F,
    kContinue = 0x003C,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kRString = 0x00D6,
    kXf = 0x00E0,
    kMergedCells = 0x00E5,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRk = 0x027E,
    kFormat = 0x041E,
    kBof = 0x0809,
    // The BOF records of BIFF2, BIFF3 and BIFF4.
    kBof2 = 0x0009,
    kBof3 = 0x0209,
    kBof4 = 0x0409,
};

constexpr quint16 kBiff8 = 0x0600;

quint16 le16(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

// One record: its type, its body, and the bytes of the stream after it, where
// CONTINUE records carry on a body that did not fit into one record.
struct Record {
    quint16 type = 0;
    QByteArrayView body;
    QByteArrayView after;

    // Throws unless the body holds at least `length` bytes.
    void require(qsizetype length) const {
        if (body.size() < length)
            throw reasons::damaged(QStringLiteral("记录太短"));
    }
    // A little-endian number at a place the caller has required.
    template <typename T> T field(qsizetype at) const {
        return qFromLittleEndian<T>(body.data() + at);
    }
    double doubleField(qsizetype at) const { return std::bit_cast<double>(field<quint64>(at)); }
};

// Walks the records of the stream from one place on. Every record passed counts
// against `walkable`, the stream's length: sheet substreams never overlap, so sheets
// pointing into each other cannot make a small file take long to read.
class RecordWalk {
public:
    RecordWalk(QByteArrayView stream, qsizetype start, qsizetype& walkable)
        : rest(stream.sliced(start))
        , walkable(walkable) {}

    Record next() {
        if (rest.isEmpty())
            throw reasons::damaged(QStringLiteral("缺少结束记录"));
        if (rest.size() < 4)
            throw reasons::damaged(QStringLiteral("记录不完整"));
        const quint16 length = le16(rest, 2);
        if (rest.size() - 4 < length)
            throw reasons::damaged(QStringLiteral("记录超出了数据流"));
        walkable -= 4 + length;
        if (walkable < 0)
            throw reasons::damaged(QStringLiteral("工作表相互重叠"));
        const Record record{le16(rest, 0), rest.sliced(4, length), rest.sliced(4 + length)};
        rest = record.after;
        return record;
    }

private:
    QByteArrayView rest;
    qsizetype& walkable;
};

// Reads a record's body field by field and passes on into the CONTINUE records
// after it. Where the characters of a text run on into a CONTINUE record, that
// record starts with a new option byte, since the two pieces may be stored as
// Latin-1 and as UTF-16 independently; every other field runs on as raw bytes.
class ContinuedReader {
public:
    explicit ContinuedReader(const Record& record)
        : piece(record.body)
        , after(record.after) {}

    bool atEnd() const { return at == piece.size() && !continues(); }

    quint8 byte() {
        while (at == piece.size())
            enterContinue();
        return quint8(piece[at++]);
    }

    template <typename T> T number() {
        T value = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            value = T(value | T(T(byte()) << (8 * i)));
        return value;
    }

    void skip(qint64 count) {
        while (count > 0) {
            if (at == piece.size())
                enterContinue();
            const qint64 step = qMin<qint64>(count, piece.size() - at);
            at += step;
            count -= step;
        }
    }

    // An XLUnicodeString: a 16-bit character count, an option byte, the characters.
    QString unicodeString() {
        const quint16 count = number<quint16>();
        const bool wide = byte() & kHighByte;
        return characters(count, wide);
    }

    // A ShortXLUnicodeString: the same with an 8-bit character count.
    QString shortUnicodeString() {
        const quint8 count = byte();
        const bool wide = byte() & kHighByte;
        return characters(count, wide);
    }

    // A shared string: an XLUnicodeString whose option byte may announce rich-text
    // runs and East Asian phonetic data after the characters; both are skipped.
    QString richExtendedString() {
        const quint16 count = number<quint16>();
        const quint8 options = byte();
        const quint16 runs = (options & kRichText) ? number<quint16>() : 0;
        const quint32 extension = (options & kExtension) ? number<quint32>() : 0;
        QString text = characters(count, options & kHighByte);
        skip(qint64(runs) * 4 + extension);
        return text;
    }

private:
    static constexpr quint8 kHighByte = 0x01;
    static constexpr quint8 kExtension = 0x04;
    static constexpr quint8 kRichText = 0x08;

    bool continues() const { return after.size() >= 4 && le16(after, 0) == kContinue; }

    void enterContinue() {
        if (!continues())
            throw reasons::damaged(QStringLiteral("文字超出了记录"));
        const quint16 length = le16(after, 2);
        if (after.size() - 4 < length)
            throw reasons::damaged(QStringLiteral("记录超出了数据流"));
        piece = after.sliced(4, length);
        at = 0;
        after = after.sliced(4 + length);
    }

    QString characters(qsizetype count, bool wide) {
        QString text;
        while (count > 0) {
            if (at == piece.size()) {
                enterContinue();
                wide = byte() & kHighByte;
            }
            const qsizetype width = wide ? 2 : 1;
            const qsizetype fitting = qMin(count, (piece.size() - at) / width);
            if (fitting == 0)
                throw reasons::damaged(QStringLiteral("文字超出了记录"));
            appendCharacters(text, piece.sliced(at, fitting * width), wide);
            at += fitting * width;
            count -= fitting;
        }
        return withoutLoneSurrogates(std::move(text));
    }

    static void appendCharacters(QString& text, QByteArrayView bytes, bool wide) {
        if (!wide) {
            text.append(QLatin1StringView(bytes));
            return;
        }
        const qsizetype start = text.size();
        text.resize(start + bytes.size() / 2);
        qFromLittleEndian<quint16>(bytes.data(), bytes.size() / 2, text.data() + start);
    }

    QByteArrayView piece; // the body or CONTINUE record being read
    qsizetype at = 0;
    QByteArrayView after;
};

// ---- Workbook globals ----

struct SheetEntry {
    QString name;
    quint32 offset = 0; // of the sheet's BOF record in the stream
    bool worksheet = false;
};

struct Globals {
    std::vector<SheetEntry> sheets;
    QList<QString> sharedStrings;
    std::vector<quint16> cellFormats; // the number format of each cell format, in order
    QHash<quint16, QString> formatCodes;
    bool dates1904 = false;
};

// The first record of the stream tells the BIFF version.
void checkWorkbookStart(const Record& bof) {
    if (bof.type == kBof2 || bof.type == kBof3 || bof.type == kBof4)
        throw kOldExcel;
    if (bof.type != kBof)
        throw reasons::damaged(QStringLiteral("开头不是 BOF 记录"));
    bof.require(2);
    if (bof.field<quint16>(0) != kBiff8)
        throw kOldExcel;
}

SheetEntry readBoundSheet(const Record& record) {
    constexpr quint8 kWorksheetKind = 0;
    ContinuedReader reader(record);
    SheetEntry sheet;
    sheet.offset = reader.number<quint32>();
    reader.skip(1); // whether the sheet is hidden
    sheet.worksheet = reader.byte() == kWorksheetKind;
    sheet.name = reader.shortUnicodeString();
    return sheet;
}

// The declared counts are not trusted: strings are read while the record and its
// CONTINUE records hold any, up to the number the table claims.
QList<QString> readSharedStrings(const Record& record, MemoryBudget& budget) {
    ContinuedReader reader(record);
    reader.skip(4); // how often the cells use the strings
    const quint32 unique = reader.number<quint32>();
    QList<QString> strings;
    while (quint32(strings.size()) < unique && !reader.atEnd()) {
        strings.append(reader.richExtendedString());
        budget.charge(MemoryBudget::storedTextBytes(strings.last()));
    }
    return strings;
}

void readGlobalRecord(const Record& record, Globals& globals, MemoryBudget& budget) {
    switch (record.type) {
    case kFilePass:
        throw ReadFailure{reasons::kEncrypted};
    case kDateMode:
        record.require(2);
        globals.dates1904 = record.field<quint16>(0) == 1;
        break;
    case kFormat: {
        ContinuedReader reader(record);
        const quint16 id = reader.number<quint16>();
        const QString code = reader.unicodeString();
        budget.charge(MemoryBudget::kHashEntryBytes + MemoryBudget::storedTextBytes(code));
        globals.formatCodes.insert(id, code);
        break;
    }
    case kXf:
        record.require(4);
        // The format's number and, later, its shape.
        budget.charge(sizeof(quint16) + sizeof(NumberShape));
        globals.cellFormats.push_back(record.field<quint16>(2));
        break;
    case kBoundSheet:
        globals.sheets.push_back(readBoundSheet(record));
        budget.charge(MemoryBudget::kSheetBytes +
                      MemoryBudget::storedTextBytes(globals.sheets.back().name));
        break;
    case kSst:
        globals.sharedStrings = readSharedStrings(record, budget);
        break;
    default:
        break;
    }
}

// The globals; for a sheet list alone, of them only the sheets (and a password).
Globals readGlobals(QByteArrayView stream, qsizetype& walkable, MemoryBudget& budget,
                    bool sheetListOnly) {
    RecordWalk walk(stream, 0, walkable);
    checkWorkbookStart(walk.next());
    Globals globals;
    for (Record record = walk.next(); record.type != kEof; record = walk.next())
        if (!sheetListOnly || record.type == kBoundSheet || record.type == kFilePass)
            readGlobalRecord(record, globals, budget);
    return globals;
}

// How number cells read: as dates or elapsed times where their cell format shows
// one.
class NumberStyle {
public:
    explicit NumberStyle(const Globals& globals)
        : texts(globals.dates1904) {
        shapes.reserve(globals.cellFormats.size());
        for (const quint16 format : globals.cellFormats)
            shapes.push_back(numberShape(format, globals.formatCodes.value(format)));
    }

    // A cell format the workbook does not define shows the number as it is.
    QString text(double value, quint16 cellFormat) {
        return texts.text(value, cellFormat < shapes.size() ? shapes[cellFormat] : NumberShape{});
    }

private:
    std::vector<NumberShape> shapes;
    NumberTexts texts;
};

// ---- Worksheets ----

// An RK number: 30 bits of an integer or of a double's high bits, divided by 100
// when the lowest bit says so.
double rkValue(quint32 rk) {
    const double value = (rk & 0x02) ? double(qint32(rk) >> 2)
                                     : std::bit_cast<double>(quint64(rk & 0xFFFFFFFC) << 32);
    return (rk & 0x01) ? value / 100 : value;
}

QString errorText(quint8 code) {
    for (const ErrorValue& error : kErrorValues)
        if (error.code == code)
            return QString::fromUtf16(error.text);
    throw reasons::damaged(QStringLiteral("未知的错误值"));
}

QString boolErrText(quint8 value, bool isError) {
    return isError ? errorText(value) : booleanText(value != 0);
}

// The sheet offset must lead to a BOF record inside the stream.
void checkSheetStart(QByteArrayView stream, const SheetEntry& sheet) {
    if (qsizetype(sheet.offset) > stream.size() - 4)
        throw reasons::damaged(QStringLiteral("工作表的位置超出了数据流"));
    if (le16(stream, sheet.offset) != kBof)
        throw reasons::damaged(QStringLiteral("工作表不以 BOF 记录开始"));
}

// Reads the cell records of one worksheet substream.
class SheetReader {
public:
    SheetReader(const QString& name, const QList<QString>& sharedStrings, NumberStyle& numbers,
                MemoryBudget& budget)
        : cells(name, kRowLimit, kColumnLimit, budget)
        , sharedStrings(sharedStrings)
        , numbers(numbers) {}

    // From the record after the sheet's BOF up to its EOF; the BOF and EOF records of
    // embedded charts nest inside, and their records are no cells of the sheet.
    void reserve(qsizetype count) { cells.reserve(count); }

    Grid read(RecordWalk& walk) {
        int nestedCharts = 0;
        for (Record record = walk.next(); record.type != kEof || nestedCharts > 0;
             record = walk.next()) {
            if (record.type == kBof)
                ++nestedCharts;
            else if (record.type == kEof)
                --nestedCharts;
            else if (nestedCharts == 0)
                readRecord(record);
        }
        return cells.finish();
    }

private:
    struct Place {
        quint16 row, column;
    };

    static Place placeOf(const Record& record) {
        return {record.field<quint16>(0), record.field<quint16>(2)};
    }

    void readRecord(const Record& record) {
        switch (record.type) {
        case kNumber:
            record.require(14);
            setNumber(placeOf(record), record.field<quint16>(4), record.doubleField(6));
            break;
        case kRk:
            record.require(10);
            setNumber(placeOf(record), record.field<quint16>(4), rkValue(record.field<quint32>(6)));
            break;
        case kMulRk:
            readMulRk(record);
            break;
        case kLabelSst:
            record.require(10);
            setText(placeOf(record), sharedString(record.field<quint32>(6)));
            break;
        case kLabel:
        case kRString:
            readLabel(record);
            break;
        case kBoolErr:
            record.require(8);
            setText(placeOf(record), boolErrText(record.field<quint8>(6), record.field<quint8>(7)));
            break;
        case kFormula:
            readFormula(record);
            break;
        case kString:
            readFormulaString(record);
            break;
        case kMergedCells:
            readMerges(record);
            break;
        default:
            break;
        }
    }

    void setText(Place place, QString text) {
        cells.setCell(place.row, place.column, std::move(text));
    }

    void setNumber(Place place, quint16 cellFormat, double value) {
        setText(place, numbers.text(value, cellFormat));
    }

    const QString& sharedString(quint32 index) const {
        if (index >= quint32(sharedStrings.size()))
            throw reasons::damaged(QStringLiteral("共享字符串的序号超出范围"));
        return sharedStrings[index];
    }

    // A row of RK numbers: the row, the first column, a cell format and an RK number
    // for each cell, the last column.
    void readMulRk(const Record& record) {
        constexpr qsizetype kCellSize = 6;
        record.require(6 + kCellSize);
        const qsizetype count = (record.body.size() - 6) / kCellSize;
        const Place first = placeOf(record);
        const quint16 lastColumn = record.field<quint16>(record.body.size() - 2);
        if ((record.body.size() - 6) % kCellSize != 0 || lastColumn - first.column + 1 != count)
            throw reasons::damaged(QStringLiteral("MULRK 记录的长度不对"));
        cells.checkPlace(first.row, lastColumn);
        for (qsizetype i = 0; i < count; ++i) {
            const qsizetype at = 4 + i * kCellSize;
            setNumber({first.row, quint16(first.column + i)}, record.field<quint16>(at),
                      rkValue(record.field<quint32>(at + 2)));
        }
    }

    // LABEL and RSTRING: the cell, then its text; the formatting runs of RSTRING after
    // the text are not needed.
    void readLabel(const Record& record) {
        record.require(6);
        ContinuedReader reader(record);
        reader.skip(6);
        setText(placeOf(record), reader.unicodeString());
    }

    // A formula cell shows its stored result. The result is a number unless its top
    // two bytes are 0xFFFF; then its first byte tells a text (held by the STRING
    // record that follows), a boolean, an error or an empty text.
    void readFormula(const Record& record) {
        enum Result : quint8 { kText = 0, kBoolean = 1, kError = 2, kEmptyText = 3 };
        record.require(14);
        const Place place = placeOf(record);
        pendingText.reset();
        if (record.field<quint16>(12) != 0xFFFF) {
            setNumber(place, record.field<quint16>(4), record.doubleField(6));
            return;
        }
        const quint8 result = record.field<quint8>(6);
        switch (result) {
        case kText:
            pendingText = place;
            break;
        case kBoolean:
        case kError:
            setText(place, boolErrText(record.field<quint8>(8), result == kError));
            break;
        case kEmptyText:
            setText(place, {});
            break;
        default:
            throw reasons::damaged(QStringLiteral("未知的公式结果"));
        }
    }

    void readFormulaString(const Record& record) {
        if (!pendingText)
            return;
        ContinuedReader reader(record);
        setText(*pendingText, reader.unicodeString());
        pendingText.reset();
    }

    void readMerges(const Record& record) {
        constexpr qsizetype kRangeSize = 8;
        record.require(2);
        const quint16 count = record.field<quint16>(0);
        record.require(2 + count * kRangeSize);
        for (qsizetype at = 2; at < 2 + count * kRangeSize; at += kRangeSize)
            cells.addMerge(record.field<quint16>(at), record.field<quint16>(at + 2),
                           record.field<quint16>(at + 4), record.field<quint16>(at + 6));
    }

    SheetCells cells;
    const QList<QString>& sharedStrings;
    NumberStyle& numbers;
    // The formula cell whose text result the next STRING record holds.
    std::optional<Place> pendingText;
};

Grid readSheet(QByteArrayView stream, const SheetEntry& sheet, const Globals& globals,
               NumberStyle& numbers, qsizetype& walkable, MemoryBudget& budget) {
    RecordWalk walk(stream, sheet.offset, walkable);
    walk.next(); // the sheet's BOF, checked before
    SheetReader reader(sheet.name, globals.sharedStrings, numbers, budget);
    // A cell record takes at least 10 bytes of the stream.
    reader.reserve((stream.size() - sheet.offset) / 10);
    return reader.read(walk);
}

} // namespace

bool isBareBiff(const QByteArray& content) {
    constexpr quint16 kWorksheet = 0x0010, kChart = 0x0020, kMacros = 0x0040, kBook = 0x0100;
    if (content.size() < 8)
        return false;
    const quint16 type = le16(content, 0);
    const quint16 length = le16(content, 2);
    const quint16 kind = le16(content, 6);
    return (type == kBof2 || type == kBof3 || type == kBof4) && length >= 4 && length <= 16 &&
           (kind == kWorksheet || kind == kChart || kind == kMacros || kind == kBook);
}

QList<Grid> readXls(const QByteArray& content, const SheetFilter& wanted, MemoryBudget& budget) {
    const QByteArray stream = workbookStream(content, budget);
    qsizetype walkable = stream.size();
    const Globals globals = readGlobals(stream, walkable, budget, false);
    NumberStyle numbers(globals);
    QList<Grid> grids;
    grids.reserve(qsizetype(globals.sheets.size()));
    for (const SheetEntry& sheet : globals.sheets) {
        if (sheet.worksheet)
            checkSheetStart(stream, sheet);
        if (sheet.worksheet && wanted(sheet.name))
            grids.append(readSheet(stream, sheet, globals, numbers, walkable, budget));
        else
            grids.append(Grid{sheet.name, {}});
    }
    return grids;
}

QStringList xlsSheetNames(const QByteArray& content, MemoryBudget& budget) {
    const QByteArray stream = workbookStream(content, budget);
    qsizetype walkable = stream.size();
    QStringList names;
    for (const SheetEntry& sheet : readGlobals(stream, walkable, budget, true).sheets)
        names << sheet.name;
    return names;
}

} // namespace workbook
