#include "TestDatabase.h"
#include "TestHelpers.h"
#include "TestServer.h"

#include "core/Texts.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kSample = QStringLiteral(FIXTURES_DIR "/../../samples/示例快递价目表.xlsx");
const QString kTemplate = QStringLiteral("测试快递");

CommandResult run(const QString& database, QStringList arguments) {
    return runKuaidi(QStringList{QStringLiteral("--db"), database} + arguments);
}

// What the commands that read the store print, one output per command.
QStringList readings(const QString& database) {
    const QList<QStringList> commands{
        {QStringLiteral("templates")},
        {QStringLiteral("lookup"), QStringLiteral("南京")},
        {QStringLiteral("quote"), QStringLiteral("南京"), QStringLiteral("5"),
         QStringLiteral("--level"), QStringLiteral("一星客户")},
        {QStringLiteral("rows"), kTemplate},
        {QStringLiteral("rows"), kTemplate, QStringLiteral("--format"), QStringLiteral("json")},
    };
    QStringList outputs;
    for (const QStringList& command : commands) {
        const CommandResult result = run(database, command);
        outputs << QString::number(result.exitCode) + result.out + result.err;
    }
    return outputs;
}

} // namespace

// The command line on a server: the same answers as on a file, and copy-to both ways.
class ServerCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void serverAnswersAsTheFileAndCopiesBothWays() {
        TestDatabase file;
        QCOMPARE(run(file.path(),
                     {QStringLiteral("import"), kSample, QStringLiteral("--name"), kTemplate,
                      QStringLiteral("--contact"), QStringLiteral("400-000-0000")})
                     .exitCode,
                 0);
        TestServerDatabase server;
        const CommandResult copied =
            run(file.path(), {QStringLiteral("copy-to"), server.address()});
        QCOMPARE(copied.err, QString());
        QCOMPARE(copied.out, kTemplate + QLatin1Char('\n'));
        const QStringList onFile = readings(file.path());
        QVERIFY(onFile[3].count(QLatin1Char('\n')) > 10);
        QCOMPARE(readings(server.address()), onFile);

        const QTemporaryDir backup;
        const QString backupFile = backup.filePath(QStringLiteral("backup.mdb"));
        QCOMPARE(run(server.address(), {QStringLiteral("copy-to"), backupFile}).exitCode, 0);
        QCOMPARE(readings(backupFile), onFile);
    }

    // A template priced by weight tiers reads the same on a server, copied both ways.
    void tierTemplateCopiesBothWays() {
        TestDatabase file;
        QCOMPARE(
            run(file.path(), {QStringLiteral("import"), QStringLiteral(FIXTURES_DIR "/tiers.xlsx"),
                              QStringLiteral("--name"), kTemplate})
                .exitCode,
            0);
        TestServerDatabase server;
        QCOMPARE(run(file.path(), {QStringLiteral("copy-to"), server.address()}).exitCode, 0);
        const QStringList onFile = readings(file.path());
        QVERIFY(onFile[3].contains(QStringLiteral("\t3KG内价格\n")));
        QCOMPARE(readings(server.address()), onFile);

        const QTemporaryDir backup;
        const QString backupFile = backup.filePath(QStringLiteral("backup.mdb"));
        QCOMPARE(run(server.address(), {QStringLiteral("copy-to"), backupFile}).exitCode, 0);
        QCOMPARE(readings(backupFile), onFile);
    }

    // A name the target holds refuses the whole copy: nothing is written.
    void copyRefusesNamesTheTargetHolds() {
        TestDatabase file;
        file.createTemplate(QStringLiteral("申通快递"),
                            {templateRow(QStringLiteral("1"), QStringLiteral("南京"),
                                         QStringLiteral("8"), QStringLiteral("5"))});
        file.createTemplate(QStringLiteral("汇通快递"));
        TestServerDatabase server;
        QCOMPARE(run(file.path(), {QStringLiteral("copy-to"), server.address()}).exitCode, 0);
        server.exec(QStringLiteral("DROP TABLE \"申通快递\""));
        const CommandResult refused =
            run(file.path(), {QStringLiteral("copy-to"), server.address()});
        QVERIFY(refused.exitedNormally);
        QCOMPARE(refused.exitCode, 1);
        QCOMPARE(refused.err, QStringLiteral("kuaidi: %1: %2\n")
                                  .arg(texts::kCopyFailed,
                                       texts::kNameOnTarget.arg(QStringLiteral("汇通快递"))));
        QCOMPARE(run(server.address(), {QStringLiteral("templates")}).out,
                 QStringLiteral("汇通快递\n"));
    }

    // An address with a password: a failure and the paths name the server, never
    // the password.
    void passwordIsNeverPrinted() {
        const QTemporaryDir noServer;
        const QString address =
            QStringLiteral("postgresql://kuaidi:sekrit@localhost:5433/shop?host=") +
            noServer.path();
        const CommandResult failed = run(address, {QStringLiteral("templates")});
        QVERIFY(failed.exitedNormally);
        QCOMPARE(failed.exitCode, 1);
        QVERIFY2(failed.err.startsWith(QStringLiteral("kuaidi: ") + texts::kConnectFailed +
                                       QStringLiteral(": ")),
                 qPrintable(failed.err));
        const CommandResult paths = run(address, {QStringLiteral("paths")});
        QCOMPARE(paths.exitCode, 0);
        QVERIFY(paths.out.contains(QLatin1String("postgresql://kuaidi@localhost:5433/shop")));
        QVERIFY(!QString(failed.err + paths.out + paths.err).contains(QLatin1String("sekrit")));
    }
};

QTEST_GUILESS_MAIN(ServerCommandsTest)
#include "tst_servercommands.moc"
