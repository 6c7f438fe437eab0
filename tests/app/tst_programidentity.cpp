/*
 * Checks that the program takes its application, organization and domain names from one
 * application id, and that starting it moves a settings file from the older organization folder
 * into the new one. Each test points HOME and the XDG config and data variables at a temporary
 * folder, so both QSettings in this process and the program run through runKuaidi look there. The
 * moving test writes settings files before the run, runs the paths command, then checks which
 * files, contents and folders are left.
 */
#include "app/ProgramIdentity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "TestHelpers.h"

namespace {

// Both paths are relative to the XDG config folder; the former one sits in the folder QSettings
// uses when no organization name is set.
const QString kFormerSettings = QStringLiteral("Unknown Organization/kuaidi.conf");
const QString kSettings = QStringLiteral("lanzhou/kuaidi.conf");

// A settings file with one value of the database choice.
void writeSettings(const QString& path, const QString& file) {
    QDir().mkpath(QFileInfo(path).path());
    QFile settings(path);
    QVERIFY(settings.open(QIODevice::WriteOnly));
    // The file names a database file, and the moving test tells the former and current settings
    // apart by this value.
    settings.write("[database]\nkind=file\nfile=" + file.toUtf8() + '\n');
}

QString readSettings(const QString& path) {
    QFile settings(path);
    // An absent or unreadable file reads as an empty string.
    return settings.open(QIODevice::ReadOnly) ? QString::fromUtf8(settings.readAll()) : QString();
}

} // namespace

// The program's names, and its settings moved from where older versions kept them,
// in a home folder of the test's own.
class ProgramIdentityTest : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    QString config;

private slots:
    void init() {
        QVERIFY(home.isValid());
        config = home.filePath(QStringLiteral("config"));
        // Set in this process's environment before any QSettings is made, so the default settings
        // path below resolves inside the temporary home.
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    }
    // Empties the home after each test so settings written for one row cannot be moved or kept in
    // the next.
    void cleanup() { QDir(home.path()).removeRecursively(); }

    void namesComeFromTheApplicationId() {
        QCOMPARE(identity::applicationId(), QStringLiteral("cn.lanzhou.kuaidi"));
        identity::useProgramIdentity();
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("kuaidi"));
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("lanzhou"));
        QCOMPARE(QCoreApplication::organizationDomain(), QStringLiteral("lanzhou.cn"));
        // With the names set, a default QSettings resolves to the organization folder and the
        // application's .conf file, which is kSettings under the temporary config folder.
        QCOMPARE(QSettings().fileName(), QDir(config).filePath(kSettings));
    }

    // The first start of the program moves the former settings; settings already in
    // the new place are never overwritten.
    void formerSettingsAreMovedAtStart_data() {
        QTest::addColumn<bool>("former");
        QTest::addColumn<bool>("current");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("formerStays");
        QTest::newRow("former only") << true << false << "/old.mdb" << false;
        // When both exist, the current file keeps /new.mdb and the former file stays exactly as it
        // was written.
        QTest::newRow("both") << true << true << "/new.mdb" << true;
        QTest::newRow("current only") << false << true << "/new.mdb" << false;
        // With no settings at all, running the program creates no settings file.
        QTest::newRow("none") << false << false << "" << false;
    }
    void formerSettingsAreMovedAtStart() {
        QFETCH(bool, former);
        QFETCH(bool, current);
        QFETCH(QString, kept);
        QFETCH(bool, formerStays);
        const QString formerPath = QDir(config).filePath(kFormerSettings);
        const QString currentPath = QDir(config).filePath(kSettings);
        if (former)
            writeSettings(formerPath, QStringLiteral("/old.mdb"));
        if (current)
            writeSettings(currentPath, QStringLiteral("/new.mdb"));
        // Read before the run so the both row can show the former file was left untouched; empty
        // when no former file was written.
        const QString formerText = readSettings(formerPath);

        const CommandResult result = runKuaidi({QStringLiteral("paths")});
        QVERIFY(result.exitedNormally);
        QCOMPARE(result.exitCode, 0);
        if (kept.isEmpty())
            QVERIFY(!QFileInfo::exists(currentPath));
        else
            QVERIFY2(readSettings(currentPath).contains(QStringLiteral("file=") + kept),
                     qPrintable(readSettings(currentPath)));
        QCOMPARE(QFileInfo::exists(formerPath), formerStays);
        if (formerStays)
            QCOMPARE(readSettings(formerPath), formerText);
        // The former folder goes with its one file.
        QCOMPARE(QFileInfo::exists(QFileInfo(formerPath).path()), formerStays);
    }
};

QTEST_GUILESS_MAIN(ProgramIdentityTest)
#include "tst_programidentity.moc"
