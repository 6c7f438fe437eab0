/*
 * Builds a submenu of two exclusive groups of checkable actions, one for rounding steps and one
 * for volume divisors, each action carrying its value as data. The constructor reads the last
 * choice from QSettings, falls back to the first entry of each list, and checks the matching
 * actions. choose then reads both checked actions, saves the pair and emits changed only when it
 * differs from the one held.
 */
#include "ui/BillingWeightMenu.h"

#include "core/Texts.h"

#include <QActionGroup>
#include <QMenu>
#include <QSettings>

namespace {

const QString kRoundingKey = QStringLiteral("billingWeight/roundingStep");
const QString kDivisorKey = QStringLiteral("billingWeight/volumeDivisor");

// A checkable action of the group holding its value, checked when it is the value
// chosen.
template <typename Value>
void addChoice(QMenu* menu, QActionGroup* group, const QString& text, Value value, Value chosen) {
    QAction* action = menu->addAction(text);
    action->setCheckable(true);
    action->setData(value);
    // The chosen value always comes from the same list the actions are built from, so its action
    // starts checked.
    action->setChecked(value == chosen);
    group->addAction(action);
}

// The stored value when it is one of the choices, else the first choice ("off").
template <typename Value, std::size_t N>
Value storedChoice(const QSettings& settings, const QString& key, const Value (&choices)[N]) {
    // A missing or unconvertible setting reads as the type's default value, which falls through to
    // choices[0] unless that value is itself listed.
    const Value stored = settings.value(key).value<Value>();
    for (const Value choice : choices)
        if (choice == stored)
            return choice;
    return choices[0];
}

} // namespace

BillingWeightMenu::BillingWeightMenu(QMenu* menu, QAction* before, QObject* parent)
    : QObject(parent) {
    const QSettings settings;
    chosen.roundingStep = storedChoice(settings, kRoundingKey, fee::kRoundingSteps);
    chosen.volumeDivisor = storedChoice(settings, kDivisorKey, fee::kVolumeDivisors);

    auto* submenu = new QMenu(texts::kBillingWeightMenu, menu);
    submenu->setObjectName(QStringLiteral("menuBillingWeight"));
    menu->insertMenu(before, submenu);
    rounding = new QActionGroup(submenu);
    for (const double step : fee::kRoundingSteps)
        addChoice(submenu, rounding, fee::roundingText(step), step, chosen.roundingStep);
    submenu->addSeparator();
    volume = new QActionGroup(submenu);
    for (const int divisor : fee::kVolumeDivisors)
        addChoice(submenu, volume, fee::volumeText(divisor), divisor, chosen.volumeDivisor);
    connect(rounding, &QActionGroup::triggered, this, &BillingWeightMenu::choose);
    connect(volume, &QActionGroup::triggered, this, &BillingWeightMenu::choose);
}

void BillingWeightMenu::choose() {
    // Both groups are read on a trigger of either one, since the setting is the pair; each group
    // has had a checked action since construction.
    const fee::BillingWeight billing{rounding->checkedAction()->data().toDouble(),
                                     volume->checkedAction()->data().toInt()};
    // Picking the action that is already checked changes nothing, saves nothing and emits nothing.
    if (billing == chosen)
        return;
    chosen = billing;
    QSettings settings;
    settings.setValue(kRoundingKey, chosen.roundingStep);
    settings.setValue(kDivisorKey, chosen.volumeDivisor);
    emit changed(chosen);
}
