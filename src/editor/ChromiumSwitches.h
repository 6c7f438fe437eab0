#pragma once

#include <QByteArray>

// The switches the browser engine reads from the environment when it starts; the
// editor adds to them before it creates its first browser object.

// The environment variable whose switches the browser engine reads when it starts.
inline constexpr char kChromiumFlagsVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";

// True when the switches hold `chromiumSwitch` ("--no-sandbox") as a switch of its own.
bool hasSwitch(const QByteArray& flags, const QByteArray& chromiumSwitch);

// The switches with `chromiumSwitch` added, unless they hold it already.
QByteArray withSwitch(const QByteArray& flags, const QByteArray& chromiumSwitch);

// Adds `chromiumSwitch` to the switches in the environment.
void addChromiumSwitch(const QByteArray& chromiumSwitch);
