/*
 * Turns a ReportList into command-line text in three formats. Table pads each column to its widest
 * cell, counting characters from U+1100 up as two cells. Tsv and json go through ReportStream,
 * which writes each row as it gets it, so formatReportList and a caller streaming rows give the
 * same text. In json, the columns named as AmountColumn get null for a cell that is not a number.
 * escapedText and tsvLines keep every tsv cell on one line.
 */
#include "cli/ReportPrinter.h"

#include "core/NumberText.h"
#include "ui/ReportList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace {

// A JSON string literal of a text.
QString jsonString(const QString& text) {
    // An array of one string is the one place Qt writes a bare string value.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // mid drops the array's brackets and leaves the quoted, escaped string: the text ab gives
    // ["ab"], and the result is "ab" with its quotes.
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// Columns on a terminal: CJK characters take two cells.
int displayWidth(const QString& text) {
    int width = 0;
    for (const QChar c : text)
        width += c.unicode() >= 0x1100 ? 2 : 1;
    return width;
}

QString table(const ReportList& list) {
    const int columns = list.columnCount();
    QList<int> widths(columns, 0);
    for (int column = 0; column < columns; ++column) {
        // Widths start from the titles, so a column is never narrower than its title.
        widths[column] = displayWidth(list.columnTitle(column));
        for (int row = 0; row < list.rowCount(); ++row)
            widths[column] = std::max(widths[column], displayWidth(list.cell(row, column)));
    }
    auto line = [&](const QStringList& cells) -> QString {
        QString text;
        for (int column = 0; column < columns; ++column) {
            // simplified() turns a line end or tab inside the cell into a single space, so each
            // row stays on one line.
            const QString cell = cells.value(column).simplified();
            text += cell;
            // The last column gets no padding, so lines end without trailing spaces; the others
            // are padded to the column width plus two. Example: width 4 and cell ab give 4 - 2 + 2
            // = 4 spaces.
            if (column + 1 < columns)
                text += QString(widths[column] - displayWidth(cell) + 2, QLatin1Char(' '));
        }
        return text + QLatin1Char('\n');
    };
    QString text = line(list.columnTitles());
    for (int row = 0; row < list.rowCount(); ++row)
        text += line(list.rowCells(row));
    return text;
}

// A list printed through the row printer, for the formats it prints.
QString streamed(const ReportList& list, OutputFormat format, const QList<AmountColumn>& amounts) {
    QString text;
    QTextStream out(&text);
    ReportStream stream(out, list.columnTitles(), format, amounts);
    for (int row = 0; row < list.rowCount(); ++row)
        stream.row(list.rowCells(row));
    stream.finish();
    out.flush();
    return text;
}

} // namespace

ReportStream::ReportStream(QTextStream& out, const QStringList& titles, OutputFormat format,
                           const QList<AmountColumn>& amounts)
    : out(out)
    , format(format)
    , amounts(amounts) {
    // Tsv writes its header line at once and needs no keys; for json the titles are escaped once
    // here instead of on every row.
    if (format == OutputFormat::Tsv) {
        out << tsvLines({titles});
        return;
    }
    // Objects keyed by the column titles, keys in column order (QJsonObject would
    // sort them).
    for (const QString& title : titles)
        keys << jsonString(title);
}

void ReportStream::row(const QStringList& cells) {
    if (format == OutputFormat::Tsv) {
        out << tsvLines({cells});
        return;
    }
    // Gives the first AmountColumn entry naming this column, or null when the column holds no
    // amounts.
    const auto amountColumn = [&](int column) -> const AmountColumn* {
        for (const AmountColumn& amount : amounts)
            if (amount.column == column)
                return &amount;
        return nullptr;
    };
    const auto member = [](const QString& key, const QString& value) -> QString {
        return QStringLiteral("    ") + key + QStringLiteral(": ") + value;
    };
    QStringList members;
    // The loop runs over the titles, so extra cells are dropped and missing ones become empty
    // strings through value().
    for (int column = 0; column < keys.size(); ++column) {
        const QString cell = cells.value(column);
        const AmountColumn* amount = amountColumn(column);
        // A cell stays a JSON string when its column is no amount column or it parses as a number,
        // so even amounts are written as strings, not JSON numbers.
        if (!amount || numbers::parseNumber(cell)) {
            members << member(keys[column], jsonString(cell));
            continue;
        }
        members << member(keys[column], QStringLiteral("null"));
        if (!amount->reasonKey.isEmpty() && !cell.isEmpty())
            members << member(jsonString(amount->reasonKey), jsonString(cell));
    }
    // The first row opens the array and each later one is preceded by a comma; the closing bracket
    // is left to finish().
    out << (rows++ == 0 ? QStringLiteral("[\n") : QStringLiteral(",\n")) << QStringLiteral("  {\n")
        << members.join(QStringLiteral(",\n")) << QStringLiteral("\n  }");
}

void ReportStream::finish() {
    // With no rows the opening bracket was never written, so the whole empty array is written
    // here; tsv needs no ending.
    if (format == OutputFormat::Json)
        out << (rows == 0 ? QStringLiteral("[]\n") : QStringLiteral("\n]\n"));
    out.flush();
}

QString escapedText(const QString& cell) {
    // Most cells hold nothing to escape, and are given as they are.
    if (std::none_of(cell.begin(), cell.end(),
                     [](QChar c) { return c == u'\\' || c == u'\t' || c == u'\n'; }))
        return cell;
    QString escaped;
    // The size is a lower bound, since each escape adds one character.
    escaped.reserve(cell.size());
    for (const QChar c : cell) {
        // The backslash itself is escaped so that a cell holding a backslash followed by t is not
        // read back as a tab.
        if (c == QLatin1Char('\\'))
            escaped += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\t'))
            escaped += QStringLiteral("\\t");
        else if (c == QLatin1Char('\n'))
            escaped += QStringLiteral("\\n");
        else
            escaped += c;
    }
    return escaped;
}

QString tsvLines(const QList<QStringList>& lines) {
    QString text;
    for (const QStringList& line : lines) {
        QStringList cells;
        for (const QString& cell : line)
            cells << escapedText(cell);
        // Every line ends with a line end, the last included; an empty list of lines gives an
        // empty text.
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

// Names must match exactly, in lower case; anything else, TSV included, gives nullopt.
std::optional<OutputFormat> parseOutputFormat(const QString& name) {
    if (name == QLatin1String("table"))
        return OutputFormat::Table;
    if (name == QLatin1String("tsv"))
        return OutputFormat::Tsv;
    if (name == QLatin1String("json"))
        return OutputFormat::Json;
    return std::nullopt;
}

QString formatReportList(const ReportList& list, OutputFormat format,
                         const QList<AmountColumn>& amounts) {
    switch (format) {
    case OutputFormat::Tsv:
    case OutputFormat::Json:
        return streamed(list, format, amounts);
    case OutputFormat::Table:
        return table(list);
    }
    // Reached only for a value outside the three enumerators.
    return {};
}
