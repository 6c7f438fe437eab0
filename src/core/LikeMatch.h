#pragma once

#include <QString>
#include <QStringView>

namespace fee {

// Finds a destination in texts the way SQLite's `text LIKE '%' || destination || '%'`
// does: ASCII letters in any case, % for any run of characters, _ for exactly one.
class ContainsLike {
public:
    explicit ContainsLike(const QString& destination);
    // The text must be folded with statements::foldAsciiCase().
    bool matches(QStringView foldedText) const;

private:
    QString pattern; // the folded destination, between % when it holds wildcards
    bool wildcards;
};

} // namespace fee
