#pragma once

#include "core/BillingWeight.h"

#include <QObject>

class QAction;
class QActionGroup;
class QMenu;

// The submenu 计费重量 of a window's menu: one choice of rounding (none, 0.5 KG,
// 1 KG) and one of volumetric weight (off, divisor 6000, 8000). The choice is kept
// in the user's settings (QSettings) and read again at the next start; both are off
// until the seller chooses.
class BillingWeightMenu : public QObject {
    Q_OBJECT

public:
    // Adds the submenu to `menu` in front of `before` (at the end when null).
    BillingWeightMenu(QMenu* menu, QAction* before, QObject* parent = nullptr);

    const fee::BillingWeight& billingWeight() const { return chosen; }

signals:
    // The seller chose another rounding or volumetric weight.
    void changed(const fee::BillingWeight& billing);

private:
    void choose();

    QActionGroup* rounding;
    QActionGroup* volume;
    fee::BillingWeight chosen;
};
