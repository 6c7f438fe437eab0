#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class ReportList;

// How the command line prints a report list.
enum class OutputFormat {
    Table, // aligned columns for a person
    Tsv,   // a header line of titles, then one line per row; \t \n \\ escaped
    Json,  // an array of objects keyed by the column titles
};

std::optional<OutputFormat> parseOutputFormat(const QString& name);
QString formatReportList(const ReportList& list, OutputFormat format);
// Lines of cells as tsv writes them: cells joined by tabs, \t \n \\ escaped.
QString tsvLines(const QList<QStringList>& lines);
