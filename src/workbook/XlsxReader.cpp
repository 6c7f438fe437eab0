#include "core/NumberText.h"
#include "workbook/CellTexts.h"
#include "workbook/SheetCells.h"
#include "workbook/WorkbookFormats.h"
#include "workbook/ZipPackage.h"

#include <QHash>
#include <algorithm>
#include <cctype>
#include <future>
#include <optional>
#include <vector>

namespace workbook {

namespace {

const QString kContentTypes = QStringLiteral("[Content_Types].xml");

// Excel writes characters that XML cannot hold as _xHHHH_, and a literal "_x" that
// would read as such an escape as _x005F_x.
QString unescaped(const QString& text) {
    if (!text.contains(QLatin1String("_x")))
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
    return result;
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
        if (segment == QLatin1String("..")) {
            if (!segments.isEmpty())
                segments.removeLast();
        } else if (segment != QLatin1String(".")) {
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

QHash<QString, Relationship> readRelationships(const ZipPackage& package,
                                               const QString& sourcePart) {
    QHash<QString, Relationship> relationships;
    XmlPart rels(package, relationshipsPart(sourcePart));
    while (nextStartElement(rels.xml)) {
        if (rels.xml.name() != QLatin1String("Relationship"))
            continue;
        const QXmlStreamAttributes attributes = rels.xml.attributes();
        if (attributes.value(QLatin1String("TargetMode")) != QLatin1String("External")) {
            const QString type = attributes.value(QLatin1String("Type")).toString();
            relationships.insert(
                attributes.value(QLatin1String("Id")).toString(),
                {type.mid(type.lastIndexOf(u'/') + 1),
                 resolvePart(sourcePart, attributes.value(QLatin1String("Target")).toString())});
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
        if (types.xml.name() != QLatin1String("Override"))
            continue;
        const QXmlStreamAttributes attributes = types.xml.attributes();
        const QStringView type = attributes.value(QLatin1String("ContentType"));
        const bool workbook = (type.contains(QLatin1String("spreadsheetml")) ||
                               type.startsWith(QLatin1String("application/vnd.ms-excel."))) &&
                              type.endsWith(QLatin1String(".main+xml"));
        if (workbook)
            return resolvePart({}, attributes.value(QLatin1String("PartName")).toString());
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
        if (xml.name() == QLatin1String("rPh"))
            xml.skipCurrentElement();
        else if (xml.name() == QLatin1String("t"))
            text += xml.readElementText();
    }
    return unescaped(text);
}

std::vector<QString> readSharedStrings(const ZipPackage& package, const QString& part) {
    std::vector<QString> strings;
    XmlPart sst(package, part);
    while (nextStartElement(sst.xml)) {
        if (sst.xml.name() == QLatin1String("si"))
            strings.push_back(stringItem(sst.xml));
    }
    sst.checkRead();
    return strings;
}

// For each cell format, whether its number format shows a date.
std::vector<bool> readDateStyles(const ZipPackage& package, const QString& part) {
    QHash<int, QString> codes;
    std::vector<bool> dateStyles;
    XmlPart styles(package, part);
    bool inCellFormats = false;
    while (!styles.xml.atEnd()) {
        styles.xml.readNext();
        const QStringView name = styles.xml.name();
        if (styles.xml.isEndElement() && name == QLatin1String("cellXfs"))
            inCellFormats = false;
        if (!styles.xml.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = styles.xml.attributes();
        const int id = attributes.value(QLatin1String("numFmtId")).toInt();
        if (name == QLatin1String("numFmt"))
            codes.insert(id, attributes.value(QLatin1String("formatCode")).toString());
        else if (name == QLatin1String("cellXfs"))
            inCellFormats = true;
        else if (name == QLatin1String("xf") && inCellFormats)
            dateStyles.push_back(isDateFormat(id, codes.value(id)));
    }
    styles.checkRead();
    return dateStyles;
}

// What a workbook's sheets need to give their cells texts; the shared strings
// come later.
struct Context {
    std::vector<bool> dateStyles;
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

QString cellText(const PendingCell& cell, Context& context) {
    if (cell.type == QLatin1String("inlineStr"))
        return cell.inlineText;
    if (cell.value.isEmpty())
        return {};
    if (cell.type == QLatin1String("str") || cell.type == QLatin1String("e"))
        return unescaped(cell.value);
    if (cell.type == QLatin1String("b"))
        return booleanText(cell.value.trimmed() != QLatin1String("0"));
    if (cell.type == QLatin1String("d"))
        return isoDateText(cell.value);
    const std::optional<double> number = numbers::parseNumber(cell.value);
    if (!number)
        throw reasons::damaged(QStringLiteral("数字 %1 无效").arg(cell.value));
    const bool showsDate = cell.style >= 0 && size_t(cell.style) < context.dateStyles.size() &&
                           context.dateStyles[size_t(cell.style)];
    return context.numbers.text(*number, showsDate);
}

// Stores a cell once its children are read.
void storeCell(SheetCells& cells, const PendingCell& cell, Context& context) {
    if (cell.type == QLatin1String("s")) {
        bool ok = false;
        const qulonglong index = cell.value.toULongLong(&ok);
        if (!ok && !cell.value.isEmpty())
            throw reasons::damaged(QStringLiteral("共享文字 %1 不存在").arg(cell.value));
        if (ok)
            cells.setSharedText(cell.row, cell.column, index);
        return;
    }
    cells.setCell(cell.row, cell.column, cellText(cell, context));
}

// A merged range such as "A1:C2".
void addMerge(SheetCells& cells, QStringView range) {
    const qsizetype colon = range.indexOf(u':');
    const auto first = cellPlace(range.left(colon));
    const auto last = colon < 0 ? first : cellPlace(range.mid(colon + 1));
    cells.addMerge(first.first, last.first, first.second, last.second);
}

// The cells of a sheet, shared strings still to be put in.
SheetCells readSheet(const ZipPackage& package, const QString& part, const QString& name,
                     Context& context) {
    SheetCells cells(name, kSheetRows, kSheetColumns);
    XmlPart sheet(package, part);
    QXmlStreamReader& xml = sheet.xml;
    qint64 row = -1;
    qint64 column = -1;
    PendingCell cell;
    bool inCell = false;
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView element = xml.name();
        if (xml.isEndElement() && element == QLatin1String("c") && inCell) {
            storeCell(cells, cell, context);
            inCell = false;
        }
        if (!xml.isStartElement())
            continue;
        if (element == QLatin1String("v") && inCell) {
            cell.value = xml.readElementText();
            continue;
        }
        const QXmlStreamAttributes attributes = xml.attributes();
        if (element == QLatin1String("row")) {
            const QStringView r = attributes.value(QLatin1String("r"));
            row = r.isEmpty() ? row + 1 : r.toLongLong() - 1;
            column = -1;
            cells.checkPlace(row, 0);
        } else if (element == QLatin1String("c")) {
            const QStringView r = attributes.value(QLatin1String("r"));
            if (r.isEmpty())
                ++column;
            else
                std::tie(row, column) = cellPlace(r);
            cells.checkPlace(row, column);
            cell = {row,
                    column,
                    attributes.value(QLatin1String("t")).toString(),
                    attributes.value(QLatin1String("s")).toLongLong(),
                    {},
                    {}};
            inCell = true;
        } else if (element == QLatin1String("is") && inCell) {
            cell.inlineText = stringItem(xml);
        } else if (element == QLatin1String("f")) {
            xml.skipCurrentElement();
        } else if (element == QLatin1String("mergeCell")) {
            addMerge(cells, attributes.value(QLatin1String("ref")));
        }
    }
    sheet.checkRead();
    return cells;
}

bool readDates1904(const QXmlStreamAttributes& attributes) {
    const QStringView value = attributes.value(QLatin1String("date1904"));
    return value == QLatin1String("1") || value == QLatin1String("true");
}

// The relationship id of a <sheet>: the attribute "id" of the relationships namespace.
QString relationshipId(const QXmlStreamAttributes& attributes) {
    for (const QXmlStreamAttribute& attribute : attributes)
        if (attribute.name() == QLatin1String("id") && !attribute.namespaceUri().isEmpty())
            return attribute.value().toString();
    return {};
}

} // namespace

QList<Grid> readXlsx(const ZipPackage& package, const QString& workbookPart,
                     const SheetFilter& wanted) {
    const QHash<QString, Relationship> relationships = readRelationships(package, workbookPart);

    struct SheetEntry {
        QString name;
        QString id;
    };
    QList<SheetEntry> entries;
    Context context;
    XmlPart book(package, workbookPart);
    while (nextStartElement(book.xml)) {
        const QStringView element = book.xml.name();
        if (element == QLatin1String("workbookPr")) {
            context.numbers = NumberTexts(readDates1904(book.xml.attributes()));
        } else if (element == QLatin1String("sheet")) {
            const QXmlStreamAttributes attributes = book.xml.attributes();
            entries.append(
                {attributes.value(QLatin1String("name")).toString(), relationshipId(attributes)});
        }
    }
    book.checkRead();

    bool anyWanted = false;
    for (const SheetEntry& entry : entries)
        anyWanted = anyWanted || wanted(entry.name);
    // Listing the sheet names needs neither the strings nor the styles. The shared
    // strings, often the larger part, are read on a thread of their own while the
    // sheets are read, and put into their cells afterwards.
    std::future<std::vector<QString>> strings;
    if (anyWanted) {
        for (const Relationship& relationship : relationships) {
            if (relationship.type == QLatin1String("sharedStrings"))
                strings = std::async(std::launch::async,
                                     [part = relationship.part, own = package.reopened()] {
                                         return readSharedStrings(*own, part);
                                     });
            else if (relationship.type == QLatin1String("styles"))
                context.dateStyles = readDateStyles(package, relationship.part);
        }
    }

    std::vector<std::pair<QString, std::optional<SheetCells>>> sheets;
    for (const SheetEntry& entry : entries) {
        const auto relationship = relationships.constFind(entry.id);
        if (relationship == relationships.cend())
            throw reasons::damaged(QStringLiteral("工作表“%1”没有内容").arg(entry.name));
        if (wanted(entry.name) && relationship->type == QLatin1String("worksheet"))
            sheets.emplace_back(entry.name,
                                readSheet(package, relationship->part, entry.name, context));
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
