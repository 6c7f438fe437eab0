/*
 * Asks at the controlling terminal for a server password when a location needs one. readHidden
 * opens /dev/tty directly, so the prompt and the answer go to the terminal even when standard
 * input and output are redirected. Echo is turned off while the line is read and restored
 * afterwards.
 */
#include "cli/TerminalPassword.h"

#include "core/DatabaseLocation.h"
#include "core/ServerPassword.h"
#include "core/Texts.h"

#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <termios.h>
#include <unistd.h>

namespace {

// A line typed at the controlling terminal after the prompt, not shown while it
// is typed; nothing without a terminal.
std::optional<QString> readHidden(const QString& prompt) {
    const int tty = open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (tty < 0)
        return std::nullopt;
    termios shown{};
    // When the terminal's settings cannot be read, echo could not be restored, so nothing is
    // asked.
    const bool canHide = tcgetattr(tty, &shown) == 0;
    const QByteArray promptBytes = prompt.toLocal8Bit();
    std::optional<QString> typed;
    if (canHide && write(tty, promptBytes.constData(), size_t(promptBytes.size())) >= 0) {
        termios hidden = shown;
        hidden.c_lflag &= ~tcflag_t(ECHO);
        // TCSAFLUSH discards input typed before the prompt, so it is not taken as part of the
        // password.
        tcsetattr(tty, TCSAFLUSH, &hidden);
        QByteArray line;
        char c = 0;
        // Reading stops at a line end or at end of input, and the line end is not kept.
        while (read(tty, &c, 1) == 1 && c != '\n')
            line += c;
        tcsetattr(tty, TCSAFLUSH, &shown);
        // The Enter typed was not echoed, so a line end is written to move past the prompt.
        [[maybe_unused]] const ssize_t ended = write(tty, "\n", 1);
        typed = QString::fromLocal8Bit(line);
    }
    close(tty);
    return typed;
}

} // namespace

QString locationWithTerminalPassword(const QString& location) {
    if (!serverpassword::serverAsksForPassword(location))
        return location;
    const std::optional<QString> password =
        readHidden(texts::kEnterPassword.arg(location::shown(location)) + QLatin1Char(' '));
    // An empty answer, or no terminal at all, leaves the location without a password.
    return password && !password->isEmpty() ? serverpassword::withPassword(location, *password)
                                            : location;
}
