/*
 * Turns a cell text into a sort key by the column's sort kind, and orders two such keys. Text keys
 * are GB18030 bytes, and number and date keys are doubles, with dates counted in days from
 * 1899-12-30.
 */
#include "core/SortKeys.h"

#include "core/NumberText.h"
#include "core/TextEncoding.h"

#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <cstring>

namespace {

// GB18030 encodes every GBK character with the same bytes and never fails.
QByteArray gbkBytes(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // If the conversion fails, the UTF-8 bytes are the key.
    return convertEncoding(utf8, "UTF-8", "GB18030").value_or(utf8);
}

double dateTimeKey(const QString& text) {
    static const QStringList formats{
        QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd"),
        QStringLiteral("yyyy/M/d H:mm:ss"), QStringLiteral("yyyy/M/d"), QStringLiteral("HH:mm:ss")};
    static const QDateTime origin(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    const QString trimmed = text.trimmed();
    for (const QString& format : formats) {
        QDateTime value = QDateTime::fromString(trimmed, format);
        if (value.isValid()) {
            // A time alone is placed on the origin's date, so "12:00:00" gives 0.5.
            if (format == formats.last())
                value.setDate(origin.date());
            // Reading the parsed fields as UTC keeps time zones and daylight saving out of the
            // key; "1900-01-01" gives 2.0.
            value.setTimeSpec(Qt::UTC);
            return double(origin.msecsTo(value)) / 86400000.0;
        }
    }
    // A text in none of the formats sorts as day 0, the origin.
    return 0.0;
}

} // namespace

SortKey sortKeyOf(const QString& text, const SortOptions& options) {
    switch (options.kind) {
    case SortKind::Text:
        return gbkBytes(options.caseSensitive ? text : text.toUpper());
    case SortKind::Number:
        return numbers::toNumber(text);
    case SortKind::DateTime:
        return dateTimeKey(text);
    }
    // Reached only for a kind outside the three listed.
    return 0.0;
}

int compareSortKeys(const SortKey& a, const SortKey& b) {
    if (const auto* bytesA = std::get_if<QByteArray>(&a)) {
        // Both keys must hold bytes here; std::get throws bad_variant_access otherwise.
        const QByteArray& bytesB = std::get<QByteArray>(b);
        // Unsigned bytes; a prefix comes first.
        const int common = int(std::min(bytesA->size(), bytesB.size()));
        const int byBytes = memcmp(bytesA->constData(), bytesB.constData(), size_t(common));
        if (byBytes != 0)
            return byBytes < 0 ? -1 : 1;
        // Equal common bytes: the shorter key comes first, as "AB" before "ABC".
        return bytesA->size() < bytesB.size() ? -1 : (bytesA->size() > bytesB.size() ? 1 : 0);
    }
    // Exact comparison keeps the order strict and weak, as std::sort needs.
    const double x = std::get<double>(a);
    const double y = std::get<double>(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}
