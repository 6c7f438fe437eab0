/*
 * Matches a destination inside case-folded texts with SQLite LIKE wildcards: the constructor folds
 * the destination once and wraps it in % only when it holds a wildcard, so a plain destination
 * needs just a substring search.
 */
#include "core/LikeMatch.h"

#include "core/TemplateStatements.h"

namespace fee {

namespace {

// Length in UTF-16 units of the character that starts at position i.
qsizetype characterLength(QStringView text, qsizetype i) {
    // A surrogate pair counts as one character, so _ and backtracking never split it.
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

// Wildcard matching with backtracking to the last %; linear for patterns without %.
bool matchesPattern(QStringView text, QStringView pattern) {
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype starPattern = -1;
    qsizetype starText = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('%')) {
            starPattern = ++p;
            starText = t;
        } else if (p < pattern.size() && pattern[p] == QLatin1Char('_')) {
            t += characterLength(text, t);
            ++p;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++t;
            ++p;
        } else if (starPattern >= 0) {
            // On a mismatch the last % swallows one more character and matching restarts after it:
            // for text "abc" and pattern "%b%" it retries from "bc", then matches.
            starText += characterLength(text, starText);
            t = starText;
            p = starPattern;
        } else {
            return false;
        }
    }
    // A trailing % may match nothing.
    while (p < pattern.size() && pattern[p] == QLatin1Char('%'))
        ++p;
    return p == pattern.size();
}

} // namespace

ContainsLike::ContainsLike(const QString& destination)
    : pattern(statements::foldAsciiCase(destination))
    , wildcards(pattern.contains(QLatin1Char('%')) || pattern.contains(QLatin1Char('_'))) {
    if (wildcards)
        pattern = QLatin1Char('%') + pattern + QLatin1Char('%');
}

bool ContainsLike::matches(QStringView foldedText) const {
    return wildcards ? matchesPattern(foldedText, pattern) : foldedText.contains(pattern);
}

} // namespace fee
