#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "TestHelpers.h"

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    // A misspelt --db must not leave an empty database behind.
    void templatesNeverCreatesTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.mdb"));
        CommandResult result =
            runKuaidi({QStringLiteral("--db"), path, QStringLiteral("templates")});
        QVERIFY(result.exitedNormally);
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.err, QStringLiteral("kuaidi: 连接数据库失败！: 找不到数据库文件 ") + path +
                                 QLatin1Char('\n'));
        QVERIFY(!QFile::exists(path));

        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"),
                     {path, QStringLiteral("create table 汇通快递 (ID TEXT)")});
        QVERIFY(sqlite.waitForFinished());
        result = runKuaidi({QStringLiteral("--db"), path, QStringLiteral("templates")});
        QCOMPARE(result.out, QStringLiteral("汇通快递\n"));
    }

    // A device or a pipe is no database: SQLite would read it as an empty one.
    void templatesOnNoDatabaseFileFails_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("a device") << QStringLiteral("/dev/null");
        QTest::newRow("a pipe") << QString();
    }
    void templatesOnNoDatabaseFileFails() {
        QFETCH(QString, path);
        QTemporaryDir dir;
        if (path.isEmpty()) {
            path = dir.filePath(QStringLiteral("pipe.mdb"));
            QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {path}), 0);
        }
        const CommandResult result =
            runKuaidi({QStringLiteral("--db"), path, QStringLiteral("templates")});
        QVERIFY(result.exitedNormally);
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.err,
                 QStringLiteral("kuaidi: 连接数据库失败！: %1 不是数据库文件\n").arg(path));
        QCOMPARE(result.out, QString());
    }

    // The address printed never holds any part of the password, however it is
    // written; one that cannot be read for sure is not printed at all.
    void pathsNeverShowThePassword_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("shown");
        const QString unreadable = QStringLiteral("postgresql://（无法读取的服务器地址）");
        QTest::newRow("a # in the password")
            << QStringLiteral("postgresql://kuaidi:Shop#2024@host/kuaidi")
            << QStringLiteral("Shop#2024") << unreadable;
        QTest::newRow("@ : / # ? % in the password")
            << QStringLiteral("postgresql://kuaidi:p@ss:w/rd#?%中Q@host/kuaidi")
            << QStringLiteral("p@ss:w/rd#?%中Q") << unreadable;
        QTest::newRow("a / that makes a port and a path")
            << QStringLiteral("postgresql://kuaidi:5433/xyz@host/kuaidi")
            << QStringLiteral("5433/xyz") << unreadable;
        QTest::newRow("percent-encoded")
            << QStringLiteral("postgresql://kuaidi:p%40ss%3Aw%2Frd%23%3F%25%E4%B8%ADQ@host:5433/"
                              "kuaidi")
            << QStringLiteral("p@ss:w/rd#?%中Q")
            << QStringLiteral("postgresql://kuaidi@host:5433/kuaidi");
        QTest::newRow("a socket folder")
            << QStringLiteral("postgresql://kuaidi:sekrit@localhost/shop?host=/run/pg")
            << QStringLiteral("sekrit")
            << QStringLiteral("postgresql://kuaidi@localhost/shop?host=/run/pg");
        QTest::newRow("no password")
            << QStringLiteral("postgresql://kuaidi@host/kuaidi") << QString()
            << QStringLiteral("postgresql://kuaidi@host/kuaidi");
    }
    void pathsNeverShowThePassword() {
        QFETCH(QString, address);
        QFETCH(QString, password);
        QFETCH(QString, shown);
        const CommandResult result =
            runKuaidi({QStringLiteral("--db"), address, QStringLiteral("paths")});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out.section(QLatin1Char('\n'), 0, 0), QStringLiteral("database: ") + shown);
        // No three characters of the password in a row.
        for (qsizetype start = 0; start + 3 <= password.size(); ++start)
            QVERIFY2(!result.out.contains(password.mid(start, 3)),
                     qPrintable(password.mid(start, 3)));
    }

    void templatesKeepCatalogueOrder() {
        TestDatabase db;
        db.createTemplate(QStringLiteral("申通快递"));
        db.createTemplate(QStringLiteral("汇通快递"));
        const CommandResult result =
            runKuaidi({QStringLiteral("--db=") + db.path(), QStringLiteral("templates")});
        QCOMPARE(result.out, QStringLiteral("申通快递\n汇通快递\n"));
    }

    void helpListsTheCommands() {
        const CommandResult result = runKuaidi({QStringLiteral("--help")});
        QCOMPARE(result.exitCode, 0);
        for (const char* command : {"templates", "region", "sheets", "import", "lookup", "quote",
                                    "rows", "batch", "check", "paths", "--version"})
            QVERIFY2(result.out.contains(QLatin1String(command)), command);
    }

    void versionIsTheProjectVersion() {
        const CommandResult result = runKuaidi({QStringLiteral("--version")});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QStringLiteral("kuaidi " KUAIDI_VERSION "\n"));
    }

    // The program of a build folder is a portable copy: its folder is writable, so
    // the database and the browser profile are beside it. Naming them creates nothing.
    void pathsOfPortableCopyAreBesideTheProgram() {
        const QDir programFolder = QFileInfo(QStringLiteral(KUAIDI_BINARY)).absoluteDir();
        const CommandResult result = runKuaidi({QStringLiteral("paths")});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QStringLiteral("database: %1\nbrowser profile: %2\n")
                                 .arg(programFolder.filePath(QStringLiteral("kuaidishuju.mdb")),
                                      programFolder.filePath(QStringLiteral("kuaidi_browser"))));
    }

    // --db names the database in use; the browser profile goes beside it.
    void pathsFollowTheDatabaseOption() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("店铺.mdb"));
        const CommandResult result =
            runKuaidi({QStringLiteral("--db"), path, QStringLiteral("paths")});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QStringLiteral("database: %1\nbrowser profile: %2\n")
                                 .arg(path, dir.filePath(QStringLiteral("kuaidi_browser"))));
        QVERIFY(!QFile::exists(path));
    }

    void badCommandLinesFail_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")};
        QTest::newRow("db without file") << QStringList{QStringLiteral("--db")};
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("--fast"), QStringLiteral("templates")};
        QTest::newRow("extra argument")
            << QStringList{QStringLiteral("templates"), QStringLiteral("x")};
        QTest::newRow("paths with an argument")
            << QStringList{QStringLiteral("paths"), QStringLiteral("x")};
    }
    void badCommandLinesFail() {
        QFETCH(QStringList, arguments);
        QTemporaryDir dir;
        const CommandResult result = runKuaidi(
            QStringList{QStringLiteral("--db"), dir.filePath(QStringLiteral("a.mdb"))} + arguments);
        QVERIFY(result.exitedNormally);
        QVERIFY(result.exitCode != 0);
        QVERIFY(!result.err.isEmpty());
    }

    // A command on a file it cannot use says why on stderr, exits 1 and leaves the
    // file as it was; no command but import creates a missing file.
    void storageFailuresCarryTheirReason_data() {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("error");
        const QList<std::pair<const char*, QStringList>> commands{
            {"templates", {QStringLiteral("templates")}},
            {"lookup", {QStringLiteral("lookup"), QStringLiteral("南京")}},
            {"quote", {QStringLiteral("quote"), QStringLiteral("南京"), QStringLiteral("5")}},
            {"rows", {QStringLiteral("rows"), QStringLiteral("申通快递")}},
            {"import",
             {QStringLiteral("import"), fixture(QStringLiteral("prices.xls")),
              QStringLiteral("--name"), QStringLiteral("顺丰")}},
            {"batch", {QStringLiteral("batch"), fixture(QStringLiteral("orders.csv"))}},
            {"check",
             {QStringLiteral("check"), fixture(QStringLiteral("bill.csv")),
              QStringLiteral("--template"), QStringLiteral("申通快递")}}};
        for (const auto& [name, command] : commands) {
            if (QLatin1String(name) != QLatin1String("import"))
                QTest::addRow("%s, file missing", name)
                    << command << int(FileState::Missing)
                    << QStringLiteral("kuaidi: 连接数据库失败！: 找不到数据库文件 ");
            QTest::addRow("%s, a folder", name) << command << int(FileState::Folder)
                                                << QStringLiteral("kuaidi: 连接数据库失败！: ");
            QTest::addRow("%s, not a database", name)
                << command << int(FileState::NotADatabase)
                << QStringLiteral(
                       "kuaidi: 连接数据库失败！: 不是数据库文件: file is not a database");
        }
        // Each waits a few seconds for the lock first: a reader and the writer.
        QTest::newRow("quote, locked")
            << commands[2].second << int(FileState::Locked)
            << QStringLiteral("kuaidi: 连接数据库失败！: 模板正被其他程序锁定，请稍后再试: "
                              "database is locked");
        QTest::newRow("import, locked")
            << commands[4].second << int(FileState::Locked)
            << QStringLiteral("kuaidi: 连接数据库失败！: 模板正被其他程序锁定，请稍后再试: "
                              "database is locked");
    }
    void storageFailuresCarryTheirReason() {
        QFETCH(QStringList, command);
        QFETCH(int, state);
        QFETCH(QString, error);
        TestDatabase db;
        db.createTemplate(QStringLiteral("申通快递"),
                          {templateRow(QStringLiteral("1"), QStringLiteral("南京"),
                                       QStringLiteral("8"), QStringLiteral("4"))});
        FileCase file(db, FileState(state));
        const CommandResult result =
            runKuaidi(QStringList{QStringLiteral("--db"), file.path} + command);
        QVERIFY(result.exitedNormally);
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.startsWith(error), qPrintable(result.err));
        QCOMPARE(result.out, QString());
        file.lock.reset();
        QCOMPARE(fileBytes(file.path), file.before);
        QVERIFY(!QFile::exists(file.missingPath));
    }

    // An option followed by another option has no value: nothing is imported under
    // the name "--name".
    void optionWithoutItsValueIsRefused() {
        TestDatabase db;
        const CommandResult result =
            runKuaidi({QStringLiteral("--db"), db.path(), QStringLiteral("import"),
                       fixture(QStringLiteral("prices.xls")), QStringLiteral("--contact"),
                       QStringLiteral("--name"), QStringLiteral("--name"), QStringLiteral("真名")});
        QVERIFY(result.exitedNormally);
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(QStringLiteral("--contact needs a value")),
                 qPrintable(result.err));
        QCOMPARE(db.tables(), QStringList());
    }

    // After "--" a destination may begin with "--".
    void argumentsAfterDoubleDashArePositional() {
        TestDatabase db;
        db.createTemplate(QStringLiteral("申通快递"),
                          {templateRow(QStringLiteral("1"), QStringLiteral("--特区"),
                                       QStringLiteral("8"), QStringLiteral("4"))});
        const CommandResult result =
            runKuaidi({QStringLiteral("--db"), db.path(), QStringLiteral("quote"),
                       QStringLiteral("--format"), QStringLiteral("tsv"), QStringLiteral("--"),
                       QStringLiteral("--特区"), QStringLiteral("1")});
        QVERIFY(result.exitedNormally);
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.out.contains(QStringLiteral("申通快递\t--特区")), qPrintable(result.out));
    }

    // Arguments are taken as given: a name or destination that differs from a
    // template's only by an invisible character (a leading U+FEFF, a zero-width
    // space) stands for nothing, and what a message shows of it stays on one line.
    void namesAreTakenAsGiven_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        const QString bomName = QStringLiteral("\uFEFF标准快递");
        QTest::newRow("delete, leading BOM")
            << QStringList{QStringLiteral("delete-template"), bomName} << 1 << QString()
            << QStringLiteral("kuaidi: 删除快递模板失败: 没有名为%1的快递模板\n").arg(bomName);
        QTest::newRow("delete, zero-width space")
            << QStringList{QStringLiteral("delete-template"), QStringLiteral("标准\u200B快递")} << 1
            << QString()
            << QStringLiteral("kuaidi: 删除快递模板失败: 没有名为标准\u200B快递的快递模板\n");
        QTest::newRow("delete, line break")
            << QStringList{QStringLiteral("delete-template"), QStringLiteral("标准\n快递")} << 1
            << QString()
            << QStringLiteral("kuaidi: 删除快递模板失败: 没有名为标准\\n快递的快递模板\n");
        QTest::newRow("rows, leading BOM")
            << QStringList{QStringLiteral("rows"), bomName} << 1 << QString()
            << QStringLiteral("kuaidi: no template named %1\n").arg(bomName);
        QTest::newRow("rows, tab")
            << QStringList{QStringLiteral("rows"), QStringLiteral("标准\t快递")} << 1 << QString()
            << QStringLiteral("kuaidi: no template named 标准\\t快递\n");
        QTest::newRow("region, line break")
            << QStringList{QStringLiteral("region"), QStringLiteral("火\n星")} << 1 << QString()
            << QStringLiteral("kuaidi: no region of the table occurs in 火\\n星\n");
    }
    void namesAreTakenAsGiven() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        TestDatabase db;
        db.createTemplate(QStringLiteral("标准快递"),
                          {templateRow(QStringLiteral("1"), QStringLiteral("南京"),
                                       QStringLiteral("8"), QStringLiteral("4"))});
        const CommandResult result =
            runKuaidi(QStringList{QStringLiteral("--db"), db.path()} + arguments);
        QVERIFY(result.exitedNormally);
        QCOMPARE(result.err, err);
        QCOMPARE(result.out, out);
        QCOMPARE(result.exitCode, exitCode);
        QCOMPARE(db.tables(), QStringList{QStringLiteral("标准快递")});
    }

    // A name with a line break is deleted by its whole name and shown on one line.
    void deletedNameIsShownOnOneLine() {
        TestDatabase db;
        db.createTemplate(QStringLiteral("标准\n快递"));
        db.createTemplate(QStringLiteral("标准快递"));
        const CommandResult result =
            runKuaidi({QStringLiteral("--db"), db.path(), QStringLiteral("delete-template"),
                       QStringLiteral("标准\n快递")});
        QVERIFY(result.exitedNormally);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QStringLiteral("快递模板“标准\\n快递”已删除\n"));
        QCOMPARE(db.tables(), QStringList{QStringLiteral("标准快递")});
    }

    // Two programs on one file: one imports again and again while the other quotes.
    // The reader waits for the writer's lock and always gives the whole answer, and
    // no import is lost.
    void quotesStayWholeWhileAnotherProgramImports() {
        constexpr int kImports = 12;
        TestDatabase db;
        db.createTemplate(QStringLiteral("申通快递"),
                          {templateRow(QStringLiteral("1"), QStringLiteral("南京"),
                                       QStringLiteral("8"), QStringLiteral("4"))});
        QProcess importer;
        importer.start(QStringLiteral("sh"),
                       {QStringLiteral("-c"),
                        QStringLiteral("for i in $(seq %1); do \"$0\" --db \"$1\" import \"$2\" "
                                       "--name \"导入$i\" || exit 1; done")
                            .arg(kImports),
                        QStringLiteral(KUAIDI_BINARY), db.path(),
                        fixture(QStringLiteral("prices.xls"))});
        QVERIFY(importer.waitForStarted());
        int quotes = 0;
        bool importing = true;
        while (importing || quotes < 3) {
            const CommandResult result = runKuaidi(
                {QStringLiteral("--db"), db.path(), QStringLiteral("quote"), QStringLiteral("南京"),
                 QStringLiteral("5"), QStringLiteral("--format"), QStringLiteral("tsv")});
            QVERIFY(result.exitedNormally);
            QVERIFY2(result.exitCode == 0, qPrintable(result.err));
            QVERIFY2(result.out.contains(QStringLiteral("申通快递\t南京")), qPrintable(result.out));
            const CommandResult rows =
                runKuaidi({QStringLiteral("--db"), db.path(), QStringLiteral("rows"),
                           QStringLiteral("申通快递")});
            QVERIFY(rows.exitedNormally);
            QVERIFY2(rows.exitCode == 0, qPrintable(rows.err));
            QVERIFY2(rows.out.contains(QStringLiteral("1\t南京\t")), qPrintable(rows.out));
            ++quotes;
            importing = importer.state() != QProcess::NotRunning && !importer.waitForFinished(0);
        }
        QCOMPARE(importer.exitCode(), 0);
        QCOMPARE(db.tables().size(), kImports + 1);
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
