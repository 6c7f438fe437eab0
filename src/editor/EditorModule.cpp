#include "editor/EditorModule.h"

#include "editor/EditorWindow.h"

#include <QOpenGLContext>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

extern "C" Q_DECL_EXPORT QWidget* createEditorWindow(const QString& databasePath) {
    // The browser engine cannot start without the shared OpenGL context, which the
    // program does not create at start so as not to load the OpenGL driver before
    // the editor opens. The engine's own set-up makes it now, before its first use;
    // Qt warns that this comes after the application object.
    if (!QOpenGLContext::globalShareContext())
        QtWebEngineQuick::initialize();
    auto* window = new EditorWindow(databasePath);
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}
