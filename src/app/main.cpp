#include "app/DataLocation.h"
#include "app/DatabaseDialog.h"
#include "app/MainWindow.h"
#include "app/PasswordKeeper.h"
#include "app/ProgramIdentity.h"
#include "cli/CommandLine.h"
#include "ui/DialogPrompts.h"
#include "ui/QtTranslations.h"

#include "core/DatabaseLocation.h"
#include "core/Texts.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>

namespace {

// Overwrites every password written in a server address among the process's own
// arguments, once they are read, as database clients do: other users of the
// machine read the arguments in ps. Gives whether there was one.
bool hidePasswords(int argc, char* argv[]) {
    bool hidden = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        // The address may follow --db= in the same argument.
        const qsizetype scheme = argument.indexOf("postgres");
        if (scheme < 0)
            continue;
        if (const std::optional<location::Span> span =
                location::passwordSpan(argument.sliced(scheme));
            span && span->length > 0) {
            std::fill_n(argv[i] + scheme + span->start, span->length, 'x');
            hidden = true;
        }
    }
    return hidden;
}

QString databasePathFor(const Invocation& invocation) {
    if (!invocation.databasePath.isEmpty())
        return invocation.databasePath;
    return defaultDatabasePath(QCoreApplication::applicationDirPath());
}

} // namespace

int main(int argc, char* argv[]) {
    const Invocation invocation = parseInvocation(processArguments(argc, argv));
    if (hidePasswords(argc, argv))
        std::fputs(qPrintable(texts::kPasswordInArguments + QLatin1Char('\n')), stderr);
    // The names of the settings and the data folder, whatever the executable is called.
    identity::useProgramIdentity();

    if (!invocation.command.isEmpty() || invocation.help || invocation.version ||
        !invocation.error.isEmpty()) {
        QCoreApplication app(argc, argv);
        return runCommand(invocation, databasePathFor(invocation));
    }

    // No shared OpenGL context (Qt::AA_ShareOpenGLContexts): creating it would load
    // the OpenGL driver at start. The editor's browser engine, loaded later, draws
    // its pages in software without it.
    QApplication app(argc, argv);
    // Ties the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(identity::applicationId());
    installQtTranslations(app);
    DialogPrompts prompts;
    const std::unique_ptr<PasswordKeeper> keyring = systemKeyring();
    QString location =
        invocation.databasePath.isEmpty()
            ? startLocation(defaultDatabasePath(QCoreApplication::applicationDirPath()), *keyring,
                            prompts)
            : invocation.databasePath;
    // A database chosen in 设置 → 数据库… gets a window of its own in place of the
    // one before, its pages and editor window closed with it.
    constexpr int kReopen = 1;
    int ended = 0;
    do {
        MainWindow window(location, prompts, *keyring);
        prompts.setParentWidget(&window);
        QObject::connect(&window, &MainWindow::databaseChosen, &window,
                         [&location](const QString& chosen) {
                             location = chosen;
                             QCoreApplication::exit(kReopen);
                         });
        window.show();
        ended = app.exec();
        prompts.setParentWidget(nullptr);
    } while (ended == kReopen);
    return 0;
}
