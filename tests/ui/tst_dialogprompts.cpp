#include "core/DatabaseReasons.h"
#include "core/StorageError.h"
#include "core/Texts.h"
#include "ui/DialogPrompts.h"
#include "ui/QtTranslations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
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

    // The save dialog gives a name typed without an ending the ending of the type
    // chosen, and asks before it gives a file that is there already.
    void saveDialogEndsTheNameAndAsksBeforeReplacing_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("asked");
        QTest::newRow("workbook") << 0 << QStringLiteral("报价") << QString() << true
                                  << QStringLiteral("报价.xlsx") << false;
        QTest::newRow("csv") << 1 << QStringLiteral("报价") << QString() << true
                             << QStringLiteral("报价.csv") << false;
        QTest::newRow("ending typed") << 1 << QStringLiteral("报价.xlsx") << QString() << true
                                      << QStringLiteral("报价.xlsx") << false;
        QTest::newRow("csv there, replaced")
            << 1 << QStringLiteral("报价") << QStringLiteral("报价.csv") << true
            << QStringLiteral("报价.csv") << true;
        QTest::newRow("csv there, kept")
            << 1 << QStringLiteral("报价") << QStringLiteral("报价.csv") << false << QString()
            << true;
        QTest::newRow("another file there")
            << 1 << QStringLiteral("报价") << QStringLiteral("报价.xlsx") << true
            << QStringLiteral("报价.csv") << false;
    }
    void saveDialogEndsTheNameAndAsksBeforeReplacing() {
        QFETCH(int, filter);
        QFETCH(QString, typed);
        QFETCH(QString, existing);
        QFETCH(bool, replace);
        QFETCH(QString, chosen);
        QFETCH(bool, asked);
        QTemporaryDir dir;
        if (!existing.isEmpty()) {
            QFile file(dir.filePath(existing));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        bool question = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->setDirectory(dir.path());
            // The seller picks the type in the drop-down, as with the keyboard.
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            types->setFocus();
            for (int i = 0; i < filter; ++i)
                QTest::keyClick(types, Qt::Key_Down);
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                question = true;
                box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
            });
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
            if (dialog->isVisible())
                dialog->reject();
        });
        DialogPrompts prompts;
        const QString file =
            prompts.chooseSaveFile(QStringLiteral("Excel 工作簿 (*.xlsx);;CSV 文件 (*.csv)"));
        QCOMPARE(file, chosen.isEmpty() ? QString() : dir.filePath(chosen));
        QCOMPARE(question, asked);
    }
};

QTEST_MAIN(DialogPromptsTest)
#include "tst_dialogprompts.moc"
