#include "editor/EditorModule.h"

#include "editor/BrowserRendering.h"
#include "editor/EditorWindow.h"

#include <QOpenGLContext>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

extern "C" Q_DECL_EXPORT QWidget* createEditorWindow(const QString& databasePath) {
    // The browser engine draws with the graphics card only through the shared OpenGL
    // context, which the program does not create at start so as not to load the
    // OpenGL driver before the editor opens. Where the card can be used, the engine's
    // own set-up makes it now, before its first use; Qt warns that this comes after
    // the application object. Without a usable card the engine draws in software.
    if (!drawInSoftwareWithoutHardware() && !QOpenGLContext::globalShareContext())
        QtWebEngineQuick::initialize();
    auto* window = new EditorWindow(databasePath);
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}
