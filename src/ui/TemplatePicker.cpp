#include "ui/TemplatePicker.h"

#include <QComboBox>
#include <QSignalBlocker>

void fillTemplatePicker(QComboBox& picker, const QStringList& names, const QString& keep) {
    const QSignalBlocker blocker(picker);
    picker.clear();
    for (int i = 0; i < names.size(); ++i)
        picker.addItem(names[i], i + 1);
    picker.setCurrentIndex(keep.isEmpty() ? -1 : int(names.indexOf(keep)));
}
