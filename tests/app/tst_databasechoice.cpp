/*
 * Tests how DatabaseChoice turns into a location string and back. location() builds a postgresql
 * address from the server boxes, or gives the file path as it is. choiceFor() parses that string
 * back into a choice, and account() gives the address without its password. rememberDatabase() and
 * rememberedDatabase() keep a choice in the settings between runs. Each test starts from cleared
 * settings, so nothing one test remembers reaches another.
 */
#include "app/DatabaseChoice.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

// The database choice as an address: what the dialog's boxes become, and back.
class DatabaseChoiceTest : public QObject {
    Q_OBJECT

private slots:
    // Test mode moves the standard locations to test folders, so what these tests write stays
    // apart from a user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // choiceIsRememberedWhole relies on this to begin with nothing remembered.
    void init() { QSettings().clear(); }

    void serverAddressHoldsEveryBoxAsTyped_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("account");
        // With 5432 the account leaves out the port; with 5433 (next row) it keeps ":5433".
        QTest::newRow("host, default port") << "db.shop.lan" << 5432 << "kefu"
                                            << ""
                                            << "postgresql://kefu@db.shop.lan/店铺";
        QTest::newRow("port of its own") << "192.168.1.20" << 5433 << "kefu"
                                         << "pw"
                                         << "postgresql://kefu@192.168.1.20:5433/店铺";
        // Characters that mean something in an address stay inside their part.
        QTest::newRow("password of delimiters") << "db.shop.lan" << 5432 << "kefu"
                                                << "p@ss:w/rd#?&=%"
                                                << "postgresql://kefu@db.shop.lan/店铺";
        // The '@' and ':' of this user must come out as %40 and %3A, or the parser would end the
        // user part early.
        QTest::newRow("user of delimiters") << "db.shop.lan" << 5432 << "a@b:c"
                                            << "x"
                                            << "postgresql://a%40b%3Ac@db.shop.lan/店铺";
        // A host starting with '/' is expected to become localhost, with the folder moved into a
        // host= query.
        QTest::newRow("socket folder") << "/run/postgresql" << 5432 << "kefu"
                                       << ""
                                       << "postgresql://kefu@localhost/店铺?host=/run/postgresql";
    }
    void serverAddressHoldsEveryBoxAsTyped() {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, account);
        DatabaseChoice choice;
        choice.server = true;
        choice.host = host;
        choice.port = port;
        choice.database = QStringLiteral("店铺");
        choice.user = user;

        const QString location = choice.location(password);
        // StrictMode makes QUrl reject characters left unencoded, so isValid() checks the escaping
        // of every box.
        const QUrl url(location, QUrl::StrictMode);
        QVERIFY(url.isValid());
        QCOMPARE(url.password(QUrl::FullyDecoded), password);
        QCOMPARE(url.userName(QUrl::FullyDecoded), user);
        QCOMPARE(choiceFor(location), choice);
        // The account names the server without the password.
        QCOMPARE(QUrl(choice.account()).toString(), QUrl(account).toString());
        QCOMPARE(QUrl(choice.account()).password(), QString());
    }

    void fileStaysAPath() {
        DatabaseChoice choice;
        choice.file = QStringLiteral("/home/店主/备份/kuaidishuju.mdb");
        // A file choice puts the password nowhere: the location is the path itself.
        QCOMPARE(choice.location(QStringLiteral("ignored")), choice.file);
        QCOMPARE(choiceFor(choice.file), choice);
    }

    // Nothing is remembered until the seller chooses; a choice comes back whole.
    void choiceIsRememberedWhole() {
        QVERIFY(!rememberedDatabase());
        DatabaseChoice choice;
        choice.server = true;
        choice.host = QStringLiteral("db.shop.lan");
        choice.port = 6543;
        choice.database = QStringLiteral("shop");
        choice.user = QStringLiteral("kefu");
        choice.keepPassword = true;
        rememberDatabase(choice);
        QCOMPARE(rememberedDatabase(), choice);
        // Whether the password is kept follows the remembered choice of that server.
        QVERIFY(choiceFor(choice.location(QStringLiteral("pw"))).keepPassword);
        // With another database the location no longer matches the remembered choice, so
        // keepPassword falls back to false.
        choice.database = QStringLiteral("other");
        QVERIFY(!choiceFor(choice.location()).keepPassword);
    }
};

QTEST_GUILESS_MAIN(DatabaseChoiceTest)
#include "tst_databasechoice.moc"
