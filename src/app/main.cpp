#include "app/DataLocation.h"
#include "app/DatabaseDialog.h"
#include "app/MainWindow.h"
#include "app/PasswordKeeper.h"
#include "cli/CommandLine.h"
#include "ui/DialogPrompts.h"
#include "ui/QtTranslations.h"

#include <QApplication>

namespace {

QString databasePathFor(const Invocation& invocation) {
    if (!invocation.databasePath.isEmpty())
        return invocation.databasePath;
    return defaultDatabasePath(QCoreApplication::applicationDirPath());
}

} // namespace

int main(int argc, char* argv[]) {
    const Invocation invocation = parseInvocation(processArguments(argc, argv));
    // The name of the user's data folder, whatever the executable is called.
    QCoreApplication::setApplicationName(QStringLiteral("kuaidi"));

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
    QGuiApplication::setDesktopFileName(QStringLiteral(KUAIDI_APP_ID));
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
