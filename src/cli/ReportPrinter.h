#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

class ReportList;

// How the command line prints a report list.
enum class OutputFormat {
    Table, // aligned columns for a person
    Tsv,   // a header line of titles, then one line per row; \t \n \\ escaped
    Json,  // an array of objects keyed by the column titles
};

// A column of amounts. In json, a cell of it that holds no number is null, and the
// text it held instead, the reason there is no amount, follows it as the member
// `reasonKey` (none when the key is empty or the cell was empty).
struct AmountColumn {
    int column;
    QString reasonKey;
};
// The reason key of an amount column: 原因 alone, or after the column's title where
// a row has several amounts.
inline const QString kReasonKey = QStringLiteral("原因");

std::optional<OutputFormat> parseOutputFormat(const QString& name);
QString formatReportList(const ReportList& list, OutputFormat format,
                         const QList<AmountColumn>& amounts = {});
// A text on one line, as tsv writes a cell: backslash, tab and line end as \\ \t \n.
QString escapedText(const QString& text);
// Lines of cells as tsv writes them: cells joined by tabs, \t \n \\ escaped.
QString tsvLines(const QList<QStringList>& lines);

// Prints a report one row at a time in tsv or json, as formatReportList prints a
// whole list, keeping none of the rows: the header line or the opening bracket
// first, then each row as it comes, and finish() ends the json array.
class ReportStream {
public:
    ReportStream(QTextStream& out, const QStringList& titles, OutputFormat format,
                 const QList<AmountColumn>& amounts = {});
    void row(const QStringList& cells);
    void finish();

private:
    QTextStream& out;
    const OutputFormat format;
    const QList<AmountColumn> amounts;
    QStringList keys; // json: the titles as string literals
    qint64 rows = 0;
};
