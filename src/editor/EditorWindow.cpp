#include "editor/EditorWindow.h"

#include "ui_EditorWindow.h"

EditorWindow::EditorWindow(const QString& databasePath, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::EditorWindow>())
    , databasePath(databasePath) {
    ui->setupUi(this);
}

EditorWindow::~EditorWindow() = default;
