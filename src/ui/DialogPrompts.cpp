#include "ui/DialogPrompts.h"

#include "core/StorageError.h"
#include "core/Texts.h"
#include "ui/SaveFileName.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

// A message box with an icon only where one is meant. A box without a title of its
// own is titled with the program's name, not the platform's default of the
// executable's name.
int showBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
            QMessageBox::StandardButtons buttons, const QString& details = {}) {
    QMessageBox box(icon, title.isEmpty() ? texts::kMainWindowTitle : title, text, buttons, parent);
    if (!details.isEmpty())
        box.setDetailedText(details);
    return box.exec();
}

} // namespace

void DialogPrompts::information(const QString& text, const QString& title) {
    showBox(parent, QMessageBox::NoIcon, title, text, QMessageBox::Ok);
}

void DialogPrompts::error(const QString& text, const QString& title) {
    showBox(parent, QMessageBox::Critical, title, text, QMessageBox::Ok);
}

void DialogPrompts::failure(const StorageError& failure, const QString& title) {
    // The reason is the seller's to read; the database's own text is for whoever
    // helps them.
    const QString text = failure.reason().isEmpty()
                             ? failure.message()
                             : failure.message() + QLatin1Char('\n') + failure.reason();
    showBox(parent, QMessageBox::Critical, title, text, QMessageBox::Ok, failure.detail());
}

bool DialogPrompts::confirm(const QString& text, const QString& title) {
    return showBox(parent, QMessageBox::NoIcon, title, text,
                   QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

QString DialogPrompts::chooseFile(const QString& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

QString DialogPrompts::chooseSaveFile(const QString& filters) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt's own dialog adds the ending before it asks whether to replace a file; a
    // platform dialog asks about the name as typed, and the ending comes after.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(filters);
    dialog.setDefaultSuffix(filterSuffix(dialog.selectedNameFilter()));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& filter) { dialog.setDefaultSuffix(filterSuffix(filter)); });
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}
