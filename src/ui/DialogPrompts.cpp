#include "ui/DialogPrompts.h"

#include <QFileDialog>
#include <QMessageBox>

void DialogPrompts::information(const QString& text, const QString& title) {
    QMessageBox::information(parent, title, text);
}

void DialogPrompts::error(const QString& text, const QString& title) {
    QMessageBox::critical(parent, title, text);
}

bool DialogPrompts::confirm(const QString& text, const QString& title) {
    return QMessageBox::warning(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

QString DialogPrompts::chooseFile(const QString& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}
