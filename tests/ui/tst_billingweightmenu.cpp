#include "ui/BillingWeightMenu.h"

#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

namespace {

// The checked texts of the submenu 计费重量.
QStringList checkedChoices(const QMenu& menu) {
    QStringList texts;
    const auto* submenu = menu.findChild<QMenu*>(QStringLiteral("menuBillingWeight"));
    for (const QAction* action : submenu->actions())
        if (action->isChecked())
            texts << action->text();
    return texts;
}

QAction* choice(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.findChild<QMenu*>(QStringLiteral("menuBillingWeight"))->actions())
        if (action->text() == text)
            return action;
    qFatal("no choice %s", qPrintable(text));
}

} // namespace

class BillingWeightMenuTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The settings go to a folder of the tests, not the user's.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("kuaidi-tests"));
    }
    void init() { QSettings().clear(); }

    void bothOffUntilChosen() {
        QMenu settings;
        QAction* about = settings.addAction(QStringLiteral("关于"));
        const BillingWeightMenu menu(&settings, about);
        QCOMPARE(menu.billingWeight(), fee::BillingWeight{});
        QCOMPARE(checkedChoices(settings),
                 (QStringList{QStringLiteral("重量不取整"), QStringLiteral("不计体积重量")}));
        // The submenu stands before 关于.
        QCOMPARE(settings.actions().last(), about);
    }

    // A choice is told at once and kept for the next start.
    void choiceIsToldAndKept() {
        QMenu settings;
        {
            BillingWeightMenu menu(&settings, nullptr);
            QSignalSpy changed(&menu, &BillingWeightMenu::changed);
            choice(settings, QStringLiteral("重量向上取整到 0.5KG"))->trigger();
            choice(settings, QStringLiteral("体积重量：立方米 × 1000000 ÷ 8000"))->trigger();
            QCOMPARE(changed.size(), 2);
            QCOMPARE(changed.last().first().value<fee::BillingWeight>(),
                     (fee::BillingWeight{0.5, 8000}));
        }
        QMenu again;
        const BillingWeightMenu menu(&again, nullptr);
        QCOMPARE(menu.billingWeight(), (fee::BillingWeight{0.5, 8000}));
        QCOMPARE(checkedChoices(again),
                 (QStringList{QStringLiteral("重量向上取整到 0.5KG"),
                              QStringLiteral("体积重量：立方米 × 1000000 ÷ 8000")}));
    }

    // A value the menu does not offer, written by hand, counts as off.
    void unknownStoredValueIsOff() {
        QSettings().setValue(QStringLiteral("billingWeight/roundingStep"), 3);
        QMenu settings;
        const BillingWeightMenu menu(&settings, nullptr);
        QCOMPARE(menu.billingWeight().roundingStep, 0.0);
    }
};

QTEST_MAIN(BillingWeightMenuTest)
#include "tst_billingweightmenu.moc"
