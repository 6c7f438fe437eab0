/*
 * Adds a switch to the engine's environment variable at most once: addChromiumSwitch reads the
 * variable, withSwitch collapses its blanks and appends the switch, and the result is written
 * back.
 */
#include "editor/ChromiumSwitches.h"

#include <QList>
#include <QtGlobal>

bool hasSwitch(const QByteArray& flags, const QByteArray& chromiumSwitch) {
    // Matches whole switches only, so "--no-sandboxed" does not count as "--no-sandbox".
    return flags.simplified().split(' ').contains(chromiumSwitch);
}

QByteArray withSwitch(const QByteArray& flags, const QByteArray& chromiumSwitch) {
    if (hasSwitch(flags, chromiumSwitch))
        return flags;
    const QByteArray kept = flags.simplified();
    if (kept.isEmpty())
        return chromiumSwitch;
    return kept + ' ' + chromiumSwitch;
}

void addChromiumSwitch(const QByteArray& chromiumSwitch) {
    qputenv(kChromiumFlagsVariable, withSwitch(qgetenv(kChromiumFlagsVariable), chromiumSwitch));
}
