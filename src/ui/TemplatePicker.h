#pragma once

#include <QStringList>

class QComboBox;

// Refills a template picker with the template names in catalogue order, each item
// valued by its position from 1, and leaves it without a selection. The refill
// reports no selection change.
void fillTemplatePicker(QComboBox& picker, const QStringList& names);

// Refills the picker in the same way, but keeps the chosen name chosen while it is
// still among the names.
void refillTemplatePicker(QComboBox& picker, const QStringList& names);
