#pragma once

#include <QString>
#include <QStringView>

namespace fee {

// The case folding of SQLite's LIKE: ASCII letters only.
QString foldAsciiCase(const QString& text);

// Finds a destination in texts the way SQLite's `text LIKE '%' || destination || '%'`
// does: ASCII letters in any case, % for any run of characters, _ for exactly one.
class ContainsLike {
public:
    explicit ContainsLike(const QString& destination);
    // The text must be folded with foldAsciiCase().
    bool matches(QStringView foldedText) const;

private:
    QString pattern; // the folded destination, between % when it holds wildcards
    bool wildcards;
};

} // namespace fee
