#include "core/NumberText.h"
#include "workbook/CellTexts.h"
#include "workbook/MemoryBudget.h"
#include "workbook/SheetCells.h"
#include "workbook/WorkbookFormats.h"
#include "workbook/ZipPackage.h"

#include <QHash>
#include <algorithm>
#include <cctype>
#include <future>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace workbook {

namespace {

const QString kContentTypes = QStringLiteral("[Content_Types].xml");

// The namespaces of the parts, in their transitional and strict forms. Elements are
// matched by namespace and local name: Excel puts elements of the same local name
// from its extension namespaces beside them (x15:workbookPr).
const QString kMainNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kStrictMainNs = QStringLiteral("http://purl.oclc.org/ooxml/spreadsheetml/main");
const QString kRelationshipsNs =
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString kContentTypesNs =
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");

// An element of the spreadsheet namespace.
bool isMain(const QXmlStreamReader& xml, QLatin1StringView name) {
    return xml.name() == name &&
           (xml.namespaceUri() == kMainNs || xml.namespaceUri() == kStrictMainNs);
}

// Excel writes characters that XML cannot hold as _xHHHH_, and a literal "_x" that
// would read as such an escape as _x005F_x. An escaped surrogate without its
// partner becomes U+FFFD.
QString unescaped(QString text) {
    if (!text.contains("_x"_L1))
        return text;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            const QStringView digits = QStringView(text).mid(i + 2, 4);
            const bool hex = std::all_of(digits.begin(), digits.end(), [](QChar c) {
                return c.unicode() < 0x80 && std::isxdigit(c.unicode());
            });
            if (hex) {
                result += QChar(char16_t(digits.toUInt(nullptr, 16)));
                i += 6;
                continue;
            }
        }
        result += text[i];
    }
    return withoutLoneSurrogates(std::move(result));
}

// A cell address such as "B2" or "$B$2" as a 0-based row and column. Refuses an
// address beyond XFD1048576 before its digits can overflow.
std::pair<qint64, qint64> cellPlace(QStringView address) {
    qsizetype i = 0;
    const auto skipDollar = [&] {
        if (i < address.size() && address[i] == u'$')
            ++i;
    };
    skipDollar();
    qint64 column = 0;
    for (; i < address.size() && address[i].isLetter() && address[i].unicode() < 0x80; ++i) {
        column = column * 26 + (address[i].toUpper().unicode() - u'A' + 1);
        if (column > kSheetColumns)
            throw reasons::damaged(
                QStringLiteral("单元格地址 %1 超出了表格的范围").arg(address.toString()));
    }
    skipDollar();
    qint64 row = 0;
    for (; i < address.size() && address[i].isDigit() && address[i].unicode() < 0x80; ++i) {
        row = row * 10 + (address[i].unicode() - u'0');
        if (row > kSheetRows)
            throw reasons::damaged(
                QStringLiteral("单元格地址 %1 超出了表格的范围").arg(address.toString()));
    }
    if (column == 0 || row == 0 || i != address.size())
        throw reasons::damaged(QStringLiteral("单元格地址 %1 无效").arg(address.toString()));
    return {row - 1, column - 1};
}

// The part a relationship target names, from the folder of the part that holds it:
// "worksheets/sheet1.xml" from xl/, or "/xl/worksheets/sheet1.xml" as it is.
QString resolvePart(const QString& sourcePart, const QString& target) {
    QStringList segments;
    if (!target.startsWith(u'/'))
        segments = sourcePart.split(u'/').mid(0, sourcePart.count(u'/'));
    for (const QString& segment : target.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == ".."_L1) {
            if (!segments.isEmpty())
                segments.removeLast();
        } else if (segment != "."_L1) {
            segments.append(segment);
        }
    }
    return segments.join(u'/');
}

// The part of the rels of a part: xl/workbook.xml → xl/_rels/workbook.xml.rels.
QString relationshipsPart(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) +
           QStringLiteral(".rels");
}

struct Relationship {
    QString type; // the last segment of the type, e.g. "worksheet"
    QString part;
};

QHash<QString, Relationship> readRelationships(const ZipPackage& package, const QString& sourcePart,
                                               MemoryBudget& budget) {
    QHash<QString, Relationship> relationships;
    XmlPart rels(package, relationshipsPart(sourcePart));
    while (nextStartElement(rels.xml)) {
        if (!isElement(rels.xml, kRelationshipsNs, "Relationship"_L1))
            continue;
        const QXmlStreamAttributes attributes = rels.xml.attributes();
        if (attributes.value("TargetMode"_L1) != "External"_L1) {
            const QString type = attributes.value("Type"_L1).toString();
            budget.charge(MemoryBudget::kHashEntryBytes + MemoryBudget::storedTextBytes(type) +
                          MemoryBudget::storedTextBytes(sourcePart) * 2);
            relationships.insert(
                attributes.value("Id"_L1).toString(),
                {type.mid(type.lastIndexOf(u'/') + 1),
                 resolvePart(sourcePart, attributes.value("Target"_L1).toString())});
        }
    }
    rels.checkRead();
    return relationships;
}

} // namespace

std::optional<QString> xlsxWorkbookPart(const ZipPackage& package) {
    if (!package.contains(kContentTypes))
        return std::nullopt;
    XmlPart types(package, kContentTypes);
    while (nextStartElement(types.xml)) {
        if (!isElement(types.xml, kContentTypesNs, "Override"_L1))
            continue;
        const QXmlStreamAttributes attributes = types.xml.attributes();
        const QStringView type = attributes.value("ContentType"_L1);
        const bool workbook = (type.contains("spreadsheetml"_L1) ||
                               type.startsWith("application/vnd.ms-excel."_L1)) &&
                              type.endsWith(".main+xml"_L1);
        if (workbook)
            return resolvePart({}, attributes.value("PartName"_L1).toString());
    }
    types.checkRead();
    return std::nullopt;
}

namespace {

// The text of a string item (<si>, <is>): its <t> elements, directly or in rich
// text runs, without the phonetic guide (<rPh>) some East-Asian files add.
QString stringItem(QXmlStreamReader& xml) {
    QString text;
    const QString itemName = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == itemName)
            break;
        if (!xml.isStartElement())
            continue;
        if (isMain(xml, "rPh"_L1))
            xml.skipCurrentElement();
        else if (isMain(xml, "t"_L1))
            text += xml.readElementText();
    }
    return unescaped(text);
}

std::vector<QString> readSharedStrings(const ZipPackage& package, const QString& part,
                                       MemoryBudget& budget) {
    std::vector<QString> strings;
    XmlPart sst(package, part);
    while (nextStartElement(sst.xml)) {
        if (!isMain(sst.xml, "si"_L1))
            continue;
        strings.push_back(stringItem(sst.xml));
        // While the list grows, its old block stands beside one twice its size.
        budget.charge(MemoryBudget::storedTextBytes(strings.back()) + 2 * qint64(sizeof(QString)));
    }
    sst.checkRead();
    return strings;
}

// For each cell format, how its number format shows a number.
std::vector<NumberShape> readNumberShapes(const ZipPackage& package, const QString& part,
                                          MemoryBudget& budget) {
    QHash<int, QString> codes;
    std::vector<NumberShape> shapes;
    XmlPart styles(package, part);
    QXmlStreamReader& xml = styles.xml;
    bool inCellFormats = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && isMain(xml, "cellXfs"_L1))
            inCellFormats = false;
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const int id = attributes.value("numFmtId"_L1).toInt();
        if (isMain(xml, "numFmt"_L1)) {
            const QString code = attributes.value("formatCode"_L1).toString();
            budget.charge(MemoryBudget::kHashEntryBytes + MemoryBudget::storedTextBytes(code));
            codes.insert(id, code);
        } else if (isMain(xml, "cellXfs"_L1)) {
            inCellFormats = true;
        } else if (isMain(xml, "xf"_L1) && inCellFormats) {
            budget.charge(sizeof(NumberShape));
            shapes.push_back(numberShape(id, codes.value(id)));
        }
    }
    styles.checkRead();
    return shapes;
}

// What a workbook's sheets need to give their cells texts; the shared strings
// come later.
struct Context {
    std::vector<NumberShape> numberShapes;
    NumberTexts numbers{false};
};

// A cell while its children are read.
struct PendingCell {
    qint64 row = 0;
    qint64 column = 0;
    QString type;
    qsizetype style = 0;
    QString value;
    QString inlineText;
};

// The text of a cell, taking the texts it holds.
QString cellText(PendingCell&& cell, Context& context) {
    if (cell.type == "inlineStr"_L1)
        return std::move(cell.inlineText);
    if (cell.value.isEmpty())
        return {};
    if (cell.type == "str"_L1 || cell.type == "e"_L1)
        return unescaped(std::move(cell.value));
    if (cell.type == "b"_L1)
        return booleanText(cell.value.trimmed() != "0"_L1);
    if (cell.type == "d"_L1)
        return isoDateText(cell.value);
    const std::optional<double> number = numbers::parseNumber(cell.value);
    if (!number)
        throw reasons::damaged(QStringLiteral("数字 %1 无效").arg(cell.value));
    const bool styled = cell.style >= 0 && size_t(cell.style) < context.numberShapes.size();
    return context.numbers.text(*number,
                                styled ? context.numberShapes[size_t(cell.style)] : NumberShape{});
}

// Stores a cell once its children are read.
void storeCell(SheetCells& cells, PendingCell&& cell, Context& context) {
    if (cell.type == "s"_L1) {
        bool ok = false;
        const qulonglong index = cell.value.toULongLong(&ok);
        if (!ok && !cell.value.isEmpty())
            throw reasons::damaged(QStringLiteral("共享文字 %1 不存在").arg(cell.value));
        if (ok)
            cells.setSharedText(cell.row, cell.column, index);
        return;
    }
    const qint64 row = cell.row;
    const qint64 column = cell.column;
    cells.setCell(row, column, cellText(std::move(cell), context));
}

// A merged range such as "A1:C2".
void addMerge(SheetCells& cells, QStringView range) {
    const qsizetype colon = range.indexOf(u':');
    const auto first = cellPlace(range.left(colon));
    const auto last = colon < 0 ? first : cellPlace(range.mid(colon + 1));
    cells.addMerge(first.first, last.first, first.second, last.second);
}

// The 0-based row of a <row r="…">, checked against the sheet's rows before any
// arithmetic: a number past them, however long, is refused as outside the sheet.
qint64 rowIndex(QStringView r) {
    bool ok = false;
    const qint64 number = r.toLongLong(&ok);
    if (ok && number >= 1 && number <= kSheetRows)
        return number - 1;
    const bool numeral = std::all_of(r.begin(), r.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'-' || c == u'+';
    });
    throw reasons::damaged(
        (numeral ? QStringLiteral("行号 %1 超出了表格的范围") : QStringLiteral("行号 %1 无效"))
            .arg(r.toString()));
}

// The cells of a sheet, shared strings still to be put in.
SheetCells readSheet(const ZipPackage& package, const QString& part, const QString& name,
                     Context& context, MemoryBudget& budget) {
    SheetCells cells(name, kSheetRows, kSheetColumns, budget);
    XmlPart sheet(package, part);
    QXmlStreamReader& xml = sheet.xml;
    qint64 row = -1;
    qint64 column = -1;
    PendingCell cell;
    bool inCell = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && inCell && isMain(xml, "c"_L1)) {
            storeCell(cells, std::move(cell), context);
            inCell = false;
        }
        if (!xml.isStartElement())
            continue;
        if (inCell && isMain(xml, "v"_L1)) {
            cell.value = xml.readElementText();
            continue;
        }
        const QXmlStreamAttributes attributes = xml.attributes();
        if (isMain(xml, "row"_L1)) {
            const QStringView r = attributes.value("r"_L1);
            row = r.isEmpty() ? row + 1 : rowIndex(r);
            column = -1;
            cells.checkPlace(row, 0);
        } else if (isMain(xml, "c"_L1)) {
            const QStringView r = attributes.value("r"_L1);
            if (r.isEmpty())
                ++column;
            else
                std::tie(row, column) = cellPlace(r);
            cells.checkPlace(row, column);
            cell = {row,
                    column,
                    attributes.value("t"_L1).toString(),
                    attributes.value("s"_L1).toLongLong(),
                    {},
                    {}};
            inCell = true;
        } else if (inCell && isMain(xml, "is"_L1)) {
            cell.inlineText = stringItem(xml);
        } else if (isMain(xml, "f"_L1)) {
            xml.skipCurrentElement();
        } else if (isMain(xml, "mergeCell"_L1)) {
            addMerge(cells, attributes.value("ref"_L1));
        }
    }
    sheet.checkRead();
    return cells;
}

bool readDates1904(const QXmlStreamAttributes& attributes) {
    const QStringView value = attributes.value("date1904"_L1);
    return value == "1"_L1 || value == "true"_L1;
}

// The relationship id of a <sheet>: the attribute "id" of the relationships namespace.
QString relationshipId(const QXmlStreamAttributes& attributes) {
    static const QString transitional =
        QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
    static const QString strict =
        QStringLiteral("http://purl.oclc.org/ooxml/officeDocument/relationships");
    const QStringView id = attributes.value(transitional, "id"_L1);
    return (id.isEmpty() ? attributes.value(strict, "id"_L1) : id).toString();
}

struct SheetEntry {
    QString name;
    QString id;
};

// What the workbook part says: its sheets in order, and its date system.
struct WorkbookEntries {
    QList<SheetEntry> sheets;
    bool dates1904 = false;
};

WorkbookEntries readWorkbookPart(const ZipPackage& package, const QString& workbookPart,
                                 MemoryBudget& budget) {
    WorkbookEntries entries;
    XmlPart book(package, workbookPart);
    while (nextStartElement(book.xml)) {
        if (isMain(book.xml, "workbookPr"_L1)) {
            entries.dates1904 = readDates1904(book.xml.attributes());
        } else if (isMain(book.xml, "sheet"_L1)) {
            const QXmlStreamAttributes attributes = book.xml.attributes();
            budget.charge(MemoryBudget::kSheetBytes +
                          MemoryBudget::storedTextBytes(attributes.value("name"_L1).toString()));
            entries.sheets.append(
                {attributes.value("name"_L1).toString(), relationshipId(attributes)});
        }
    }
    book.checkRead();
    return entries;
}

} // namespace

QStringList xlsxSheetNames(const ZipPackage& package, const QString& workbookPart,
                           MemoryBudget& budget) {
    QStringList names;
    for (const SheetEntry& entry : readWorkbookPart(package, workbookPart, budget).sheets)
        names << entry.name;
    return names;
}

QList<Grid> readXlsx(const ZipPackage& package, const QString& workbookPart,
                     const SheetFilter& wanted, MemoryBudget& budget) {
    const QHash<QString, Relationship> relationships =
        readRelationships(package, workbookPart, budget);
    const WorkbookEntries book = readWorkbookPart(package, workbookPart, budget);
    const QList<SheetEntry>& entries = book.sheets;
    Context context;
    context.numbers = NumberTexts(book.dates1904);

    bool anyWanted = false;
    for (const SheetEntry& entry : entries)
        anyWanted = anyWanted || wanted(entry.name);
    // Listing the sheet names needs neither the strings nor the styles. The shared
    // strings, often the larger part, are read on a thread of their own while the
    // sheets are read, and put into their cells afterwards.
    std::future<std::vector<QString>> strings;
    if (anyWanted) {
        for (const Relationship& relationship : relationships) {
            if (relationship.type == "sharedStrings"_L1)
                strings = std::async(std::launch::async,
                                     [part = relationship.part, own = package.reopened(), &budget] {
                                         return readSharedStrings(*own, part, budget);
                                     });
            else if (relationship.type == "styles"_L1)
                context.numberShapes = readNumberShapes(package, relationship.part, budget);
        }
    }

    std::vector<std::pair<QString, std::optional<SheetCells>>> sheets;
    for (const SheetEntry& entry : entries) {
        const auto relationship = relationships.constFind(entry.id);
        if (relationship == relationships.cend())
            throw reasons::damaged(QStringLiteral("工作表“%1”没有内容").arg(entry.name));
        if (wanted(entry.name) && relationship->type == "worksheet"_L1)
            sheets.emplace_back(
                entry.name, readSheet(package, relationship->part, entry.name, context, budget));
        else
            sheets.emplace_back(entry.name, std::nullopt);
    }

    const std::vector<QString> sharedStrings =
        strings.valid() ? strings.get() : std::vector<QString>();
    QList<Grid> grids;
    for (auto& [name, cells] : sheets) {
        if (!cells) {
            grids.append({name, {}});
            continue;
        }
        cells->resolveSharedTexts(sharedStrings);
        grids.append(cells->finish());
    }
    return grids;
}

} // namespace workbook
