#include "StoreOperations.h"
#include "TestServer.h"

#include "core/StorageError.h"
#include "core/TemplateLayout.h"
#include "core/TemplateRowCache.h"
#include "core/TemplateStore.h"
#include "core/Texts.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <thread>

using storeops::failureOf;
using storeops::kTemplate;
using storeops::threeRows;

namespace {

// How the server stands when an operation runs.
enum class ServerState { TemplateGone, Stopped, BadAddress };

// The first-weight price of the rows of the cache's first template.
QStringList firstWeights(const TemplateBlocks& blocks) {
    QStringList prices;
    for (int row = 0; row < blocks.first()->rowCount(); ++row)
        prices << blocks.first()->cell(row, layout::kFirstWeight);
    return prices;
}

// The templates named by the notices the cache has received, waiting for them.
QStringList noticesOf(TemplateRowCache& cache) {
    QStringList names;
    const bool heard = QTest::qWaitFor([&] {
        names << cache.takeNotices();
        return !names.isEmpty();
    });
    return heard ? names : QStringList();
}

} // namespace

// The template store on a PostgreSQL server: the same operations and failures as
// on a file, and seats working on one server at once.
class ServerStoreTest : public QObject {
    Q_OBJECT

private slots:
    // The failure cases share one database, which none of them may change.
    void initTestCase() {
        failureDatabase = std::make_unique<TestServerDatabase>();
        TemplateStore(failureDatabase->address())
            .createTemplate(QStringLiteral("申通快递"), layout::columnNames(), threeRows());
    }
    void cleanupTestCase() { failureDatabase.reset(); }

    void catalogueListsTheSchemaTablesInCreationOrder() {
        TestServerDatabase db;
        const TemplateStore store(db.address());
        store.createTemplate(QStringLiteral("申通快递"), layout::columnNames(), {});
        store.createTemplate(kTemplate, layout::columnNames(), {});
        // A serial column makes a sequence, a view is no table, and another schema's
        // tables are not the templates.
        db.exec(QStringLiteral("CREATE TABLE \"圆通 快递\" (n serial)"));
        db.exec(QStringLiteral("CREATE VIEW v AS SELECT 1"));
        db.exec(QStringLiteral("CREATE SCHEMA other"));
        db.exec(QStringLiteral("CREATE TABLE other.x (n text)"));
        store.renameTemplate(QStringLiteral("申通快递"), QStringLiteral("中通快递"));
        QCOMPARE(store.templateNames(),
                 (QStringList{QStringLiteral("中通快递"), kTemplate, QStringLiteral("圆通 快递")}));
    }

    void tableHoldsTheLayoutColumnsAndHidesItsIdentity() {
        TestServerDatabase db;
        const TemplateStore store(db.address());
        store.createTemplate(kTemplate, layout::columnNames(), threeRows());
        const StoredTable table = store.readTable(kTemplate);
        QCOMPARE(table.columns, layout::columnNames());
        QCOMPARE(table.rows.size(), 3);
        QCOMPARE(table.rows[1].cells, threeRows()[1]);
        QCOMPARE(store.readLayoutRows(kTemplate), threeRows());
        QCOMPARE(db.rows(kTemplate), threeRows());
    }

    // Names and values with quotes are data, never part of the statement.
    void quotesInNamesAndValuesAreStoredAsTyped() {
        TestServerDatabase db;
        const QString name = QStringLiteral("it's \"快递\" [1]");
        const QString value = QStringLiteral("O'Brien'); DROP TABLE x; --");
        const TemplateStore store(db.address());
        store.createTemplate(
            name, layout::columnNames(),
            {templateRow(QStringLiteral("1"), value, QStringLiteral("8"), QStringLiteral("5"))});
        storeops::checkQuotesStoredAsTyped(store, name, value);
    }

    // Every operation fails with its text and the reason, writes nothing, and never
    // shows the password of the address.
    void failuresCarryTheirReason_data() {
        storeops::addFailureColumns();
        for (const auto& [name, operation] : storeops::operations()) {
            const QByteArray tag = name.toUtf8();
            QTest::addRow("%s, server stopped", tag.constData())
                << name << int(ServerState::Stopped) << texts::kConnectFailed
                << texts::kReasonServerUnreachable << QStringLiteral("No such file or directory");
            QTest::addRow("%s, bad address", tag.constData())
                << name << int(ServerState::BadAddress) << texts::kConnectFailed
                << texts::kBadServerAddress << QString();
            if (name != QLatin1String("templateNames"))
                QTest::addRow("%s, template gone", tag.constData())
                    << name << int(ServerState::TemplateGone) << storeops::refusalText(name)
                    << texts::kReasonNoSuchTable << QStringLiteral("does not exist");
        }
    }
    void failuresCarryTheirReason() {
        QFETCH(QString, operation);
        QFETCH(int, state);
        QFETCH(QString, text);
        QFETCH(QString, reason);
        QFETCH(QString, detail);
        // A socket folder where no server listens, as when the server is stopped.
        const QTemporaryDir noServer;
        const QString address =
            ServerState(state) == ServerState::Stopped
                ? QStringLiteral("postgresql://kuaidi:sekrit@localhost/kuaidi?host=") +
                      noServer.path()
            : ServerState(state) == ServerState::BadAddress
                ? QStringLiteral("postgresql://kuaidi:sekrit@localhost")
                : failureDatabase->address();
        const StorageError failure =
            failureOf([&] { storeops::operation(operation)(TemplateStore(address)); });
        storeops::checkFailure(failure, text, reason, detail);
        QVERIFY(!failure.fullText().contains(QLatin1String("sekrit")));
        QCOMPARE(TemplateStore(failureDatabase->address()).templateNames(),
                 QStringList{QStringLiteral("申通快递")});
        QCOMPARE(failureDatabase->rows(QStringLiteral("申通快递")), threeRows());
    }

    // A template another program keeps locked: adding a row, and changing every row
    // (a bulk write, which may run longer), fail after the wait with the reason and
    // the server's own text, and write nothing.
    void lockedTemplateFailsWithTheReason_data() {
        QTest::addColumn<QString>("operation");
        QTest::newRow("appendRow") << QStringLiteral("appendRow");
        QTest::newRow("updateEveryRow") << QStringLiteral("updateEveryRow");
    }
    void lockedTemplateFailsWithTheReason() {
        QFETCH(QString, operation);
        TestServerDatabase db;
        const TemplateStore store(db.address());
        store.createTemplate(kTemplate, layout::columnNames(), threeRows());
        const StorageError failure = [&] {
            const HeldTableLock lock = db.lockTable(kTemplate);
            return failureOf([&] { storeops::operation(operation)(store); });
        }();
        // An added row fails on the lock, not on a name taken twice.
        const QString message = operation == QLatin1String("appendRow")
                                    ? texts::kSaveFailed
                                    : storeops::refusalText(operation);
        storeops::checkFailure(failure, message, texts::kReasonLocked,
                               QStringLiteral("canceling statement due to"));
        QCOMPARE(db.rows(kTemplate), threeRows());
    }

    // The row identity stays with its row through every change, whatever its ID.
    void rowsAreChangedByTheirIdentity() {
        TestServerDatabase db;
        QList<QStringList> rows = threeRows();
        for (QStringList& row : rows)
            row[layout::kId] = QStringLiteral("5");
        const TemplateStore store(db.address());
        store.createTemplate(kTemplate, layout::columnNames(), rows);
        const QList<StoredRow> stored = store.readTable(kTemplate).rows;

        for (const QString& contact : {QStringLiteral("电话"), QStringLiteral("手机")}) {
            store.updateRow(kTemplate, stored[1].rowId, {layout::kContact}, {contact});
            rows[1][layout::kContact] = contact;
            QCOMPARE(db.rows(kTemplate), rows);
        }
        store.deleteRow(kTemplate, stored[0].rowId);
        rows.removeFirst();
        QCOMPARE(db.rows(kTemplate), rows);
        const StorageError failure =
            failureOf([&] { store.deleteRow(kTemplate, stored[0].rowId); });
        QCOMPARE(failure.message(), texts::kDeleteFailed);
        QCOMPARE(failure.reason(), texts::kRowGone);
    }

    // A template's weight-tier columns are added, changed by row and for every row.
    void tierColumnsAreWrittenByName() {
        TestServerDatabase db;
        const TemplateStore store(db.address());
        const QStringList tiers{QStringLiteral("0.5KG内价格"), QStringLiteral("1KG内价格")};
        QList<QStringList> rows = threeRows();
        for (QStringList& row : rows)
            row << QStringLiteral("3") << QStringLiteral("4");
        store.createTemplate(kTemplate, layout::columnNames() + tiers, rows);

        QStringList cells(layout::kColumnCount);
        cells[layout::kRegion] = QStringLiteral("苏州");
        const StoredRow added = store.appendRow(
            kTemplate, cells + QStringList{QStringLiteral("5"), QStringLiteral("6")}, tiers);
        QCOMPARE(added.cells.mid(layout::kColumnCount),
                 (QStringList{QStringLiteral("5"), QStringLiteral("6")}));
        store.updateNamedColumns(kTemplate, added.rowId, {tiers[1]}, {QStringLiteral("7")});
        store.updateNamedColumnsOfEveryRow(kTemplate, {tiers[0]}, {QStringLiteral("2.5")});

        const StoredTable table = store.readTable(kTemplate);
        QCOMPARE(table.columns, layout::columnNames() + tiers);
        QCOMPARE(table.rows.size(), 4);
        QCOMPARE(table.rows.last().cells.mid(layout::kColumnCount),
                 (QStringList{QStringLiteral("2.5"), QStringLiteral("7")}));
        QCOMPARE(table.rows.first().cells.mid(layout::kColumnCount),
                 (QStringList{QStringLiteral("2.5"), QStringLiteral("4")}));
    }

    // A table another program made is read as it is; the first change gives it the
    // identity column, and every row keeps the identity it was read with.
    void tableOfAnotherProgramIsChangedByRow() {
        TestServerDatabase db;
        db.exec(QStringLiteral("CREATE TABLE \"t\" (\"ID\" text, \"地区\" text)"));
        db.exec(QStringLiteral("INSERT INTO t VALUES ('1', '南京'), ('1', '上海')"));
        const TemplateStore store(db.address());
        const StoredTable table = store.readTable(QStringLiteral("t"));
        QCOMPARE(table.columns, (QStringList{QStringLiteral("ID"), QStringLiteral("地区")}));
        const QString identityColumns =
            QStringLiteral("SELECT count(*) FROM pg_attribute WHERE attrelid = 't'::regclass "
                           "AND attname = 'kuaidi_row'");
        QCOMPARE(db.value(identityColumns), QStringLiteral("0"));
        store.updateRow(QStringLiteral("t"), table.rows[1].rowId, {layout::kRegion},
                        {QStringLiteral("苏州")});
        QCOMPARE(db.value(identityColumns), QStringLiteral("1"));
        store.deleteRow(QStringLiteral("t"), table.rows[0].rowId);
        QCOMPARE(db.rows(QStringLiteral("t")),
                 (QList<QStringList>{{QStringLiteral("1"), QStringLiteral("苏州")}}));
        QCOMPARE(store.readTable(QStringLiteral("t")).rows.value(0).rowId, table.rows[1].rowId);
    }

    void twoSeatsAddingRowsAtOnceTakeDifferentIds() {
        TestServerDatabase db;
        TemplateStore(db.address()).createTemplate(kTemplate, layout::columnNames(), threeRows());
        constexpr int kRowsPerSeat = 15;
        QStringList ids[2];
        std::string errors[2];
        const auto seat = [&](int number) {
            try {
                const TemplateStore store(db.address());
                for (int i = 0; i < kRowsPerSeat; ++i)
                    ids[number] << store.appendRow(kTemplate, QStringList(41)).cells[layout::kId];
            } catch (const StorageError& failure) {
                errors[number] = failure.what();
            }
        };
        std::thread first(seat, 0);
        std::thread second(seat, 1);
        first.join();
        second.join();
        QCOMPARE(errors[0], std::string());
        QCOMPARE(errors[1], std::string());
        QStringList stored;
        for (const QStringList& row : db.rows(kTemplate))
            stored << row[layout::kId];
        QCOMPARE(stored.size(), 3 + 2 * kRowsPerSeat);
        QCOMPARE(QSet<QString>(stored.begin(), stored.end()).size(), stored.size());
        QVERIFY(stored.contains(ids[0].last()) && stored.contains(ids[1].last()));
    }

    // One seat changes a price; the other seat's fee page rows show it at its next
    // lookup, and a lost connection fails one lookup with its reason, then the next
    // lookup connects again.
    void changeByOneSeatIsSeenByTheOther() {
        TestServerDatabase db;
        const TemplateStore otherSeat(db.address());
        otherSeat.createTemplate(kTemplate, layout::columnNames(), threeRows());
        TemplateRowCache feePage(db.address());
        QCOMPARE(firstWeights(feePage.blocks({kTemplate})),
                 (QStringList{QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10")}));

        otherSeat.updateRow(kTemplate, otherSeat.readTable(kTemplate).rows[1].rowId,
                            {layout::kFirstWeight}, {QStringLiteral("12")});
        QCOMPARE(firstWeights(feePage.blocks({kTemplate})),
                 (QStringList{QStringLiteral("8"), QStringLiteral("12"), QStringLiteral("10")}));
        // A change by another program, not through the store, is seen as well.
        db.exec(
            QStringLiteral("UPDATE \"汇通快递\" SET \"首重价格\" = '7' WHERE \"地区\" = '南京'"));
        QCOMPARE(firstWeights(feePage.blocks({kTemplate})),
                 (QStringList{QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("10")}));

        db.dropOtherConnections();
        const StorageError failure = failureOf([&] { feePage.blocks({kTemplate}); });
        QCOMPARE(failure.message(), texts::kQueryFailed);
        QVERIFY(!failure.reason().isEmpty());
        QCOMPARE(feePage.blocks({kTemplate}).first()->rowCount(), 3);
    }

    // Each write of a store on the server is announced to the fee page's rows,
    // without a lookup to ask for it.
    void writesAreAnnouncedToTheFeePage() {
        TestServerDatabase db;
        const TemplateStore otherSeat(db.address());
        otherSeat.createTemplate(kTemplate, layout::columnNames(), threeRows());
        TemplateRowCache feePage(db.address());
        feePage.blocks({kTemplate});
        otherSeat.appendRow(kTemplate, QStringList(41));
        QCOMPARE(noticesOf(feePage), QStringList{kTemplate});
        QCOMPARE(feePage.blocks({kTemplate}).first()->rowCount(), 4);
    }

    // A notice names the template and the transaction that changed it: the fee
    // page's next read rereads that template only, and keeps the others as read.
    // A change no notice named (another program's, or one made while the
    // connection was lost) is found by the tables' fingerprints, and again only
    // the template changed is read. Other databases of the server, busy with
    // other tests, change nothing here.
    void changedTemplatesAloneAreReadAgain() {
        TestServerDatabase db;
        const TemplateStore otherSeat(db.address());
        const QString second = QStringLiteral("第二快递");
        otherSeat.createTemplate(kTemplate, layout::columnNames(), threeRows());
        otherSeat.createTemplate(second, layout::columnNames(), threeRows());
        TemplateRowCache feePage(db.address());
        const TemplateBlocks first = feePage.blocks({kTemplate, second});
        // Notices of this seat's own first read are of transactions it has seen.
        QCOMPARE(feePage.takeNotices(), QStringList());

        otherSeat.updateRow(kTemplate, otherSeat.readTable(kTemplate).rows[1].rowId,
                            {layout::kFirstWeight}, {QStringLiteral("12")});
        QCOMPARE(noticesOf(feePage), QStringList{kTemplate});
        const TemplateBlocks announced = feePage.blocks({kTemplate, second});
        QVERIFY(announced[0] != first[0]);
        QCOMPARE(announced[0]->cell(1, layout::kFirstWeight), QStringLiteral("12"));
        QCOMPARE(announced[1], first[1]);
        // Rows deleted by another program change the count, not the newest writer.
        db.exec(QStringLiteral("DELETE FROM \"第二快递\" WHERE \"地区\" = '北京'"));
        const TemplateBlocks deleted = feePage.blocks({kTemplate, second});
        QCOMPARE(deleted[1]->rowCount(), 2);
        QCOMPARE(deleted[0], announced[0]);

        db.exec(
            QStringLiteral("UPDATE \"汇通快递\" SET \"首重价格\" = '7' WHERE \"地区\" = '南京'"));
        const TemplateBlocks unannounced = feePage.blocks({kTemplate, second});
        QCOMPARE(unannounced[0]->cell(0, layout::kFirstWeight), QStringLiteral("7"));
        QCOMPARE(unannounced[1], deleted[1]);

        db.dropOtherConnections();
        failureOf([&] { feePage.blocks({kTemplate, second}); });
        otherSeat.updateRow(kTemplate, otherSeat.readTable(kTemplate).rows[1].rowId,
                            {layout::kFirstWeight}, {QStringLiteral("13")});
        const TemplateBlocks reconnected = feePage.blocks({kTemplate, second});
        QCOMPARE(reconnected[0]->cell(1, layout::kFirstWeight), QStringLiteral("13"));
        QCOMPARE(reconnected[1], unannounced[1]);
        // Unchanged since, the server's snapshot keeps what was read.
        QCOMPARE(feePage.blocks({kTemplate, second}), reconnected);
    }

    // A template deleted by one seat is gone for the other, which hears of it as of
    // any change; a name that differs only in letter case is another template.
    void deleteIsAnnouncedToTheOtherSeat() {
        TestServerDatabase db;
        const TemplateStore otherSeat(db.address());
        otherSeat.createTemplate(kTemplate, layout::columnNames(), threeRows());
        otherSeat.createTemplate(QStringLiteral("ems"), layout::columnNames(), threeRows());
        TemplateRowCache feePage(db.address());
        feePage.blocks({kTemplate});

        const StorageError failure =
            failureOf([&] { otherSeat.deleteTemplate(QStringLiteral("EMS")); });
        QCOMPARE(failure.message(), texts::kDeleteTemplateFailed);
        QCOMPARE(failure.reason(), texts::kNoSuchTemplate.arg(QStringLiteral("EMS")));
        otherSeat.deleteTemplate(kTemplate);
        QCOMPARE(noticesOf(feePage), QStringList{kTemplate});
        QCOMPARE(TemplateStore(db.address()).templateNames(), QStringList{QStringLiteral("ems")});
        QCOMPARE(TemplateStore(db.address()).readLayoutRows(QStringLiteral("ems")).size(), 3);
    }

    // The connection is lost halfway through saving a template: the save fails with
    // the reason and leaves no table behind.
    void lostConnectionWhileSavingWritesNothing() {
        TestServerDatabase db;
        const TemplateStore store(db.address());
        QList<QStringList> rows;
        for (int i = 0; i < 600; ++i)
            rows << threeRows()[i % 3];
        const StorageError failure = failureOf([&] {
            store.createTemplate(kTemplate, layout::columnNames(), rows,
                                 [&](int, int) { db.dropOtherConnections(); });
        });
        QCOMPARE(failure.message(), texts::kSaveFailed);
        QCOMPARE(failure.reason(), texts::kReasonConnectionLost);
        QCOMPARE(store.templateNames(), QStringList());
    }

private:
    std::unique_ptr<TestServerDatabase> failureDatabase;
};

QTEST_GUILESS_MAIN(ServerStoreTest)
#include "tst_serverstore.moc"
