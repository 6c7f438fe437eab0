/*
 * Drives DatabaseDialog as a seller would, finding controls by object name, typing into them and
 * pressing OK, with FakeKeyring and FakePrompts standing in for the keyring and message boxes.
 * Tests check whether the dialog accepts, what rememberedDatabase reads back from QSettings, where
 * the password ends up, and what startLocation returns on the next start. Test mode for standard
 * paths and clearing QSettings before every test keep each test's stored choice apart. Server
 * tests connect to TestServerDatabase; the unreachable one points at a path in a temporary folder
 * where no server runs.
 */
#include "FakeKeyring.h"
#include "FakePrompts.h"
#include "TestDatabase.h"
#include "TestServer.h"

#include "app/DatabaseDialog.h"
#include "core/Texts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include "TestHelpers.h"

namespace {

// Sets the text directly rather than simulating key presses; control finds the child by object
// name.
void type(const QWidget& dialog, const char* box, const QString& text) {
    control<QLineEdit>(dialog, box)->setText(text);
}

// Pressing OK runs the dialog's checks and either accepts it or leaves it open.
void clickOk(DatabaseDialog& dialog) {
    control<QDialogButtonBox>(dialog, "按钮框_数据库")->button(QDialogButtonBox::Ok)->click();
}

// Holds @, :, / and #, characters that would need percent-encoding in an address, so the settings
// scan below checks both raw and encoded forms.
const QString kPassword = QStringLiteral("店铺密码@:/#");

} // namespace

// 设置 → 数据库… with a file and with the tests' server, whose logins need no
// password, so any password typed connects.
class DatabaseDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Sends QSettings and standard paths to test locations before any test touches them.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Each test starts with no remembered database.
    void init() { QSettings().clear(); }

    // The password goes to the keyring when the seller asks for that, or when the
    // keyring refuses, nowhere; the settings never hold it.
    void serverIsRememberedWithoutItsPassword_data() {
        QTest::addColumn<bool>("keyringAvailable");
        QTest::addColumn<bool>("keepAsked");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QStringList>("messages");
        // Columns: keyring available, keep box ticked, whether the keyring holds the typed
        // password afterwards, and the prompts expected.
        QTest::newRow("kept in the keyring") << true << true << true << QStringList();
        QTest::newRow("not asked") << true << false << false << QStringList();
        // Without a keyring the dialog still accepts but shows one message built from
        // kPasswordNotKept and the reason "no keyring".
        QTest::newRow("no keyring")
            << false << true << false
            << QStringList{texts::kPasswordNotKept.arg(QStringLiteral("no keyring"))};
    }
    void serverIsRememberedWithoutItsPassword() {
        QFETCH(bool, keyringAvailable);
        QFETCH(bool, keepAsked);
        QFETCH(bool, kept);
        QFETCH(QStringList, messages);
        TestServerDatabase db;
        const DatabaseChoice server = choiceFor(db.address());
        FakeKeyring keyring;
        keyring.available = keyringAvailable;
        // An old password is stored first, so the "not asked" case shows it is removed rather than
        // left behind.
        keyring.passwords.insert(server.account(), QStringLiteral("an old password"));
        FakePrompts prompts;
        // Starts from an empty choice, so every server box is filled from server.
        DatabaseDialog dialog(choiceFor({}), keyring, prompts);
        control<QRadioButton>(dialog, "单选框_数据库服务器")->setChecked(true);
        type(dialog, "编辑框_服务器地址", server.host);
        type(dialog, "编辑框_数据库名", server.database);
        type(dialog, "编辑框_用户名", server.user);
        type(dialog, "编辑框_密码", kPassword);
        control<QCheckBox>(dialog, "复选框_保存密码")->setChecked(keepAsked);
        clickOk(dialog);

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(prompts.texts(), messages);
        // This session's location carries the typed password even when it is not kept.
        QCOMPARE(dialog.location(), server.location(kPassword));
        DatabaseChoice remembered = server;
        remembered.keepPassword = kept;
        // The remembered choice equals server with only keepPassword changed.
        QCOMPARE(rememberedDatabase(), remembered);
        if (kept)
            QCOMPARE(keyring.password(server.account()), kPassword);
        else if (keyringAvailable)
            QVERIFY(!keyring.password(server.account()));
        QSettings settings;
        // sync writes the settings to disk so the file can be scanned.
        settings.sync();
        QFile stored(settings.fileName());
        QVERIFY(stored.open(QIODevice::ReadOnly));
        const QByteArray bytes = stored.readAll();
        // Finding "server" proves the choice was written to this file, so the absence checks below
        // mean something.
        QVERIFY(bytes.contains("server"));
        QVERIFY(!bytes.contains(kPassword.toUtf8()));
        QVERIFY(!bytes.contains(QUrl::toPercentEncoding(kPassword)));

        // The next start reads the kept password and asks nothing.
        if (kept)
            QCOMPARE(startLocation({}, keyring, prompts), server.location(kPassword));
    }

    // A server that cannot be reached keeps the dialog open and changes nothing.
    void unreachableServerIsRefused() {
        TestDatabase file;
        // A file choice is remembered first so the test can show a failed server attempt leaves it
        // in place.
        DatabaseChoice before = choiceFor(file.path());
        rememberDatabase(before);
        FakeKeyring keyring;
        FakePrompts prompts;
        DatabaseDialog dialog(before, keyring, prompts);
        control<QRadioButton>(dialog, "单选框_数据库服务器")->setChecked(true);
        // A path inside the temporary folder gives an address where no server listens.
        type(dialog, "编辑框_服务器地址", file.folder() + QStringLiteral("/no-server-here"));
        type(dialog, "编辑框_数据库名", QStringLiteral("shop"));
        type(dialog, "编辑框_密码", kPassword);
        clickOk(dialog);

        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Exactly one failure message with fixed texts, and its detail must not show the password.
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].kind, QStringLiteral("failure"));
        QCOMPARE(prompts.messages[0].text, texts::kConnectFailed);
        QCOMPARE(prompts.messages[0].title, texts::kTitleDatabase);
        QCOMPARE(prompts.messages[0].reason, texts::kReasonServerUnreachable);
        QVERIFY(!prompts.messages[0].detail.contains(kPassword));
        QCOMPARE(rememberedDatabase(), before);
        // No password reaches the keyring when the connection fails.
        QVERIFY(keyring.passwords.isEmpty());
    }

    // Boxes left empty say which, and nothing is tried.
    void emptyBoxesAreNamed() {
        FakeKeyring keyring;
        FakePrompts prompts;
        DatabaseDialog dialog(choiceFor({}), keyring, prompts);
        // Label where the dialog names the empty boxes.
        auto* note = control<QLabel>(dialog, "标签_数据库提示");
        // File mode with no file chosen.
        clickOk(dialog);
        QCOMPARE(note->text(), texts::kDatabaseFileMissing);
        control<QRadioButton>(dialog, "单选框_数据库服务器")->setChecked(true);
        // Server mode with only the address filled.
        type(dialog, "编辑框_服务器地址", QStringLiteral("db.shop.lan"));
        clickOk(dialog);
        QCOMPARE(note->text(), texts::kServerFieldsMissing);
        // No prompts and nothing remembered show no connection was tried.
        QVERIFY(prompts.messages.isEmpty());
        QVERIFY(!rememberedDatabase());
    }

    // A new file is created and opened at the next start; the server boxes are off.
    void fileIsCreatedAndOpenedAtTheNextStart() {
        TestDatabase db;
        // A new file name in the test's folder; it does not exist yet.
        const QString path = db.folder() + QStringLiteral("/店铺.mdb");
        FakeKeyring keyring;
        FakePrompts prompts;
        // Queues the path the fake file picker returns when the choose button is clicked.
        prompts.nextFiles << path;
        DatabaseDialog dialog(choiceFor({}), keyring, prompts);
        // The dialog opens in file mode, where the server boxes are disabled.
        QVERIFY(!control(dialog, "serverFields")->isEnabled());
        control<QPushButton>(dialog, "按钮_选择数据库文件")->click();
        QCOMPARE(prompts.lastFilter, texts::kDatabaseFileFilter);
        clickOk(dialog);

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.location(), path);
        // Accepting created the file.
        QVERIFY(QFile::exists(path));
        // The remembered file is returned instead of the default passed in.
        QCOMPARE(startLocation(QStringLiteral("/default.mdb"), keyring, prompts), path);
    }
};

// The dialog needs a full application object, unlike the command tests.
QTEST_MAIN(DatabaseDialogTest)
#include "tst_databasedialog.moc"
