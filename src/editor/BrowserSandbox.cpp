#include "editor/BrowserSandbox.h"

#include <QList>
#include <QtGlobal>

namespace {

const QByteArray kNoSandbox = QByteArrayLiteral("--no-sandbox");

} // namespace

QByteArray withoutSandbox(const QByteArray& flags) {
    const QByteArray kept = flags.simplified();
    if (kept.split(' ').contains(kNoSandbox))
        return flags;
    if (kept.isEmpty())
        return kNoSandbox;
    return kept + ' ' + kNoSandbox;
}

bool turnOffSandboxForRoot(unsigned effectiveUserId) {
    if (effectiveUserId != 0)
        return false;
    qputenv(kChromiumFlagsVariable, withoutSandbox(qgetenv(kChromiumFlagsVariable)));
    return true;
}
