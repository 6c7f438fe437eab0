/*
 * Reads snapshot texts and lists the transactions that one snapshot sees and an earlier one does
 * not.
 */
#include "core/ServerSnapshot.h"

#include <QStringList>

namespace {

// Beyond this many transactions in between, rereading everything is the cheaper way.
constexpr quint64 kMostListed = 100000;

} // namespace

std::optional<ServerSnapshot> ServerSnapshot::parse(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 3)
        return std::nullopt;
    ServerSnapshot snapshot;
    bool xminRead = false;
    bool xmaxRead = false;
    snapshot.xmin = parts[0].toULongLong(&xminRead);
    snapshot.xmax = parts[1].toULongLong(&xmaxRead);
    // An xmax below xmin is no snapshot; an empty third part, as in "10:15:", gives no
    // transactions in progress.
    if (!xminRead || !xmaxRead || snapshot.xmax < snapshot.xmin)
        return std::nullopt;
    for (const QString& part : parts[2].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool read = false;
        snapshot.inProgress << part.toULongLong(&read);
        if (!read)
            return std::nullopt;
    }
    return snapshot;
}

std::optional<QList<quint64>> committedBetween(const ServerSnapshot& earlier,
                                               const ServerSnapshot& later) {
    // The first test keeps the unsigned subtraction from wrapping.
    if (later.xmax < earlier.xmin || later.xmax - earlier.xmin > kMostListed)
        return std::nullopt;
    QList<quint64> between;
    // Only transactions from earlier.xmin up to later.xmax can differ; with earlier
    // 100:105:101,103 and later 104:110:, this gives 101, 103 and 105 to 109.
    for (quint64 transaction = earlier.xmin; transaction < later.xmax; ++transaction)
        if (later.sees(transaction) && !earlier.sees(transaction))
            between << transaction;
    return between;
}
