#include "core/TextEncoding.h"
#include "workbook/CsvParser.h"
#include "workbook/MemoryBudget.h"
#include "workbook/SheetCells.h"
#include "workbook/WorkbookFormats.h"

namespace workbook {

namespace {

// Text with the UTF-8 byte-order mark or valid as UTF-8 is UTF-8, anything else
// is taken as GBK (GB18030 covers every GBK byte sequence). The text is charged
// to the budget, and so is the UTF-8 made of GBK on its way.
QString decodedText(const QByteArray& content, MemoryBudget& budget) {
    static const QByteArray byteOrderMark("\xEF\xBB\xBF");
    const qint64 textBytes = content.size() * qint64(sizeof(QChar));
    budget.charge(textBytes);
    if (content.startsWith(byteOrderMark))
        return QString::fromUtf8(QByteArrayView(content).sliced(byteOrderMark.size()));
    if (QByteArrayView(content).isValidUtf8())
        return QString::fromUtf8(content);
    // A GBK character of two bytes takes three in UTF-8.
    const qint64 utf8Bytes = content.size() * 3 / 2;
    budget.charge(utf8Bytes);
    const std::optional<QByteArray> utf8 = convertEncoding(content, "GB18030", "UTF-8");
    if (!utf8)
        throw ReadFailure{reasons::kNoTextEncoding};
    QString text = QString::fromUtf8(*utf8);
    budget.release(utf8Bytes);
    return text;
}

// The text of the file; binary bytes are no text: a damaged or unknown file must
// not become rows.
QString csvText(const QByteArray& content, MemoryBudget& budget) {
    if (content.contains('\0'))
        throw ReadFailure{reasons::kNotAWorkbook};
    return decodedText(content, budget);
}

} // namespace

void CsvParser::read(QStringView piece) {
    for (qsizetype i = 0; i < piece.size(); ++i) {
        const QChar c = piece[i];
        if (quoted) {
            if (c != u'"')
                field += c;
            else if (i + 1 < piece.size() && piece[i + 1] == u'"')
                field += piece[++i];
            else
                quoted = false;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fieldEnded(std::exchange(field, QString()));
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < piece.size() && piece[i + 1] == u'\n')
                ++i;
            fieldEnded(std::exchange(field, QString()));
            lineEnded();
        } else {
            field += c;
        }
    }
}

QStringList csvSheetNames(const QByteArray& content, const QString& sheetName,
                          MemoryBudget& budget) {
    csvText(content, budget);
    return {sheetName};
}

Grid readCsv(const QByteArray& content, const QString& sheetName, MemoryBudget& budget) {
    const QString text = csvText(content, budget);
    budget.charge(MemoryBudget::kSheetBytes);
    SheetCells cells(sheetName, kSheetRows, kSheetColumns, budget);
    qint64 row = 0;
    qint64 column = 0;
    CsvParser parser([&](QString&& field) { cells.setCell(row, column++, std::move(field)); },
                     [&] {
                         ++row;
                         column = 0;
                     });
    parser.read(text);
    parser.finish();
    return cells.finish();
}

} // namespace workbook
