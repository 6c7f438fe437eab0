#pragma once

#include <QByteArray>

// The browser engine refuses to start as root while its sandbox is on, and that
// refusal ends the whole program. For root alone the editor turns the sandbox off.

// The environment variable whose switches the browser engine reads when it starts.
inline constexpr char kChromiumFlagsVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";

// The switches with --no-sandbox added, unless they hold it already.
QByteArray withoutSandbox(const QByteArray& flags);

// For the root user (effective user id 0) only: adds --no-sandbox to the browser
// engine's switches in the environment, and says true. Any other user's
// environment is left alone. Takes effect only when called before the engine
// starts, that is before the editor creates its first browser object.
bool turnOffSandboxForRoot(unsigned effectiveUserId);
