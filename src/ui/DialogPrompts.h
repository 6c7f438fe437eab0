#pragma once

#include "ui/Prompts.h"

class QWidget;

// The prompts of the program: QMessageBox and QFileDialog over a parent window.
class DialogPrompts : public Prompts {
public:
    explicit DialogPrompts(QWidget* parent = nullptr)
        : parent(parent) {}
    // The window the dialogs belong to.
    void setParentWidget(QWidget* widget) { parent = widget; }
    void information(const QString& text, const QString& title = {}) override;
    void error(const QString& text, const QString& title = {}) override;
    void failure(const StorageError& failure, const QString& title = {}) override;
    bool confirm(const QString& text, const QString& title = {}) override;
    QString chooseFile(const QString& filter) override;
    QString chooseSaveFile(const QString& filters) override;

private:
    QWidget* parent;
};
