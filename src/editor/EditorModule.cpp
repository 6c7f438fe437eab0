#include "editor/EditorModule.h"

#include "editor/EditorWindow.h"

extern "C" Q_DECL_EXPORT QWidget* createEditorWindow(const QString& databasePath) {
    auto* window = new EditorWindow(databasePath);
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}
