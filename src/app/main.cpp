#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "core/TemplateStore.h"
#include "ui/DialogPrompts.h"

#include <QApplication>
#include <QDir>

namespace {

QString databasePathFor(const Invocation& invocation) {
    if (!invocation.databasePath.isEmpty())
        return invocation.databasePath;
    return QDir(QCoreApplication::applicationDirPath()).filePath(TemplateStore::kDefaultFileName);
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const Invocation invocation = parseInvocation(arguments);

    if (!invocation.command.isEmpty() || invocation.help || !invocation.error.isEmpty()) {
        QCoreApplication app(argc, argv);
        return runCommand(invocation, databasePathFor(invocation));
    }

    // The editor's browser engine shares OpenGL contexts; the attribute must be set
    // before the application object exists, although the engine loads later.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    DialogPrompts prompts;
    MainWindow window(databasePathFor(invocation), prompts);
    prompts.setParentWidget(&window);
    window.show();
    app.exec();
    return 0;
}
