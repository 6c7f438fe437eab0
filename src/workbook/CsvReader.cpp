#include "core/TextEncoding.h"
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
        throw ReadFailure{QStringLiteral("文字既不是 UTF-8 也不是 GBK 编码")};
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

QStringList csvSheetNames(const QByteArray& content, const QString& sheetName,
                          MemoryBudget& budget) {
    csvText(content, budget);
    return {sheetName};
}

Grid readCsv(const QByteArray& content, const QString& sheetName, MemoryBudget& budget) {
    const QString text = csvText(content, budget);
    budget.charge(MemoryBudget::kSheetBytes);
    SheetCells cells(sheetName, kSheetRows, kSheetColumns, budget);
    // Fields are separated by commas and lines end with LF, CR LF or CR; a field in
    // double quotes may hold commas, line ends and doubled quotes.
    qint64 row = 0;
    qint64 column = 0;
    QString field;
    bool quoted = false;
    const auto endField = [&] { cells.setCell(row, column++, std::exchange(field, QString())); };
    const auto endLine = [&] {
        endField();
        ++row;
        column = 0;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c != u'"')
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == u'"')
                field += text[++i];
            else
                quoted = false;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            endLine();
        } else {
            field += c;
        }
    }
    endField();
    return cells.finish();
}

} // namespace workbook
