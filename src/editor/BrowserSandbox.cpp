/*
 * Adds the no-sandbox switch only when the effective user id is 0, and reports whether it did.
 */
#include "editor/BrowserSandbox.h"

#include "editor/ChromiumSwitches.h"

bool turnOffSandboxForRoot(unsigned effectiveUserId) {
    if (effectiveUserId != 0)
        return false;
    addChromiumSwitch(QByteArrayLiteral("--no-sandbox"));
    return true;
}
