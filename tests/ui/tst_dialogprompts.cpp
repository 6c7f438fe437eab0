#include "core/StorageError.h"
#include "core/Texts.h"
#include "ui/DialogPrompts.h"
#include "ui/QtTranslations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

struct Shown {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString details;
    QStringList buttons;
};

// What the message box that `show` opens looks like; the box is then closed.
Shown boxOf(const std::function<void()>& show) {
    Shown shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown = {box->icon(), box->windowTitle(), box->detailedText(), {}};
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) != QMessageBox::ActionRole)
                shown.buttons << button->text();
        box->reject();
    });
    show();
    return shown;
}

} // namespace

class DialogPromptsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(installQtTranslations(*qApp)); }

    // An icon and a title only where the message has them; buttons in Chinese; a
    // failure's reason as the details.
    void boxesShowWhatTheirMessageGives() {
        DialogPrompts prompts;
        Shown shown = boxOf([&] { prompts.information(texts::kCopied); });
        QCOMPARE(shown.icon, QMessageBox::NoIcon);
        QCOMPARE(shown.title, texts::kMainWindowTitle);
        QCOMPARE(shown.buttons, QStringList{QStringLiteral("确定")});

        shown = boxOf([&] { prompts.error(texts::kSaveFailedDuplicate, texts::kTitleHint); });
        QCOMPARE(shown.icon, QMessageBox::Critical);
        QCOMPARE(shown.title, texts::kTitleHint);

        shown = boxOf([&] {
            prompts.failure(StorageError(texts::kConnectFailed, QStringLiteral("database is locked")));
        });
        QCOMPARE(shown.icon, QMessageBox::Critical);
        QCOMPARE(shown.details, QStringLiteral("database is locked"));

        shown = boxOf([&] { prompts.confirm(texts::kRenameConfirm, texts::kTitleWarning); });
        QCOMPARE(shown.icon, QMessageBox::NoIcon);
        QCOMPARE(shown.title, texts::kTitleWarning);
        QVERIFY(shown.buttons.contains(QStringLiteral("取消")));
    }
};

QTEST_MAIN(DialogPromptsTest)
#include "tst_dialogprompts.moc"
