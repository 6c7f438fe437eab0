#include "ui/DialogPrompts.h"

#include "core/StorageError.h"

#include <QFileDialog>
#include <QMessageBox>

void DialogPrompts::information(const QString& text, const QString& title) {
    QMessageBox::information(parent, title, text);
}

void DialogPrompts::error(const QString& text, const QString& title) {
    QMessageBox::critical(parent, title, text);
}

void DialogPrompts::failure(const StorageError& failure, const QString& title) {
    QMessageBox box(QMessageBox::Critical, title, failure.message(), QMessageBox::Ok, parent);
    box.setDetailedText(failure.reason());
    box.exec();
}

bool DialogPrompts::confirm(const QString& text, const QString& title) {
    return QMessageBox::warning(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

QString DialogPrompts::chooseFile(const QString& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

QString DialogPrompts::chooseSaveFile(const QString& filter) {
    return QFileDialog::getSaveFileName(parent, QString(), QString(), filter);
}
