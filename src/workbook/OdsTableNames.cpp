#include "workbook/OdsTableNames.h"

#include "workbook/WorkbookFormats.h"
#include "workbook/ZipPackage.h"

#include <QByteArrayView>
#include <QXmlStreamReader>
#include <bit>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace workbook {

namespace {

constexpr qint64 kChunkBytes = 256 * 1024;
// The most bytes one piece of markup (a tag, a comment) may take: a table's start
// tag or a comment is nowhere near it.
constexpr qsizetype kMaxMarkupBytes = 8 * 1024 * 1024;

bool endsName(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/' || c == '>';
}

// One piece of markup found in the bytes: where it ends and what it is.
struct Markup {
    enum Kind { StartTag, EndTag, Other };
    Kind kind = Other;
    QByteArrayView name;
    qsizetype end = 0; // the position after it
    bool selfClosing = false;
};

// Walks the part's bytes from one '<' to the next. Outside the tables every byte is
// handed to the XML reader; at a start tag whose local name is "table" the reader
// says whether it is a table of the ODF table namespace, and then the bytes up to
// the end tag of the same name (counting tags of that name nested in it) are
// passed over: an end tag must repeat its start tag's name as written, so no
// namespace needs resolving in between. Text holds no '<', and neither does an
// attribute value, so every '<' starts markup; comments, CDATA and processing
// instructions are passed over whole, as they may hold any text.
class TableNameScan {
public:
    explicit TableNameScan(QIODevice& device)
        : device(device) {}

    QStringList run() {
        for (bool more = true; more;) {
            more = readChunk();
            scan();
            if (buffer.size() > kMaxMarkupBytes)
                throw reasons::cellTooLong();
        }
        if (depth > 0 || !buffer.isEmpty() || xml.tokenType() != QXmlStreamReader::EndDocument)
            throw reasons::damaged(QStringLiteral("content.xml 不完整"));
        return names;
    }

private:
    bool readChunk() {
        const qsizetype size = buffer.size();
        buffer.resize(size + kChunkBytes);
        const qint64 count = readPart(device, buffer.data() + size, kChunkBytes);
        buffer.resize(size + count);
        return count > 0;
    }

    // Handles the complete markup in the buffer, keeps the bytes of a piece cut off
    // by the buffer's end for the next chunk.
    void scan() {
        qsizetype position = 0;
        qsizetype fed = 0;
        for (;;) {
            const qsizetype open =
                depth > 0 ? nextInTable(position) : buffer.indexOf('<', position);
            const std::optional<Markup> markup =
                open < 0 ? std::nullopt : markupAt(open, depth == 0);
            if (!markup) {
                position = open < 0 ? buffer.size() : open;
                break;
            }
            position = markup->end;
            if (depth > 0) {
                if (markup->name != tableName)
                    continue;
                depth += markup->kind == Markup::StartTag && !markup->selfClosing ? 1
                         : markup->kind == Markup::EndTag                         ? -1
                                                                                  : 0;
                if (depth == 0)
                    fed = open; // the end tag goes to the reader
            } else if (markup->kind == Markup::StartTag && isLocalTable(markup->name)) {
                feed(fed, markup->end);
                fed = markup->end;
                drain();
                if (lastStartWasTable && !markup->selfClosing) {
                    depth = 1;
                    tableName = markup->name.toByteArray();
                }
            }
        }
        if (depth == 0)
            feed(fed, position);
        drain();
        buffer.remove(0, position);
    }

    // Inside a table: the next '<' that may matter, that of a comment, a CDATA
    // section, a processing instruction or a tag of the table's name, or one too
    // near the buffer's end to tell; -1 when there is none. The many tags of other
    // names are passed over by the byte after their name ("table:table-row" fails
    // on its '-'), sixteen bytes at a time where the processor compares so many.
    qsizetype nextInTable(qsizetype from) const {
        const char* const begin = buffer.constData();
        const char* const end = begin + buffer.size();
        const qsizetype nameSize = tableName.size();
        const auto matters = [&](const char* open) {
            // '<', '/', the name and the byte after it.
            if (end - open < nameSize + 3 || open[1] == '!' || open[1] == '?')
                return true;
            const char* name = open[1] == '/' ? open + 2 : open + 1;
            return endsName(name[nameSize]) &&
                   std::memcmp(name, tableName.constData(), size_t(nameSize)) == 0;
        };
        const char* at = begin + from;
#if defined(__SSE2__)
        const __m128i opening = _mm_set1_epi8('<');
        for (; end - at >= 16; at += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            for (auto mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, opening))); mask != 0;
                 mask &= mask - 1) {
                const char* open = at + std::countr_zero(mask);
                if (matters(open))
                    return open - begin;
            }
        }
#endif
        for (;; ++at) {
            at = static_cast<const char*>(std::memchr(at, '<', size_t(end - at)));
            if (!at)
                return -1;
            if (matters(at))
                return at - begin;
        }
    }

    // The markup starting at `open`, or nothing when the buffer ends inside it. Of
    // a start tag that cannot be a table's, only the name is read.
    std::optional<Markup> markupAt(qsizetype open, bool outside) const {
        const QByteArrayView rest = QByteArrayView(buffer).sliced(open);
        const auto through = [&](QByteArrayView terminator, qsizetype from) {
            const qsizetype at = rest.indexOf(terminator, from);
            return at < 0 ? std::nullopt
                          : std::optional(Markup{Markup::Other, {}, open + at + terminator.size()});
        };
        // "<![CDATA[" is the longest start that tells the kind of markup.
        if (rest.size() < 9 && !rest.startsWith("<!--") && !rest.startsWith("<?"))
            return std::nullopt;
        if (rest.startsWith("<?"))
            return through("?>", 2);
        if (rest.startsWith("<!--"))
            return through("-->", 4);
        if (rest.startsWith("<![CDATA["))
            return through("]]>", 9);
        if (rest.startsWith("<!"))
            return through(">", 2);
        const bool endTag = rest[1] == '/';
        const qsizetype nameStart = endTag ? 2 : 1;
        qsizetype nameEnd = nameStart;
        while (nameEnd < rest.size() && !endsName(rest[nameEnd]))
            ++nameEnd;
        if (nameEnd == rest.size())
            return std::nullopt;
        Markup markup{endTag ? Markup::EndTag : Markup::StartTag,
                      rest.sliced(nameStart, nameEnd - nameStart), open + nameEnd};
        const bool table = outside ? isLocalTable(markup.name) : markup.name == tableName;
        if (!table)
            return markup;
        // The whole tag: a '>' inside a quoted attribute value does not end it.
        char quote = 0;
        for (qsizetype i = nameEnd; i < rest.size(); ++i) {
            if (quote != 0) {
                quote = rest[i] == quote ? 0 : quote;
            } else if (rest[i] == '"' || rest[i] == '\'') {
                quote = rest[i];
            } else if (rest[i] == '>') {
                markup.end = open + i + 1;
                markup.selfClosing = rest[i - 1] == '/';
                return markup;
            }
        }
        return std::nullopt;
    }

    static bool isLocalTable(QByteArrayView name) {
        return name == "table" || name.endsWith(":table");
    }

    void feed(qsizetype from, qsizetype to) {
        if (to > from)
            xml.addData(buffer.sliced(from, to - from));
    }

    // Reads what the reader was given, noting the name of every table it starts.
    void drain() {
        while (xml.tokenType() != QXmlStreamReader::EndDocument) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::Invalid) {
                if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                    return;
                throw ReadFailure{reasons::kCorrupt};
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            lastStartWasTable = isElement(xml, kOdfTableNs, "table"_L1);
            if (lastStartWasTable)
                names << xml.attributes().value(kOdfTableNs, "name"_L1).toString();
        }
    }

    QIODevice& device;
    QXmlStreamReader xml;
    QByteArray buffer;
    // Inside a table: how many tags of its name are open, and that name as written.
    int depth = 0;
    QByteArray tableName;
    bool lastStartWasTable = false;
    QStringList names;
};

} // namespace

QStringList odsTableNames(QIODevice& content) {
    return TableNameScan(content).run();
}

} // namespace workbook
