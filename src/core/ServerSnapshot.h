#pragma once

#include <QList>
#include <QString>
#include <optional>

// A server's snapshot as pg_current_snapshot() writes it, "xmin:xmax:xip,…": the
// transactions whose data a read in it sees.
struct ServerSnapshot {
    quint64 xmin = 0;
    quint64 xmax = 0;
    QList<quint64> inProgress;

    // Null for a text that is no snapshot.
    static std::optional<ServerSnapshot> parse(const QString& text);
    // True when a read in this snapshot sees what the transaction wrote, once it
    // has committed.
    bool sees(quint64 transaction) const {
        return transaction < xmin || (transaction < xmax && !inProgress.contains(transaction));
    }
    bool operator==(const ServerSnapshot&) const = default;
};

// The transactions that `later` sees and `earlier` does not, those that committed
// in between (or, for some, ended without writing), in rising order; null when
// they are too many to list.
std::optional<QList<quint64>> committedBetween(const ServerSnapshot& earlier,
                                               const ServerSnapshot& later);
