#pragma once

#include <QStringList>

class QComboBox;

// Refills a template picker with the template names in catalogue order, each item
// valued by its position from 1. The name to keep stays chosen when it is still
// among them; otherwise the picker is left without a selection. The refill reports
// no selection change.
void fillTemplatePicker(QComboBox& picker, const QStringList& names,
                        const QString& keep = QString());
