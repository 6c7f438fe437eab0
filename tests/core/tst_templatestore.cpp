/*
 * Checks TemplateStore against real SQLite files that TestDatabase builds and inspects. It covers
 * listing templates, reading tables, changing, deleting and appending rows by their rowId,
 * renaming, deleting and copying templates, and the names a store refuses. Helpers from storeops
 * run each call through failureOf, which hands back the StorageError the call ends with, so its
 * message, reason and detail can be compared. Many checks read the file's bytes before and after a
 * call to show that a refused or failed operation writes nothing, and that a missing file is not
 * created.
 */
#include "StoreOperations.h"
#include "TestDatabase.h"

#include "core/StorageError.h"
#include "core/TemplateLayout.h"
#include "core/TemplateStatements.h"
#include "core/TemplateStore.h"
#include "core/Texts.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace {

using storeops::failureOf;
using storeops::kTemplate;
using storeops::threeRows;

// What the database file is when an operation runs.
} // namespace

class TemplateStoreTest : public QObject {
    Q_OBJECT

private slots:
    // The file does not exist yet inside the fresh temporary folder, so createIfMissing has to
    // make it, and a file made this way lists no templates at all.
    void missingFileIsCreatedEmpty() {
        QTemporaryDir dir;
        const TemplateStore store(dir.filePath(TemplateStore::kDefaultFileName));
        store.createIfMissing();
        QVERIFY(QFile::exists(store.path()));
        QCOMPARE(store.templateNames(), QStringList());
    }

    // Each row writes its bytes to the path before createIfMissing runs; readable says whether
    // listing templates works afterwards. A zero-length file is one SQLite opens as an empty
    // database, so it lists no names, while text that is not a database fails.
    void presentFileIsLeftUntouched_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("readable");
        QTest::newRow("not a database") << QByteArray("Standard Jet DB, but not really\n") << false;
        QTest::newRow("empty file") << QByteArray() << true;
    }
    void presentFileIsLeftUntouched() {
        QFETCH(QByteArray, content);
        QFETCH(bool, readable);
        QTemporaryDir dir;
        const TemplateStore store(dir.filePath(TemplateStore::kDefaultFileName));
        QFile file(store.path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        // The file already exists in both rows, so createIfMissing must leave it alone even when
        // its content is not a database; the byte comparison at the end of the test holds it to
        // that.
        store.createIfMissing();
        if (readable) {
            QCOMPARE(store.templateNames(), QStringList());
        } else {
            // The unreadable content surfaces only when the store is used, as a connect failure
            // whose detail is SQLite's own error text.
            const StorageError failure = failureOf([&] { store.templateNames(); });
            QCOMPARE(failure.message(), texts::kConnectFailed);
            QCOMPARE(failure.reason(), texts::kReasonNotDatabase);
            QCOMPARE(failure.detail(), QStringLiteral("file is not a database"));
        }
        QCOMPARE(fileBytes(store.path()), content);
    }

    // Names come back in the order the catalogue holds the tables, which here is the order they
    // were made. A name with a blank is kept whole, and neither the view nor sqlite_sequence
    // appears.
    void catalogueKeepsSqliteOrderAndSkipsInternalTables() {
        TestDatabase db;
        db.createTemplate(QStringLiteral("申通快递"));
        db.createTemplate(kTemplate);
        // An AUTOINCREMENT table makes SQLite add sqlite_sequence, which is no template.
        db.exec(QStringLiteral("CREATE TABLE \"圆通 快递\" (n INTEGER PRIMARY KEY AUTOINCREMENT)"));
        db.exec(QStringLiteral("INSERT INTO \"圆通 快递\" DEFAULT VALUES"));
        // A view sits in the catalogue beside the tables but is not listed as a template.
        db.exec(QStringLiteral("CREATE VIEW v AS SELECT 1"));
        QCOMPARE(TemplateStore(db.path()).templateNames(),
                 (QStringList{QStringLiteral("申通快递"), kTemplate, QStringLiteral("圆通 快递")}));
    }

    // Needs the sqlite3 command-line tool on the PATH; a non-zero exit code fails the test before
    // the store is asked anything.
    void tableMadeByAnotherProgramIsListed() {
        TestDatabase db;
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"),
                     {db.path(), QStringLiteral("create table 汇通快递 (ID TEXT)")});
        QVERIFY(sqlite.waitForFinished());
        QCOMPARE(sqlite.exitCode(), 0);
        // The table the tool creates has the name kTemplate holds, so the listing shows exactly
        // that one name, whatever program made the table.
        QCOMPARE(TemplateStore(db.path()).templateNames(), QStringList{kTemplate});
    }

    // levelColumn(level, band) gives a column index: level 0 names the base prices and levels 1 to
    // 5 the star customers, so (1, 2) falls on a one-star fee column. levelIndex turns a level
    // title back into its number and returns -1 for a title outside, such as 六星客户.
    void layoutHasTheTemplateColumns() {
        const QStringList& names = layout::columnNames();
        QCOMPARE(names.size(), layout::kColumnCount);
        QCOMPARE(names[layout::kId], QStringLiteral("ID"));
        QCOMPARE(names[layout::kContact], QStringLiteral("联系方式"));
        QCOMPARE(names[layout::levelColumn(0, 0)], QStringLiteral("原参数价格首重价格"));
        QCOMPARE(names[layout::levelColumn(1, 2)], QStringLiteral("一星客户二十至三十KG手续费"));
        QCOMPARE(names[layout::levelColumn(5, 4)], QStringLiteral("五星客户其他手续费"));
        QCOMPARE(names[layout::kArrival], QStringLiteral("到达时间"));
        QCOMPARE(layout::levelIndex(QStringLiteral("三星客户")), 3);
        QCOMPARE(layout::levelIndex(QStringLiteral("六星客户")), -1);
    }

    // Names and values with quotes or blanks are data, never part of the statement.
    void quotesInNamesAndValuesAreStoredAsTyped() {
        // The name holds a single quote, double quotes and brackets, and the value is shaped like
        // a closing quote followed by a second statement; both must come back exactly as written.
        TestDatabase db;
        const QString name = QStringLiteral("it's \"快递\" [1]");
        const QString value = QStringLiteral("O'Brien'); DROP TABLE x; --");
        db.createTemplate(name, {templateRow(QStringLiteral("1"), value, QStringLiteral("8"),
                                             QStringLiteral("5"))});
        storeops::checkQuotesStoredAsTyped(TemplateStore(db.path()), name, value);
    }

    // Every operation fails with its text and the reason, and leaves the file as it was.
    void failuresCarryTheirReason_data() {
        // Sets the columns operation, state, text, reason and detail, in the order
        // failuresCarryTheirReason fetches them.
        storeops::addFailureColumns();
        // Every operation storeops lists gets one row for each file state, so adding an operation
        // adds its cases here without further changes.
        for (const auto& [name, operation] : storeops::operations()) {
            const QByteArray tag = name.toUtf8();
            QTest::addRow("%s, file missing", tag.constData())
                << name << int(FileState::Missing) << texts::kConnectFailed
                << QStringLiteral("找不到数据库文件") << QString();
            QTest::addRow("%s, a folder", tag.constData())
                << name << int(FileState::Folder) << texts::kConnectFailed
                << QStringLiteral("是文件夹") << QString();
            // The expected reason starts with a blank, and the comparison keeps it.
            QTest::addRow("%s, a pipe", tag.constData())
                << name << int(FileState::Pipe) << texts::kConnectFailed
                << QStringLiteral(" 不是数据库文件") << QString();
            QTest::addRow("%s, not a database", tag.constData())
                << name << int(FileState::NotADatabase) << texts::kConnectFailed
                << texts::kReasonNotDatabase << QStringLiteral("file is not a database");
            // templateNames reads the catalogue and opens no single template, so a dropped
            // template cannot make it fail; the other operations refuse with their own text from
            // refusalText.
            if (name != QLatin1String("templateNames"))
                QTest::addRow("%s, template gone", tag.constData())
                    << name << int(FileState::TemplateGone) << storeops::refusalText(name)
                    << texts::kReasonNoSuchTable << QStringLiteral("no such table");
        }
        // Each waits for the lock first, so only a reader and a writer.
        QTest::newRow("templateNames, locked")
            << QStringLiteral("templateNames") << int(FileState::Locked) << texts::kConnectFailed
            << texts::kReasonLocked << QStringLiteral("database is locked");
        QTest::newRow("updateRow, locked")
            << QStringLiteral("updateRow") << int(FileState::Locked) << texts::kConnectFailed
            << texts::kReasonLocked << QStringLiteral("database is locked");
    }
    void failuresCarryTheirReason() {
        QFETCH(QString, operation);
        QFETCH(int, state);
        QFETCH(QString, text);
        QFETCH(QString, reason);
        QFETCH(QString, detail);
        TestDatabase db;
        db.createTemplate(kTemplate, threeRows());
        // FileCase puts the database into the state under test and keeps the bytes it had before,
        // the path to use, the lock for the locked cases and a path that must stay absent.
        FileCase file(db, FileState(state), storeops::kTemplate);
        const TemplateStore store(file.path);
        const StorageError failure = failureOf([&] { storeops::operation(operation)(store); });
        storeops::checkFailure(failure, text, reason, detail);
        // The lock, where the case holds one, is dropped before the file is compared.
        file.lock.reset();
        QCOMPARE(fileBytes(file.path), file.before);
        // An operation that cannot connect must not create the missing file as a side effect.
        QVERIFY(!QFileInfo::exists(file.missingPath));
    }

    // Data carried over from older files can repeat an ID or pad it with blanks; the
    // row chosen is changed alone all the same.
    void rowsAreChangedByTheirIdentity_data() {
        // Both rows make the ID column useless for finding a row: three equal IDs, or IDs that
        // match once blanks are trimmed. With 5, 5, 5 a change aimed at stored[1] must touch the
        // middle row alone and a delete of stored[0] the first row alone, which only works if rows
        // are found by rowId.
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("duplicate IDs")
            << QStringList{QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("5")};
        QTest::newRow("blank-padded IDs")
            << QStringList{QStringLiteral(" 5"), QStringLiteral("5"), QStringLiteral("5 ")};
    }
    void rowsAreChangedByTheirIdentity() {
        QFETCH(QStringList, ids);
        TestDatabase db;
        QList<QStringList> rows = threeRows();
        for (int row = 0; row < rows.size(); ++row)
            rows[row][layout::kId] = ids[row];
        db.createTemplate(kTemplate, rows);
        const TemplateStore store(db.path());
        const QList<StoredRow> stored = store.readTable(kTemplate).rows;

        // updateRow takes column indexes and new values as two parallel lists, one value for each
        // index.
        store.updateRow(kTemplate, stored[1].rowId, {layout::kContact, layout::levelColumn(2, 0)},
                        {QStringLiteral("电话"), QStringLiteral("3")});
        rows[1][layout::kContact] = QStringLiteral("电话");
        rows[1][layout::levelColumn(2, 0)] = QStringLiteral("3");
        QCOMPARE(db.rows(kTemplate), rows);

        store.deleteRow(kTemplate, stored[0].rowId);
        rows.removeFirst();
        QCOMPARE(db.rows(kTemplate), rows);
    }

    // A change that reaches no row is a failure, never a success.
    void changeOfNoRowFails() {
        // The rowId of the row with ID 3 is read first and the row is then deleted behind the
        // store's back, so gone names no row. The update and the delete must report kRowGone, and
        // updateEveryRow on a template without rows must report kTemplateHasNoRows; the remaining
        // rows stay as they were.
        TestDatabase db;
        db.createTemplate(kTemplate, threeRows());
        db.createTemplate(QStringLiteral("空模板"));
        const TemplateStore store(db.path());
        const qint64 gone = store.readTable(kTemplate).rows[2].rowId;
        db.exec(QStringLiteral("DELETE FROM 汇通快递 WHERE ID = '3'"));
        const QList<QStringList> before = db.rows(kTemplate);

        StorageError failure = failureOf(
            [&] { store.updateRow(kTemplate, gone, {layout::kContact}, {QStringLiteral("x")}); });
        QCOMPARE(failure.message(), texts::kChangeFailed);
        QCOMPARE(failure.reason(), texts::kRowGone);
        failure = failureOf([&] { store.deleteRow(kTemplate, gone); });
        QCOMPARE(failure.message(), texts::kDeleteFailed);
        QCOMPARE(failure.reason(), texts::kRowGone);
        failure = failureOf([&] {
            store.updateEveryRow(QStringLiteral("空模板"), {layout::kContact},
                                 {QStringLiteral("x")});
        });
        QCOMPARE(failure.message(), texts::kChangeFailed);
        QCOMPARE(failure.reason(), texts::kTemplateHasNoRows);
        QCOMPARE(db.rows(kTemplate), before);
    }

    // After ID 2 is deleted, 3 remains among the IDs, and the new row gets 4 rather than the freed
    // 2. The ID cell passed in holds 空, so the store sets the ID itself.
    void appendedRowTakesTheNextFreeId() {
        TestDatabase db;
        db.createTemplate(kTemplate, threeRows());
        db.exec(QStringLiteral("DELETE FROM 汇通快递 WHERE ID = '2'"));
        const TemplateStore store(db.path());
        QStringList cells(layout::kColumnCount, QStringLiteral("空"));
        cells[layout::kRegion] = QStringLiteral("苏州");
        const StoredRow added = store.appendRow(kTemplate, cells);
        QCOMPARE(added.cells[layout::kId], QStringLiteral("4"));
        // The row appendRow returns carries the same rowId a later read gives the last row, and
        // the cells it reports are the ones written to the file.
        QCOMPARE(store.readTable(kTemplate).rows.last().rowId, added.rowId);
        QCOMPARE(db.rows(kTemplate).last(), added.cells);
    }

    // Renaming a template to its own name succeeds, yet the same call for a name no template has
    // is still refused, so the existence check is not skipped when the two names are equal.
    void renameToItsOwnNameChecksTheTemplate() {
        TestDatabase db;
        db.createTemplate(kTemplate);
        const TemplateStore store(db.path());
        store.renameTemplate(kTemplate, kTemplate);
        const StorageError failure = failureOf(
            [&] { store.renameTemplate(QStringLiteral("圆通快递"), QStringLiteral("圆通快递")); });
        QCOMPARE(failure.message(), texts::kChangeFailed);
        QCOMPARE(failure.reason(), texts::kNoSuchTemplate.arg(QStringLiteral("圆通快递")));
    }

    // A delete removes the template of exactly that name and nothing else; a name no
    // template has, even one that differs only in letter case, is refused.
    void deleteTemplate_data() {
        // An empty left marks a row where the delete must be refused.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("left");
        const QString quoted = QStringLiteral("EMS \"快递'");
        QTest::newRow("deleted") << kTemplate << QStringList{QStringLiteral("ems"), quoted};
        QTest::newRow("quotes in the name")
            << quoted << QStringList{kTemplate, QStringLiteral("ems")};
        QTest::newRow("missing") << QStringLiteral("圆通快递") << QStringList();
        // SQLite matches ASCII table names without regard to letter case, so a drop of EMS would
        // reach the table ems; the store refuses it.
        QTest::newRow("other letter case") << QStringLiteral("EMS") << QStringList();
    }
    void deleteTemplate() {
        QFETCH(QString, name);
        QFETCH(QStringList, left);
        const QStringList all{kTemplate, QStringLiteral("ems"), QStringLiteral("EMS \"快递'")};
        TestDatabase db;
        for (const QString& table : all)
            db.createTemplate(table, threeRows());
        const TemplateStore store(db.path());
        // A delete that succeeds leaves the other tables in catalogue order, each still with all
        // three rows.
        if (!left.isEmpty()) {
            store.deleteTemplate(name);
            QCOMPARE(db.tables(), left);
            for (const QString& table : left)
                QCOMPARE(db.rows(table), threeRows());
            return;
        }
        const StorageError failure = failureOf([&] { store.deleteTemplate(name); });
        QCOMPARE(failure.message(), texts::kDeleteTemplateFailed);
        QCOMPARE(failure.reason(), texts::kNoSuchTemplate.arg(name));
        // A refused delete leaves all three tables in place.
        QCOMPARE(db.tables(), all);
    }

    void readTableListsEveryRowWithItsIdentity() {
        TestDatabase db;
        db.createTemplate(kTemplate, {templateRow(QStringLiteral("7"), QStringLiteral(" 南京 "),
                                                  QStringLiteral("8"), QStringLiteral("1.50")),
                                      templateRow(QStringLiteral("x"), QStringLiteral("上海"),
                                                  QStringLiteral("9"), QStringLiteral("2"))});
        // The first row's ID is 7 and the second's is x; an ID that is not a number is read like
        // any other, and each row gets its own rowId.
        const StoredTable table = TemplateStore(db.path()).readTable(kTemplate);
        QCOMPARE(table.columns, layout::columnNames());
        QCOMPARE(table.rows.size(), 2);
        QCOMPARE(table.rows[0].cells.size(), layout::kColumnCount);
        QCOMPARE(table.rows[0].cells[layout::kId], QStringLiteral("7"));
        // Cells come back with blanks trimmed while the file keeps them, as the last comparison
        // shows; 1.50 keeps its trailing zero.
        QCOMPARE(table.rows[0].cells[layout::kRegion], QStringLiteral("南京"));
        QCOMPARE(table.rows[0].cells[layout::kExtraWeight], QStringLiteral("1.50"));
        QCOMPARE(table.rows[1].cells[layout::kId], QStringLiteral("x"));
        QVERIFY(table.rows[0].rowId != table.rows[1].rowId);
        QCOMPARE(db.rows(kTemplate)[0][layout::kRegion], QStringLiteral(" 南京 "));
    }

    // A name every store holds as typed: saving and renaming refuse any other with
    // the reason, and write nothing.
    void namesNoStoreCanHoldAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        // In UTF-8 the 22 characters of the first row take 66 bytes and the 64 letters take 64,
        // both past 63; the 21 characters saved in longestNameIsSavedAndRenamedTo take exactly 63.
        const QString tooLong = texts::kNameTooLong.arg(21).arg(63);
        QTest::newRow("22 Chinese characters") << QString(22, QChar(0x6C47)) << tooLong;
        QTest::newRow("64 Latin letters") << QString(64, QLatin1Char('e')) << tooLong;
        QTest::newRow("a line break") << QStringLiteral("汇通\n快递") << texts::kNameHasControl;
        QTest::newRow("a tab") << QStringLiteral("汇通\t快递") << texts::kNameHasControl;
        // The pg_ prefix is refused in any letter case, as PG_Type shows; sqlite_ is refused too.
        QTest::newRow("a server catalogue")
            << QStringLiteral("pg_class") << texts::kNameReserved.arg(QStringLiteral("pg_"));
        QTest::newRow("a server catalogue in capitals")
            << QStringLiteral("PG_Type") << texts::kNameReserved.arg(QStringLiteral("pg_"));
        QTest::newRow("SQLite's own") << QStringLiteral("sqlite_stat1")
                                      << texts::kNameReserved.arg(QStringLiteral("sqlite_"));
    }
    void namesNoStoreCanHoldAreRefused() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        TestDatabase db;
        db.createTemplate(kTemplate, threeRows());
        const TemplateStore store(db.path());
        // The bytes are taken once, so neither the refused save nor the refused rename may have
        // written anything.
        const QByteArray before = fileBytes(db.path());
        StorageError failure =
            failureOf([&] { store.createTemplate(name, layout::columnNames(), threeRows()); });
        QCOMPARE(failure.message(), texts::kSaveFailed);
        QCOMPARE(failure.reason(), reason);
        failure = failureOf([&] { store.renameTemplate(kTemplate, name); });
        QCOMPARE(failure.message(), texts::kChangeFailed);
        QCOMPARE(failure.reason(), reason);
        QCOMPARE(fileBytes(db.path()), before);
    }

    // The longest name a server keeps whole is a name like any other.
    void longestNameIsSavedAndRenamedTo() {
        TestDatabase db;
        const QString longest(21, QChar(0x6C47));
        const TemplateStore store(db.path());
        store.createTemplate(longest, layout::columnNames(), threeRows());
        // The new name has 20 of the same character plus one letter, so it fits too, and the
        // listing shows only that name afterwards.
        store.renameTemplate(longest, longest.left(20) + QStringLiteral("A"));
        QCOMPARE(store.templateNames(), QStringList{longest.left(20) + QStringLiteral("A")});
    }

    // What a target file cannot take refuses the whole copy, every conflict named,
    // and the target stays as it was (a missing one is not made).
    void copyRefusesWhatTheTargetCannotTake_data() {
        // With targetExists false the target file is removed first, so a refused copy must not
        // create it.
        QTest::addColumn<QString>("sourceTable");
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<QString>("reason");
        const QString tooLong(22, QChar(0x6C47));
        // The source table EMS and the target's ems name the same table for SQLite, so the copy is
        // refused naming EMS.
        QTest::newRow("a name the target holds in other letter case")
            << QStringLiteral("CREATE TABLE \"EMS\" (\"ID\" TEXT)") << true
            << texts::kNameOnTarget.arg(QStringLiteral("EMS"));
        // A source name the target cannot hold is reported with the name and the rule it breaks,
        // the same rule text a save would give.
        QTest::newRow("a name too long")
            << QStringLiteral("CREATE TABLE \"%1\" (\"ID\" TEXT)").arg(tooLong) << false
            << texts::kNameRefusedOnTarget.arg(tooLong, texts::kNameTooLong.arg(21).arg(63));
        QTest::newRow("a name with a line break")
            << QStringLiteral("CREATE TABLE \"a\nb\" (\"ID\" TEXT)") << false
            << texts::kNameRefusedOnTarget.arg(QStringLiteral("a\nb"), texts::kNameHasControl);
    }
    void copyRefusesWhatTheTargetCannotTake() {
        QFETCH(QString, sourceTable);
        QFETCH(bool, targetExists);
        QFETCH(QString, reason);
        TestDatabase source;
        source.createTemplate(kTemplate, threeRows());
        source.exec(sourceTable);
        TestDatabase target;
        if (targetExists)
            target.createTemplate(QStringLiteral("ems"), threeRows());
        else
            QVERIFY(QFile::remove(target.path()));
        const QByteArray before = fileBytes(target.path());
        const StorageError failure = failureOf(
            [&] { TemplateStore(source.path()).copyTemplatesTo(TemplateStore(target.path())); });
        QCOMPARE(failure.message(), texts::kCopyFailed);
        QCOMPARE(failure.reason(), reason);
        QCOMPARE(QFileInfo::exists(target.path()), targetExists);
        QCOMPARE(fileBytes(target.path()), before);
    }

    // A copy that fails while writing leaves the target as it was: the templates
    // copied before the failure are not kept.
    void copyFailingHalfwayLeavesTheTargetAsItWas() {
        // The view takes the name 申通快递 in the target, so copying that template fails with
        // kReasonNameTaken. After the failure the target lists no template and keeps its bytes, so
        // the copy of kTemplate is not kept either.
        TestDatabase source;
        source.createTemplate(kTemplate, threeRows());
        source.createTemplate(QStringLiteral("申通快递"), threeRows());
        TestDatabase target;
        // A view is no template, yet its name cannot be taken by a table.
        target.exec(QStringLiteral("CREATE VIEW \"申通快递\" AS SELECT 1"));
        const QByteArray before = fileBytes(target.path());
        const StorageError failure = failureOf(
            [&] { TemplateStore(source.path()).copyTemplatesTo(TemplateStore(target.path())); });
        QCOMPARE(failure.message(), texts::kCopyFailed);
        QCOMPARE(failure.reason(), texts::kReasonNameTaken);
        QCOMPARE(TemplateStore(target.path()).templateNames(), QStringList());
        QCOMPARE(fileBytes(target.path()), before);
    }

    // Column titles are copied as the table names them, quotes and all.
    void copyKeepsColumnTitlesAsWritten() {
        // The column title holds a double quote, a parenthesis and a second statement.
        // quoteIdentifier lets the source table be made with it, and the copy must give the target
        // column exactly the same title. The value a"b must come across intact as well.
        const QString title = QStringLiteral("x\"); DROP TABLE \"测试快递\"; --");
        TestDatabase source;
        source.exec(QStringLiteral("CREATE TABLE \"测试快递\" (\"ID\" TEXT, %1 TEXT)")
                        .arg(statements::quoteIdentifier(title)));
        source.exec(QStringLiteral("INSERT INTO \"测试快递\" VALUES ('1', 'a\"b')"));
        TestDatabase target;
        TemplateStore(source.path()).copyTemplatesTo(TemplateStore(target.path()));
        QCOMPARE(target.columns(QStringLiteral("测试快递")),
                 (QStringList{QStringLiteral("ID"), title}));
        QCOMPARE(target.rows(QStringLiteral("测试快递")),
                 (QList<QStringList>{{QStringLiteral("1"), QStringLiteral("a\"b")}}));
    }

    // Values are shown by the column's type. INTEGER gives its digits, REAL drops trailing zeros
    // (2.50 gives 2.5, 4.0 gives 4), and the BOOLEAN column gives √ for 1 and × for 0. The blob
    // gives the text abc, and NULL gives a null string. TEXT is trimmed but otherwise kept, so
    // 1.50 keeps its zero.
    void readTableShowsTypedColumnsByTheirType() {
        TestDatabase db;
        db.exec(QStringLiteral("CREATE TABLE t (n INTEGER, r REAL, b BOOLEAN, y BLOB, s TEXT)"));
        db.exec(QStringLiteral("INSERT INTO t VALUES (7, 2.50, 1, x'616263', ' a ')"));
        db.exec(QStringLiteral("INSERT INTO t VALUES (-3, 4.0, 0, NULL, '1.50')"));
        const StoredTable table = TemplateStore(db.path()).readTable(QStringLiteral("t"));
        QCOMPARE(table.columns,
                 (QStringList{QStringLiteral("n"), QStringLiteral("r"), QStringLiteral("b"),
                              QStringLiteral("y"), QStringLiteral("s")}));
        QCOMPARE(table.rows[0].cells,
                 (QStringList{QStringLiteral("7"), QStringLiteral("2.5"), QStringLiteral("√"),
                              QStringLiteral("abc"), QStringLiteral("a")}));
        QCOMPARE(table.rows[1].cells,
                 (QStringList{QStringLiteral("-3"), QStringLiteral("4"), QStringLiteral("×"),
                              QString(), QStringLiteral("1.50")}));
    }
};

QTEST_GUILESS_MAIN(TemplateStoreTest)
#include "tst_templatestore.moc"
