#pragma once

#include <QByteArray>
#include <QString>
#include <variant>

// How the keys of a sort column compare.
enum class SortKind {
    Text,     // GBK bytes, upper-cased first unless case-sensitive
    Number,   // as numbers, a text that holds no number counts as 0
    DateTime, // as dates and times
};

struct SortOptions {
    bool ascending = true;
    bool caseSensitive = false;
    SortKind kind = SortKind::Text;
};

// The key a cell text sorts by: GBK bytes for text, a number for numbers and for
// dates (days since 1899-12-30).
using SortKey = std::variant<QByteArray, double>;

SortKey sortKeyOf(const QString& text, const SortOptions& options);
// -1, 0 or 1; two keys of one sort are always of the same kind. Text compares by
// unsigned bytes, a prefix first.
int compareSortKeys(const SortKey& a, const SortKey& b);
