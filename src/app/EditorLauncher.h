#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// Opens the editor window from its module, loaded on the first request.
class EditorLauncher {
public:
    explicit EditorLauncher(QString databasePath);
    // An editor window still open goes with the main window.
    ~EditorLauncher();
    EditorLauncher(const EditorLauncher&) = delete;
    EditorLauncher& operator=(const EditorLauncher&) = delete;

    // Shows the editor window, modeless and without owner, or brings the open one
    // to the front. False with a reason when the module cannot be loaded.
    bool open(QString* error = nullptr);
    QWidget* window() const { return editor; }

private:
    QString databasePath;
    QPointer<QWidget> editor;
};
