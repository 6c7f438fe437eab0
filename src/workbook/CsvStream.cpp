#include "workbook/CsvStream.h"

#include "core/TextEncoding.h"
#include "workbook/CsvParser.h"
#include "workbook/WorkbookFormats.h"

namespace workbook {

namespace {

// The bytes read at a time, cut back to the last line feed among them: neither a
// UTF-8 nor a GBK character holds that byte, so every piece decodes alone.
constexpr qint64 kPieceBytes = 64 * 1024;

class Pieces {
public:
    explicit Pieces(QIODevice& file)
        : file(file) {}

    bool next(QByteArray& piece) {
        rest += file.read(kPieceBytes);
        if (rest.isEmpty())
            return false;
        const qsizetype lineEnd = file.atEnd() ? rest.size() - 1 : rest.lastIndexOf('\n');
        if (lineEnd < 0 && !file.atEnd()) {
            // A line longer than a piece: read on.
            piece.clear();
            return true;
        }
        piece = rest.left(lineEnd + 1);
        rest.remove(0, lineEnd + 1);
        return true;
    }

private:
    QIODevice& file;
    QByteArray rest;
};

} // namespace

void streamCsv(QIODevice& file, const std::function<void(QStringList&& fields)>& line) {
    static const QByteArray byteOrderMark("\xEF\xBB\xBF");
    const qint64 start = file.pos();
    const bool marked = file.peek(byteOrderMark.size()) == byteOrderMark;
    bool utf8 = true;
    QByteArray piece;
    for (Pieces pieces(file); pieces.next(piece);) {
        if (piece.contains('\0'))
            throw ReadFailure{reasons::kNotAWorkbook};
        utf8 = utf8 && (marked || QByteArrayView(piece).isValidUtf8());
    }
    file.seek(start + (marked ? byteOrderMark.size() : 0));

    QStringList fields;
    CsvParser parser(
        [&](QString&& text) {
            if (text.size() > kMaxCellText)
                throw reasons::cellTooLong();
            fields << std::move(text);
        },
        [&] { line(std::exchange(fields, {})); });
    for (Pieces pieces(file); pieces.next(piece);) {
        if (utf8) {
            parser.read(QString::fromUtf8(piece));
            continue;
        }
        const std::optional<QByteArray> converted = convertEncoding(piece, "GB18030", "UTF-8");
        if (!converted)
            throw ReadFailure{reasons::kNoTextEncoding};
        parser.read(QString::fromUtf8(*converted));
    }
    parser.finish();
    line(std::move(fields));
}

} // namespace workbook
