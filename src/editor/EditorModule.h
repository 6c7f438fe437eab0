#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

// The editor window comes in a module of its own, so that the browser engine is
// loaded when the seller first opens the editor, not at program start.
inline constexpr char kEditorModuleName[] = "kuaidi_editor";
inline constexpr char kEditorFactoryName[] = "createEditorWindow";
using EditorFactory = QWidget* (*)(const QString& databasePath);
