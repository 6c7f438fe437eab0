/*
 * Checks turnOffSandboxForRoot, which adds "--no-sandbox" to the browser engine's switch variable
 * for user id 0 and leaves the variable alone for any other user. It returns whether it acted for
 * root, even when the switch was already there. Switches already set are kept, without their outer
 * blanks, and the new switch is appended after a space.
 */
#include "editor/BrowserSandbox.h"
#include "editor/ChromiumSwitches.h"

#include <QTest>

// The browser engine's switches as the editor leaves them before the engine starts.
class BrowserSandboxTest : public QObject {
    Q_OBJECT

private slots:
    // Each row sets or unsets a variable that lives for the whole process, so it is saved before
    // and restored after every row.
    void init() { savedFlags = qgetenv(kChromiumFlagsVariable); }
    void cleanup() { qputenv(kChromiumFlagsVariable, savedFlags); }

    void sandboxIsOffForRootOnly_data() {
        QTest::addColumn<unsigned>("user");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("root, no switches") << 0u << QByteArray() << QByteArray("--no-sandbox");
        QTest::newRow("root, other switches kept")
            << 0u << QByteArray(" --disable-gpu ") << QByteArray("--disable-gpu --no-sandbox");
        QTest::newRow("root, sandbox off already") << 0u << QByteArray("--no-sandbox --disable-gpu")
                                                   << QByteArray("--no-sandbox --disable-gpu");
        // Switches match only as whole words, so "--no-sandbox-x" does not count as the sandbox
        // switch.
        QTest::newRow("root, a longer switch is another one")
            << 0u << QByteArray("--no-sandbox-x") << QByteArray("--no-sandbox-x --no-sandbox");
        QTest::newRow("another user, no switches") << 1000u << QByteArray() << QByteArray();
        QTest::newRow("another user, switches untouched")
            << 1000u << QByteArray("--disable-gpu") << QByteArray("--disable-gpu");
    }
    void sandboxIsOffForRootOnly() {
        QFETCH(unsigned, user);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        // A null "before" stands for an unset variable rather than an empty one, and the last
        // check requires it to stay unset when nothing is added.
        if (before.isNull())
            qunsetenv(kChromiumFlagsVariable);
        else
            qputenv(kChromiumFlagsVariable, before);
        QCOMPARE(turnOffSandboxForRoot(user), user == 0);
        QCOMPARE(qgetenv(kChromiumFlagsVariable), after);
        QCOMPARE(qEnvironmentVariableIsSet(kChromiumFlagsVariable), !after.isNull());
    }

private:
    QByteArray savedFlags;
};

QTEST_GUILESS_MAIN(BrowserSandboxTest)
#include "tst_browsersandbox.moc"
