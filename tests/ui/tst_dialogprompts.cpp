#include "core/DatabaseReasons.h"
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
    QString text;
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
        shown = {box->icon(), box->windowTitle(), box->text(), box->detailedText(), {}};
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

    // An icon and a title only where the message has them; buttons in Chinese.
    void boxesShowWhatTheirMessageGives() {
        DialogPrompts prompts;
        Shown shown = boxOf([&] { prompts.information(texts::kCopied); });
        QCOMPARE(shown.icon, QMessageBox::NoIcon);
        QCOMPARE(shown.title, texts::kMainWindowTitle);
        QCOMPARE(shown.buttons, QStringList{QStringLiteral("确定")});

        shown = boxOf([&] { prompts.error(texts::kSaveFailedDuplicate, texts::kTitleHint); });
        QCOMPARE(shown.icon, QMessageBox::Critical);
        QCOMPARE(shown.title, texts::kTitleHint);

        shown = boxOf([&] { prompts.confirm(texts::kRenameConfirm, texts::kTitleWarning); });
        QCOMPARE(shown.icon, QMessageBox::NoIcon);
        QCOMPARE(shown.title, texts::kTitleWarning);
        QVERIFY(shown.buttons.contains(QStringLiteral("取消")));
    }

    // A failure's reason meant for the seller is in the message itself; the
    // database's own text is under 显示详情.
    void failureShowsItsReasonAndKeepsTheDatabaseText_data() {
        QTest::addColumn<QString>("ownReason");
        QTest::addColumn<QString>("databaseText");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("details");
        QTest::newRow("a reason of the program's own")
            << texts::kNoRowChosen << QString()
            << texts::kChangeFailed + QLatin1Char('\n') + texts::kNoRowChosen << QString();
        QTest::newRow("a common database reason")
            << QString() << QStringLiteral("database is locked")
            << texts::kChangeFailed + QLatin1Char('\n') + texts::kReasonLocked
            << QStringLiteral("database is locked");
        QTest::newRow("a database reason without words of ours")
            << QString() << QStringLiteral("odd failure") << texts::kChangeFailed
            << QStringLiteral("odd failure");
    }
    void failureShowsItsReasonAndKeepsTheDatabaseText() {
        QFETCH(QString, ownReason);
        QFETCH(QString, databaseText);
        QFETCH(QString, text);
        QFETCH(QString, details);
        const StorageError failure =
            databaseText.isEmpty()
                ? StorageError(texts::kChangeFailed, ownReason)
                : dbreasons::failure(texts::kChangeFailed, QString(), databaseText);
        DialogPrompts prompts;
        const Shown shown = boxOf([&] { prompts.failure(failure); });
        QCOMPARE(shown.icon, QMessageBox::Critical);
        QCOMPARE(shown.text, text);
        QCOMPARE(shown.details, details);
    }
};

QTEST_MAIN(DialogPromptsTest)
#include "tst_dialogprompts.moc"
