#include "app/EditorLauncher.h"

#include "app/ProgramFiles.h"
#include "editor/EditorModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

EditorLauncher::EditorLauncher(QString databasePath)
    : databasePath(std::move(databasePath)) {}

EditorLauncher::~EditorLauncher() {
    delete editor.data();
}

bool EditorLauncher::open(QString* error) {
    if (!editor) {
        // The module stays loaded for the rest of the run: the browser engine cannot be unloaded.
        QLibrary module(QDir(programfiles::moduleFolder(QCoreApplication::applicationDirPath()))
                            .filePath(QLatin1String(kEditorModuleName)));
        const auto create = reinterpret_cast<EditorFactory>(module.resolve(kEditorFactoryName));
        if (!create) {
            if (error)
                *error = module.errorString();
            return false;
        }
        editor = create(databasePath);
    }
    // A minimized window comes back as it was before.
    editor->setWindowState(editor->windowState() & ~Qt::WindowMinimized);
    editor->show();
    editor->raise();
    editor->activateWindow();
    return true;
}
