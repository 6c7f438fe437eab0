/*
 * Fills a template combo box with signals blocked; a refill finds the earlier choice again by its
 * text, not its position.
 */
#include "ui/TemplatePicker.h"

#include <QComboBox>
#include <QSignalBlocker>

void fillTemplatePicker(QComboBox& picker, const QStringList& names) {
    const QSignalBlocker blocker(picker);
    picker.clear();
    for (int i = 0; i < names.size(); ++i)
        picker.addItem(names[i], i + 1);
    picker.setCurrentIndex(-1);
}

void refillTemplatePicker(QComboBox& picker, const QStringList& names) {
    const int chosenIndex = picker.currentIndex();
    const QString chosen = picker.currentText();
    fillTemplatePicker(picker, names);
    if (chosenIndex < 0)
        return;
    const QSignalBlocker blocker(picker);
    // A name no longer listed gives -1, leaving nothing chosen.
    picker.setCurrentIndex(int(names.indexOf(chosen)));
}
