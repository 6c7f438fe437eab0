#include "workbook/CellTexts.h"
#include "workbook/MemoryBudget.h"
#include "workbook/OdsTableNames.h"
#include "workbook/SheetCells.h"
#include "workbook/WorkbookFormats.h"
#include "workbook/ZipPackage.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace workbook {

namespace {

const QString kMimetype = QStringLiteral("mimetype");
const QString kManifest = QStringLiteral("META-INF/manifest.xml");
const QString kContent = QStringLiteral("content.xml");

const QString kOfficeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kTextNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kCalcExtNs =
    QStringLiteral("urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0");
const QString kManifestNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");

bool isTable(const QXmlStreamReader& xml, QLatin1StringView name) {
    return isElement(xml, kOdfTableNs, name);
}

bool isText(const QXmlStreamReader& xml, QLatin1StringView name) {
    return isElement(xml, kTextNs, name);
}

// The text of a cell's paragraphs, one line each. Blanks follow the format: a run
// of blanks, tabs and line feeds in the file is one blank, none at a paragraph's
// start; <text:s text:c="n"/> is n blanks, <text:tab/> a tab, <text:line-break/> a
// line feed. Notes attached to the cell are not its text.
class ParagraphText {
public:
    explicit ParagraphText(QXmlStreamReader& xml)
        : xml(xml) {}

    // Reads the children of the current cell up to its end element.
    QString read() {
        QString text;
        bool first = true;
        while (xml.readNextStartElement()) {
            if (!isText(xml, "p"_L1) && !isText(xml, "h"_L1)) {
                xml.skipCurrentElement();
                continue;
            }
            if (!first)
                text += u'\n';
            first = false;
            paragraph(text);
        }
        return text;
    }

private:
    // Appends the text of the current paragraph, up to its end element.
    void paragraph(QString& text) {
        const qsizetype start = text.size();
        bool pendingBlank = false;
        const auto flushBlank = [&] {
            if (pendingBlank)
                text += u' ';
            pendingBlank = false;
        };
        int depth = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement()) {
                if (depth-- == 0)
                    break;
            } else if (xml.isCharacters()) {
                const QStringView characters = xml.text();
                for (qsizetype i = 0; i < characters.size();) {
                    if (isBlank(characters[i])) {
                        pendingBlank = text.size() > start;
                        ++i;
                        continue;
                    }
                    qsizetype end = i + 1;
                    while (end < characters.size() && !isBlank(characters[end]))
                        ++end;
                    flushBlank();
                    text += characters.mid(i, end - i);
                    i = end;
                }
            } else if (xml.isStartElement()) {
                const bool note =
                    isElement(xml, kOfficeNs, "annotation"_L1) || isText(xml, "note"_L1);
                if (note) {
                    xml.skipCurrentElement();
                    continue;
                }
                ++depth;
                flushBlank();
                if (isText(xml, "s"_L1)) {
                    const qsizetype blanks = spaceCount();
                    if (text.size() + blanks > kMaxCellText)
                        throw reasons::cellTooLong();
                    text += QString(blanks, u' ');
                } else if (isText(xml, "tab"_L1))
                    text += u'\t';
                else if (isText(xml, "line-break"_L1))
                    text += u'\n';
                // Spans, links and fields: their text belongs to the paragraph.
            }
            if (text.size() > kMaxCellText)
                throw reasons::cellTooLong();
        }
        flushBlank();
    }

    static bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

    qsizetype spaceCount() const {
        const QStringView count = xml.attributes().value(kTextNs, "c"_L1);
        if (count.isEmpty())
            return 1;
        bool ok = false;
        const qsizetype n = count.toLongLong(&ok);
        if (!ok || n < 0)
            throw reasons::damaged(QStringLiteral("空格数 %1 无效").arg(count.toString()));
        if (n > kMaxCellText)
            throw reasons::cellTooLong();
        return n;
    }

    QXmlStreamReader& xml;
};

// A time value such as PT13H45M00S as 13:45:00, and -PT01H30M30.6S as -01:30:31:
// an elapsed time of hours, minutes and seconds, rounded as the spreadsheet
// programs show it.
QString timeValueText(QStringView value, NumberTexts& numbers) {
    static const QRegularExpression duration(
        QStringLiteral("^(-?)PT(\\d+)H(\\d+)M(\\d+(?:[.,]\\d+)?)S$"));
    const QRegularExpressionMatch match = duration.match(value.toString());
    if (!match.hasMatch())
        return value.toString();
    const double seconds = match.captured(2).toDouble() * 3600 + match.captured(3).toDouble() * 60 +
                           match.captured(4).replace(u',', u'.').toDouble();
    const double days = (match.captured(1).isEmpty() ? seconds : -seconds) / 86400;
    return numbers.text(days, {NumberShape::Elapsed, NumberShape::Hours, NumberShape::Seconds, 2});
}

// The value of the current cell as a spreadsheet program shows it, reading the
// cell up to its end element: the typed value, or the text of its paragraphs for
// texts and formula errors.
QString cellText(QXmlStreamReader& xml, const QXmlStreamAttributes& attributes,
                 NumberTexts& numbers) {
    const QString paragraphs = ParagraphText(xml).read();
    const QStringView type = attributes.value(kOfficeNs, "value-type"_L1);
    // A formula's error shows as its text; Excel stores the value 0 beside it.
    if (attributes.value(kCalcExtNs, "value-type"_L1) == "error"_L1 ||
        (attributes.hasAttribute(kOdfTableNs, "formula"_L1) && isErrorText(paragraphs)))
        return paragraphs;
    if (type == "float"_L1 || type == "percentage"_L1 || type == "currency"_L1) {
        bool ok = false;
        const double value = attributes.value(kOfficeNs, "value"_L1).toDouble(&ok);
        if (!ok)
            return paragraphs;
        // LibreOffice stores a comparison's result as the number 1 or 0 and shows
        // it as TRUE or FALSE, which only the cell's paragraph tells.
        if ((value == 1 || value == 0) && paragraphs == booleanText(value == 1))
            return paragraphs;
        return numbers.text(value, NumberShape{});
    }
    if (type == "date"_L1)
        return isoDateText(attributes.value(kOfficeNs, "date-value"_L1));
    if (type == "time"_L1)
        return timeValueText(attributes.value(kOfficeNs, "time-value"_L1), numbers);
    if (type == "boolean"_L1)
        return booleanText(attributes.value(kOfficeNs, "boolean-value"_L1) == "true"_L1);
    if (type == "string"_L1 && attributes.hasAttribute(kOfficeNs, "string-value"_L1))
        return attributes.value(kOfficeNs, "string-value"_L1).toString();
    return paragraphs;
}

// The cells of one table, read row by row. Repeated rows and columns cost nothing
// while they are empty; a repeat of cells with content stays inside the sheet and
// shares the text of its first cell.
class TableReader {
public:
    TableReader(QXmlStreamReader& xml, const QString& name, NumberTexts& numbers,
                MemoryBudget& budget)
        : xml(xml)
        , numbers(numbers)
        , cells(name, kSheetRows, kSheetColumns, budget) {}

    // Reads up to the end element of the table.
    Grid read() {
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && isTable(xml, "table"_L1))
                break;
            if (!xml.isStartElement())
                continue;
            if (isTable(xml, "table-row"_L1))
                readRow();
        }
        return cells.finish();
    }

private:
    void readRow() {
        const qint64 rowRepeat = repeats(xml.attributes(), "number-rows-repeated"_L1, kSheetRows);
        const qsizetype rowStart = cells.size();
        qint64 column = 0;
        while (xml.readNextStartElement()) {
            const bool covered = isTable(xml, "covered-table-cell"_L1);
            if (!covered && !isTable(xml, "table-cell"_L1)) {
                xml.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes attributes = xml.attributes();
            const qint64 columnRepeat =
                repeats(attributes, "number-columns-repeated"_L1, kSheetColumns);
            // A covered cell is hidden under a merged cell: it takes its place in the
            // row, and a spreadsheet program shows nothing of it.
            QString text;
            if (covered)
                xml.skipCurrentElement();
            else
                text = cellText(xml, attributes, numbers);
            if (!text.isEmpty()) {
                cells.setCell(row, column, std::move(text));
                cells.repeatCells(cells.size() - 1, 0, 1, columnRepeat - 1);
            }
            column += columnRepeat;
        }
        cells.repeatCells(rowStart, 1, 0, rowRepeat - 1);
        row += rowRepeat;
    }

    // A repeat count: at least 1, and no more than one past the sheet's end, where
    // it can only be counting empty cells.
    static qint64 repeats(const QXmlStreamAttributes& attributes, QLatin1StringView name,
                          qint64 limit) {
        bool ok = false;
        const qint64 count = attributes.value(kOdfTableNs, name).toLongLong(&ok);
        return ok && count > 1 ? std::min(count, limit + 1) : 1;
    }

    QXmlStreamReader& xml;
    NumberTexts& numbers;
    SheetCells cells;
    qint64 row = 0;
};

// Whether the manifest marks any part as encrypted.
bool isEncrypted(const ZipPackage& package) {
    if (!package.contains(kManifest))
        return false;
    XmlPart manifest(package, kManifest);
    while (nextStartElement(manifest.xml))
        if (isElement(manifest.xml, kManifestNs, "encryption-data"_L1))
            return true;
    manifest.checkRead();
    return false;
}

} // namespace

bool isOds(const ZipPackage& package) {
    return package.contains(kMimetype) &&
           package.read(kMimetype).startsWith("application/vnd.oasis.opendocument.spreadsheet");
}

QStringList odsSheetNames(const ZipPackage& package, MemoryBudget& budget) {
    if (isEncrypted(package))
        throw ReadFailure{reasons::kEncrypted};
    // The tables' cells are passed over unread, so their CRC would be the most of
    // the work; a damage in them shows when the sheets are read.
    const std::unique_ptr<QIODevice> content = package.openUnchecked(kContent);
    const QStringList names = odsTableNames(*content);
    for (const QString& name : names)
        budget.charge(MemoryBudget::kSheetBytes + MemoryBudget::storedTextBytes(name));
    return names;
}

QList<Grid> readOds(const ZipPackage& package, const SheetFilter& wanted, MemoryBudget& budget) {
    if (isEncrypted(package))
        throw ReadFailure{reasons::kEncrypted};
    XmlPart content(package, kContent);
    NumberTexts numbers(false);
    QList<Grid> grids;
    while (nextStartElement(content.xml)) {
        if (!isTable(content.xml, "table"_L1))
            continue;
        const QString name = content.xml.attributes().value(kOdfTableNs, "name"_L1).toString();
        budget.charge(MemoryBudget::kSheetBytes + MemoryBudget::storedTextBytes(name));
        if (wanted(name)) {
            grids.append(TableReader(content.xml, name, numbers, budget).read());
        } else {
            grids.append({name, {}});
            content.xml.skipCurrentElement();
        }
    }
    content.checkRead();
    return grids;
}

} // namespace workbook
