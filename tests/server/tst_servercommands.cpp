#include "TestDatabase.h"
#include "TestHelpers.h"
#include "TestServer.h"

#include "core/Texts.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A case of the refusal table: where the store stands and what is asked of it.
enum class Refusal {
    CopyNamesAlikeToFile,
    CopyOwnColumnToServer,
    CopyLongNameToServer,
    ImportLongName,
    ImportLineBreak,
    ImportServerCatalogue,
    ImportAsReader,
    ImportLongTitleToFile,
    ImportLongTitleToServer,
    ImportReservedTitleToFile,
    ImportReservedTitleToServer,
    CopyLongTitleToServer,
    CopyReservedTitleToFile,
};

// A title over 63 bytes: 22 Chinese characters.
const QString kLongTitle(22, QChar(0x8FD0));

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

    // What the store cannot do is refused before anything is written, with a
    // message that says why and exit code 1.
    void refusalsSayWhyAndWriteNothing_data() {
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("message");
        const QString copyFailed = QStringLiteral("kuaidi: %1: ").arg(texts::kCopyFailed);
        const QString saveFailed = QStringLiteral("kuaidi: %1: ").arg(texts::kSaveFailed);
        const QString tooLong(22, QChar(0x6C47));
        QTest::newRow("copy to a file: two names one there")
            << int(Refusal::CopyNamesAlikeToFile)
            << copyFailed +
                   texts::kNamesAlikeOnTarget.arg(QStringLiteral("EMS"), QStringLiteral("ems"));
        const auto copyRefused = [&](const QString& problem) -> QString {
            return copyFailed +
                   texts::kNameRefusedOnTarget.arg(QStringLiteral("申通快递"), problem);
        };
        const QString longTitle = texts::kColumnTitleTooLong.arg(kLongTitle).arg(21).arg(63);
        const QString systemColumn = texts::kColumnTitleReserved.arg(QStringLiteral("xmin"));
        const auto titleRefused = [](const QString& problem) -> QString {
            return QStringLiteral("kuaidi: ") + texts::kColumnTitleRefused.arg(problem);
        };
        QTest::newRow("copy to a server: its own column")
            << int(Refusal::CopyOwnColumnToServer)
            << copyRefused(texts::kColumnTitleReserved.arg(QStringLiteral("kuaidi_row")));
        QTest::newRow("copy to a server: a title it would cut")
            << int(Refusal::CopyLongTitleToServer) << copyRefused(longTitle);
        QTest::newRow("copy to a file: a server's system column")
            << int(Refusal::CopyReservedTitleToFile) << copyRefused(systemColumn);
        QTest::newRow("import to a file: a title a server would cut")
            << int(Refusal::ImportLongTitleToFile) << titleRefused(longTitle);
        QTest::newRow("import to a server: a title it would cut")
            << int(Refusal::ImportLongTitleToServer) << titleRefused(longTitle);
        QTest::newRow("import to a file: a server's system column")
            << int(Refusal::ImportReservedTitleToFile) << titleRefused(systemColumn);
        QTest::newRow("import to a server: its system column")
            << int(Refusal::ImportReservedTitleToServer) << titleRefused(systemColumn);
        QTest::newRow("copy to a server: a name it would cut")
            << int(Refusal::CopyLongNameToServer)
            << copyFailed +
                   texts::kNameRefusedOnTarget.arg(tooLong, texts::kNameTooLong.arg(21).arg(63));
        QTest::newRow("import: a name the server would cut")
            << int(Refusal::ImportLongName) << saveFailed + texts::kNameTooLong.arg(21).arg(63);
        QTest::newRow("import: a line break")
            << int(Refusal::ImportLineBreak) << saveFailed + texts::kNameHasControl;
        QTest::newRow("import: a server catalogue")
            << int(Refusal::ImportServerCatalogue)
            << saveFailed + texts::kNameReserved.arg(QStringLiteral("pg_"));
        QTest::newRow("import: a role that may only read")
            << int(Refusal::ImportAsReader)
            << saveFailed + texts::kReasonCannotCreate +
                   QStringLiteral(": permission denied for schema public");
    }
    void refusalsSayWhyAndWriteNothing() {
        QFETCH(int, refusal);
        QFETCH(QString, message);
        TestDatabase file;
        file.createTemplate(kTemplate, {templateRow(QStringLiteral("1"), QStringLiteral("南京"),
                                                    QStringLiteral("8"), QStringLiteral("5"))});
        TestServerDatabase server;
        server.exec(QStringLiteral("CREATE TABLE \"顺丰快递\" (\"ID\" text)"));
        const QTemporaryDir folder;
        const QString newFile = folder.filePath(QStringLiteral("copy.mdb"));
        QString database = server.address();
        QStringList arguments;
        const auto import = [&](const QString& name) {
            arguments = {QStringLiteral("import"), kSample, QStringLiteral("--name"), name};
        };
        switch (Refusal(refusal)) {
        case Refusal::CopyNamesAlikeToFile:
            server.exec(QStringLiteral("CREATE TABLE \"EMS\" (\"ID\" text)"));
            server.exec(QStringLiteral("CREATE TABLE \"ems\" (\"ID\" text)"));
            arguments = {QStringLiteral("copy-to"), newFile};
            break;
        case Refusal::CopyOwnColumnToServer:
            file.exec(
                QStringLiteral("CREATE TABLE \"申通快递\" (\"ID\" TEXT, \"kuaidi_row\" TEXT)"));
            database = file.path();
            arguments = {QStringLiteral("copy-to"), server.address()};
            break;
        case Refusal::CopyLongNameToServer:
            file.exec(QStringLiteral("CREATE TABLE \"%1\" (\"ID\" TEXT)")
                          .arg(QString(22, QChar(0x6C47))));
            database = file.path();
            arguments = {QStringLiteral("copy-to"), server.address()};
            break;
        case Refusal::ImportLongName:
            import(QString(22, QChar(0x6C47)));
            break;
        case Refusal::ImportLineBreak:
            import(QStringLiteral("汇通\n快递"));
            break;
        case Refusal::ImportServerCatalogue:
            import(QStringLiteral("pg_class"));
            break;
        case Refusal::ImportAsReader:
            database = server.readOnlyAddress();
            import(kTemplate);
            break;
        case Refusal::ImportLongTitleToFile:
        case Refusal::ImportReservedTitleToFile:
            database = file.path();
            [[fallthrough]];
        case Refusal::ImportLongTitleToServer:
        case Refusal::ImportReservedTitleToServer: {
            const bool tooLong = Refusal(refusal) == Refusal::ImportLongTitleToFile ||
                                 Refusal(refusal) == Refusal::ImportLongTitleToServer;
            const QString workbook = folder.filePath(QStringLiteral("prices.csv"));
            QFile prices(workbook);
            QVERIFY(prices.open(QIODevice::WriteOnly));
            prices.write(QStringLiteral("地区,首重价格,%1\n南京,8,1\n")
                             .arg(tooLong ? kLongTitle : QStringLiteral("xmin"))
                             .toUtf8());
            prices.close();
            arguments = {QStringLiteral("import"), workbook, QStringLiteral("--name"),
                         QStringLiteral("申通快递")};
            break;
        }
        case Refusal::CopyLongTitleToServer:
            file.exec(QStringLiteral("CREATE TABLE \"申通快递\" (\"ID\" TEXT, \"%1\" TEXT)")
                          .arg(kLongTitle));
            database = file.path();
            arguments = {QStringLiteral("copy-to"), server.address()};
            break;
        case Refusal::CopyReservedTitleToFile:
            file.exec(QStringLiteral("CREATE TABLE \"申通快递\" (\"ID\" TEXT, \"xmin\" TEXT)"));
            database = file.path();
            arguments = {QStringLiteral("copy-to"), newFile};
            break;
        }
        const QString serverBefore = run(server.address(), {QStringLiteral("templates")}).out;
        const QByteArray fileBefore = fileBytes(file.path());
        const CommandResult result = run(database, arguments);
        QVERIFY(result.exitedNormally);
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.err, message + QLatin1Char('\n'));
        QCOMPARE(run(server.address(), {QStringLiteral("templates")}).out, serverBefore);
        QCOMPARE(fileBytes(file.path()), fileBefore);
        QVERIFY(!QFileInfo::exists(newFile));
    }

    // A template another program keeps locked: reading it, copying it and deleting
    // it fail after the wait with the reason and the server's own text, exit code 1,
    // and nothing written.
    void lockedTemplateFailsWithTheReason_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("rows") << QStringList{QStringLiteral("rows"), kTemplate}
                              << texts::kQueryFailed;
        QTest::newRow("quote") << QStringList{QStringLiteral("quote"), QStringLiteral("南京"),
                                              QStringLiteral("5")}
                               << texts::kQueryFailed;
        QTest::newRow("copy-to a file")
            << QStringList{QStringLiteral("copy-to"), QStringLiteral("COPY_FILE")}
            << texts::kQueryFailed;
        QTest::newRow("delete-template")
            << QStringList{QStringLiteral("delete-template"), kTemplate}
            << texts::kDeleteTemplateFailed;
    }
    void lockedTemplateFailsWithTheReason() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        TestServerDatabase server;
        QCOMPARE(run(server.address(),
                     {QStringLiteral("import"), kSample, QStringLiteral("--name"), kTemplate})
                     .exitCode,
                 0);
        const QList<QStringList> rows = server.rows(kTemplate);
        const QTemporaryDir folder;
        const QString copyFile = folder.filePath(QStringLiteral("copy.mdb"));
        arguments.replaceInStrings(QStringLiteral("COPY_FILE"), copyFile);
        const CommandResult result = [&] {
            const HeldTableLock lock = server.lockTable(kTemplate);
            return run(server.address(), arguments);
        }();
        QVERIFY(result.exitedNormally);
        QCOMPARE(result.exitCode, 1);
        const QString said = QStringLiteral("kuaidi: %1: %2: canceling statement due to ")
                                 .arg(message, texts::kReasonLocked);
        QVERIFY2(result.err.startsWith(said), qPrintable(result.err));
        QCOMPARE(server.rows(kTemplate), rows);
        QVERIFY(!QFileInfo::exists(copyFile));
    }

    // A copy into a new file stopped while it writes leaves no file of that name: the
    // file appears only when whole.
    void stoppedCopyLeavesNoPartialFile() {
        TestDatabase file;
        file.exec(QStringLiteral("CREATE TABLE \"申通快递\" (\"ID\" TEXT, \"地区\" TEXT)"));
        file.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                 "WHERE i < 200000) INSERT INTO \"申通快递\" SELECT i, '南京' || i "
                                 "FROM n"));
        const QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("backup.mdb"));
        QProcess process;
        // Stopped as soon as anything shows in the folder.
        QFileSystemWatcher watcher({folder.path()});
        connect(&watcher, &QFileSystemWatcher::directoryChanged, &process, &QProcess::kill);
        QSignalSpy finished(&process, &QProcess::finished);
        process.start(QStringLiteral(KUAIDI_BINARY),
                      {QStringLiteral("--db"), file.path(), QStringLiteral("copy-to"), target});
        QVERIFY(finished.wait(60000));
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        QVERIFY(!QFileInfo::exists(target));

        QCOMPARE(run(file.path(), {QStringLiteral("copy-to"), target}).exitCode, 0);
        QCOMPARE(run(target, {QStringLiteral("rows"), QStringLiteral("申通快递")})
                     .out.count(QLatin1Char('\n')),
                 200001);
    }

    // A copy the server refuses halfway leaves none of the templates there.
    void copyFailingHalfwayLeavesTheServerAsItWas() {
        TestDatabase file;
        file.createTemplate(kTemplate);
        // A file may name a column by an empty text; a server may not.
        file.exec(QStringLiteral("CREATE TABLE \"申通快递\" (\"\" TEXT)"));
        TestServerDatabase server;
        const CommandResult result =
            run(file.path(), {QStringLiteral("copy-to"), server.address()});
        QVERIFY(result.exitedNormally);
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.startsWith(QStringLiteral("kuaidi: %1: ").arg(texts::kCopyFailed)),
                 qPrintable(result.err));
        QCOMPARE(run(server.address(), {QStringLiteral("templates")}).out, QString());
    }

    // Column titles arrive on the server as the file names them, quotes and all.
    void copyKeepsColumnTitlesAsWritten() {
        const QString title = QStringLiteral("x\"); DROP TABLE \"测试快递\"; --");
        TestDatabase file;
        file.exec(QStringLiteral("CREATE TABLE \"测试快递\" (\"ID\" TEXT, \"x\"\"); DROP TABLE "
                                 "\"\"测试快递\"\"; --\" TEXT)"));
        TestServerDatabase server;
        QCOMPARE(run(file.path(), {QStringLiteral("copy-to"), server.address()}).exitCode, 0);
        QCOMPARE(server.value(QStringLiteral("SELECT string_agg(attname, '|' ORDER BY attnum) "
                                             "FROM pg_attribute WHERE attrelid = "
                                             "'\"测试快递\"'::regclass AND attnum > 0")),
                 QStringLiteral("ID|") + title + QStringLiteral("|kuaidi_row"));
    }

    // Reading never changes a table: a table another program made is read as it
    // is, also by a role that may only read, and every template is read.
    void readsLeaveTablesAsTheyAre() {
        TestServerDatabase server;
        TestDatabase file;
        file.createTemplate(kTemplate, {templateRow(QStringLiteral("1"), QStringLiteral("南京"),
                                                    QStringLiteral("8"), QStringLiteral("5"))});
        QCOMPARE(run(file.path(), {QStringLiteral("copy-to"), server.address()}).exitCode, 0);
        server.exec(QStringLiteral("CREATE TABLE \"外来快递\" (\"ID\" text, \"地区\" text)"));
        server.exec(QStringLiteral("INSERT INTO \"外来快递\" VALUES ('1', '上海')"));
        const QString identityColumns =
            QStringLiteral("SELECT count(*) FROM pg_attribute WHERE attrelid = "
                           "'\"外来快递\"'::regclass AND attname = 'kuaidi_row'");
        for (const QString& database : {server.address(), server.readOnlyAddress()}) {
            for (const QString& name : {kTemplate, QStringLiteral("外来快递")}) {
                const CommandResult rows = run(database, {QStringLiteral("rows"), name});
                QCOMPARE(rows.err, QString());
                QCOMPARE(rows.exitCode, 0);
                QCOMPARE(rows.out.count(QLatin1Char('\n')), 2);
            }
        }
        QCOMPARE(server.value(identityColumns), QStringLiteral("0"));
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
        QVERIFY2(failed.err.startsWith(texts::kPasswordInArguments + QStringLiteral("\nkuaidi: ") +
                                       texts::kConnectFailed + QStringLiteral(": ")),
                 qPrintable(failed.err));
        const CommandResult paths = run(address, {QStringLiteral("paths")});
        QCOMPARE(paths.exitCode, 0);
        QVERIFY(paths.out.contains(QLatin1String("postgresql://kuaidi@localhost:5433/shop")));
        QVERIFY(!QString(failed.err + paths.out + paths.err).contains(QLatin1String("sekrit")));
    }

    // A password typed into --db is overwritten in the program's own arguments, which
    // every user of the machine can read, before it connects; stderr says how to
    // keep it out of the command.
    void passwordIsHiddenFromTheProcessList() {
        QTcpServer silentServer;
        QVERIFY(silentServer.listen(QHostAddress::LocalHost));
        const QString address = QStringLiteral("postgresql://kuaidi:sekrit@127.0.0.1:%1/shop")
                                    .arg(silentServer.serverPort());
        QProcess process;
        process.start(QStringLiteral(KUAIDI_BINARY),
                      {QStringLiteral("--db"), address, QStringLiteral("templates")});
        QVERIFY(process.waitForStarted());
        QTRY_VERIFY(silentServer.hasPendingConnections());
        QFile arguments(QStringLiteral("/proc/%1/cmdline").arg(process.processId()));
        QVERIFY(arguments.open(QIODevice::ReadOnly));
        const QByteArray shown = arguments.readAll();
        process.kill();
        process.waitForFinished();
        QVERIFY2(shown.contains("\0postgresql://kuaidi:xxxxxx@127.0.0.1:"), shown.constData());
        QVERIFY(!shown.contains("sekrit"));
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
                 texts::kPasswordInArguments + QLatin1Char('\n'));
    }
};

QTEST_GUILESS_MAIN(ServerCommandsTest)
#include "tst_servercommands.moc"
