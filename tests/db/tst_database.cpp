/*
 * Exercises the template database layer against real SQLite files made by TestDatabase or by the
 * sqlite3 program. The catalogue must create a missing database file and leave a present file's
 * bytes as they are. It must list templates in creation order without SQLite's internal tables or
 * views, and give no list at all for a file that is not a database. The tests also check the fixed
 * template column layout and that the prepared statements bind names and values as data.
 */
#include "TestDatabase.h"

#include "db/Catalogue.h"
#include "db/Connection.h"
#include "db/TemplateLayout.h"
#include "db/TemplateStatements.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class DatabaseTest : public QObject {
    Q_OBJECT

private slots:
    void missingFileIsCreatedEmpty() {
        QTemporaryDir dir;
        const QString path = dir.filePath(catalogue::kDatabaseFileName);
        QVERIFY(catalogue::ensureDatabaseFile(path));
        QVERIFY(QFile::exists(path));
        // A fresh file lists as an empty list, not as nullopt, so the created file is a readable
        // database holding no templates.
        QCOMPARE(catalogue::listTemplates(path), std::optional(QStringList()));
    }

    void presentFileIsLeftUntouched_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not a database") << QByteArray("Standard Jet DB, but not really\n");
        QTest::newRow("empty file") << QByteArray();
    }
    void presentFileIsLeftUntouched() {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(catalogue::kDatabaseFileName);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        // ensureDatabaseFile succeeds for a file that already exists, whether it is empty or not a
        // database at all.
        QVERIFY(catalogue::ensureDatabaseFile(path));
        const auto names = catalogue::listTemplates(path);
        // Either result is accepted: listing may fail with nullopt or give no names, since SQLite
        // treats a zero-length file as an empty database.
        QVERIFY(!names || names->isEmpty());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The content must match byte for byte, so neither ensureDatabaseFile nor listTemplates
        // may initialise or rewrite a file that is already there.
        QCOMPARE(file.readAll(), content);
    }

    void nonDatabaseFileGivesNoCatalogue() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.mdb"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        file.close();
        // A file of 4096 'x' bytes has no SQLite header, so listing gives nullopt rather than an
        // empty list; that is how a bad file differs from one without templates.
        QCOMPARE(catalogue::listTemplates(path), std::nullopt);
    }

    void catalogueKeepsSqliteOrderAndSkipsInternalTables() {
        TestDatabase db;
        db.createTemplate(QStringLiteral("申通快递"));
        db.createTemplate(QStringLiteral("汇通快递"));
        // An AUTOINCREMENT table makes SQLite add sqlite_sequence, which is no template.
        db.exec(QStringLiteral("CREATE TABLE \"圆通 快递\" (n INTEGER PRIMARY KEY AUTOINCREMENT)"));
        db.exec(QStringLiteral("INSERT INTO \"圆通 快递\" DEFAULT VALUES"));
        // The view is not a table and must not be listed either.
        db.exec(QStringLiteral("CREATE VIEW v AS SELECT 1"));
        // The expected order is the order of creation, which is not the order of the sorted names.
        QCOMPARE(db.tables(), (QStringList{QStringLiteral("申通快递"), QStringLiteral("汇通快递"),
                                           QStringLiteral("圆通 快递")}));
    }

    void layoutHasTheTemplateColumns() {
        const QStringList& names = layout::columnNames();
        QCOMPARE(names.size(), layout::kColumnCount);
        QCOMPARE(names[layout::kId], QStringLiteral("ID"));
        QCOMPARE(names[layout::kContact], QStringLiteral("联系方式"));
        // levelColumn(level, n) indexes a block of fee columns per customer level, with levels 0
        // through 5 each holding a block; levelIndex gives -1 for a level name outside that range.
        QCOMPARE(names[layout::levelColumn(0, 0)], QStringLiteral("原参数价格首重价格"));
        QCOMPARE(names[layout::levelColumn(1, 2)], QStringLiteral("一星客户二十至三十KG手续费"));
        QCOMPARE(names[layout::levelColumn(5, 4)], QStringLiteral("五星客户其他手续费"));
        QCOMPARE(names[layout::kArrival], QStringLiteral("到达时间"));
        QCOMPARE(layout::levelIndex(QStringLiteral("三星客户")), 3);
        QCOMPARE(layout::levelIndex(QStringLiteral("六星客户")), -1);
    }

    // Names and values with quotes or blanks are data, never part of the statement.
    void quotesInNamesAndValuesAreStoredAsTyped() {
        TestDatabase db;
        const QString name = QStringLiteral("it's \"快递\" [1]");
        const QString value = QStringLiteral("O'Brien'); DROP TABLE x; --");
        // The table name holds a quote, double quotes and brackets, and the region value looks
        // like statement text; both must come back exactly as typed.
        db.createTemplate(name, {templateRow(QStringLiteral("1"), value, QStringLiteral("8"),
                                             QStringLiteral("5"))});
        QCOMPARE(db.tables(), QStringList{name});
        QCOMPARE(db.rows(name).value(0).value(layout::kRegion), value);

        Connection connection(db.path());
        // The bound values follow the statement's placeholders: the new contact value first, then
        // the ID "1" of the row to change.
        QVERIFY(statements::execute(connection,
                                    statements::updateRow(name, {layout::kContactColumn}),
                                    {value, QStringLiteral("1")}));
        QSqlQuery query = connection.prepare(statements::findByRegion(name));
        // The pattern is bound, not spliced in, so the quote in "Brien'" counts as a plain
        // character of the searched region.
        query.addBindValue(statements::containsPattern(QStringLiteral("Brien'")));
        QVERIFY(query.exec());
        QVERIFY(query.next());
        QCOMPARE(query.value(layout::kContact).toString(), value);
    }

    // A misspelt column is an error rather than a text compared with the value.
    void unknownColumnNameFails() {
        TestDatabase db;
        db.createTemplate(QStringLiteral("汇通快递"),
                          {templateRow(QStringLiteral("1"), QStringLiteral("南京"),
                                       QStringLiteral("8"), QStringLiteral("5"))});
        // This table has only 地区 and no ID column for deleteRow to filter on.
        db.exec(QStringLiteral("CREATE TABLE 无编号 (地区 TEXT)"));
        Connection connection(db.path());
        // The delete fails on the table without ID but succeeds on the template table, so the
        // failure comes from the column and not from deleteRow or its binding.
        QVERIFY(!statements::execute(connection, statements::deleteRow(QStringLiteral("无编号")),
                                     {QStringLiteral("ID")}));
        QVERIFY(statements::execute(connection, statements::deleteRow(QStringLiteral("汇通快递")),
                                    {QStringLiteral("1")}));
    }

    void tableMadeByAnotherProgramIsListed() {
        TestDatabase db;
        QProcess sqlite;
        // The table is written by the sqlite3 command-line program outside this process, which
        // must be on the path; if it cannot start, waitForFinished gives false and the test fails.
        sqlite.start(QStringLiteral("sqlite3"),
                     {db.path(), QStringLiteral("create table 汇通快递 (ID TEXT)")});
        QVERIFY(sqlite.waitForFinished());
        QCOMPARE(sqlite.exitCode(), 0);
        QCOMPARE(db.tables(), QStringList{QStringLiteral("汇通快递")});
    }
};

QTEST_GUILESS_MAIN(DatabaseTest)
#include "tst_database.moc"
