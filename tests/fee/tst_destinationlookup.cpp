/*
 * Checks fee::lookupDestination. It fills a match list with every row of the named templates whose
 * region contains the destination, and tags each row with its template name. One TestDatabase is
 * shared by all slots; initTestCase fills it with two templates and also opens an in-memory SQLite
 * database as the default connection. matchesLikeTheDatabase uses that connection as the reference
 * for LIKE matching. Each slot sets up its list with fee::setUpMatchList before a lookup, then
 * reads it back through regionsAndTemplates or the raw cells.
 */
#include "FeeFixtures.h"

#include "core/LikeMatch.h"
#include "core/StorageError.h"
#include "core/TemplateRowCache.h"
#include "core/TemplateStatements.h"
#include "core/Texts.h"
#include "fee/DestinationLookup.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace {

// Region and template name of each row of the match list.
QStringList regionsAndTemplates(const ReportList& matchList) {
    // Builds one "region@template" string per row, such as "南京@申通快递", so a whole lookup is checked
    // by one comparison that also keeps the row order.
    QStringList rows;
    for (int row = 0; row < matchList.rowCount(); ++row)
        rows << matchList.cell(row, layout::kRegion) + QLatin1Char('@') +
                    matchList.cell(row, fee::kMatchTemplateColumn);
    return rows;
}

} // namespace

class DestinationLookupTest : public QObject {
    Q_OBJECT

private:
    // Shared by every slot and filled once in initTestCase; no slot writes to it, because
    // keptRowsFollowChangesOfTheFile changes its own database instead.
    TestDatabase db;
    const QString shentong = QStringLiteral("申通快递");
    // A template name with a space and double quotes, so names that need quoting in SQL pass
    // through the lookup; the regions below add a single quote and a percent sign.
    const QString yuantong = QStringLiteral("圆通 \"快递\"");

private slots:
    void initTestCase() {
        // SQLite's own LIKE, in memory, to hold the lookup's matching against.
        QSqlDatabase like = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        // The connection was added without a name, so it is the default connection that
        // QSqlDatabase::database() returns in matchesLikeTheDatabase.
        like.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(like.open());
        // Four shentong rows in table order 南京, 济南, 北京, 南通; the expected lists below rely on this
        // order within each block.
        db.createTemplate(shentong, {exampleRow(QStringLiteral("1"), QStringLiteral("南京")),
                                     exampleRow(QStringLiteral("2"), QStringLiteral("济南")),
                                     exampleRow(QStringLiteral("3"), QStringLiteral("北京")),
                                     exampleRow(QStringLiteral("4"), QStringLiteral("南通"))});
        // Three yuantong rows; 九龙'湾 and 100%包邮 hold the characters that the quote and percent
        // cases look for.
        db.createTemplate(yuantong, {exampleRow(QStringLiteral("1"), QStringLiteral("九龙'湾")),
                                     exampleRow(QStringLiteral("2"), QStringLiteral("南京")),
                                     exampleRow(QStringLiteral("3"), QStringLiteral("100%包邮"))});
    }

    // Blocks follow the order of the names given, rows the order of the table;
    // a quote, % and _ in the destination are parts of the LIKE pattern.
    void findsRowsContainingTheDestination_data() {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QStringList>("rows");
        const QString st = QStringLiteral("@申通快递");
        const QString yt = QStringLiteral("@圆通 \"快递\"");
        // The yuantong block comes first only because the slot passes {yuantong, shentong}, not
        // because of the order in which the templates were created.
        QTest::newRow("one character")
            << QStringLiteral("南")
            << QStringList{QStringLiteral("南京") + yt, QStringLiteral("南京") + st,
                           QStringLiteral("济南") + st, QStringLiteral("南通") + st};
        QTest::newRow("whole name")
            << QStringLiteral("南京")
            << QStringList{QStringLiteral("南京") + yt, QStringLiteral("南京") + st};
        // An empty destination matches every row: all 3 yuantong rows, then all 4 shentong rows.
        QTest::newRow("empty: everything")
            << QString()
            << QStringList{QStringLiteral("九龙'湾") + yt,  QStringLiteral("南京") + yt,
                           QStringLiteral("100%包邮") + yt, QStringLiteral("南京") + st,
                           QStringLiteral("济南") + st,     QStringLiteral("北京") + st,
                           QStringLiteral("南通") + st};
        QTest::newRow("quote like any character")
            << QStringLiteral("'") << QStringList{QStringLiteral("九龙'湾") + yt};
        QTest::newRow("percent matches any text")
            << QStringLiteral("九%湾") << QStringList{QStringLiteral("九龙'湾") + yt};
        // "_京" needs exactly one character before 京, so 南京 and 北京 both match.
        QTest::newRow("underscore matches one character")
            << QStringLiteral("_京")
            << QStringList{QStringLiteral("南京") + yt, QStringLiteral("南京") + st,
                           QStringLiteral("北京") + st};
        QTest::newRow("nothing") << QStringLiteral("上海") << QStringList();
    }
    void findsRowsContainingTheDestination() {
        QFETCH(QString, destination);
        QFETCH(QStringList, rows);
        ReportList matchList;
        fee::setUpMatchList(matchList);
        // The template names are passed in this order, which sets the order of the blocks in the
        // list.
        fee::lookupDestination(db.path(), {yuantong, shentong}, destination, matchList);
        QCOMPARE(regionsAndTemplates(matchList), rows);
    }

    // Every field of the template row under its column, then the template's name.
    void copiesEveryField() {
        ReportList matchList;
        fee::setUpMatchList(matchList);
        fee::lookupDestination(db.path(), {shentong}, QStringLiteral("济南"), matchList);
        // Only one shentong region contains 济南, so exactly one row comes back, equal to the whole
        // fixture row plus the name.
        QCOMPARE(matchList.rowCount(), 1);
        QCOMPARE(matchList.rowCells(0),
                 exampleRow(QStringLiteral("2"), QStringLiteral("济南")) + QStringList{shentong});
    }

    // A template deleted after the caller read the catalogue is left out of the
    // answer; the others are looked up as ever.
    void deletedTemplateIsLeftOut() {
        ReportList matchList, expected;
        fee::setUpMatchList(matchList);
        fee::setUpMatchList(expected);
        fee::lookupDestination(db.path(), {yuantong, shentong}, QStringLiteral("南京"), expected);
        // The unknown name sits between the two real ones, so the result must equal the lookup
        // without it, block for block.
        fee::lookupDestination(db.path(), {yuantong, QStringLiteral("不存在"), shentong},
                               QStringLiteral("南京"), matchList);
        // Guards against comparing two empty lists, which would pass whatever the lookup did with
        // the missing name.
        QVERIFY(expected.rowCount() > 0);
        QCOMPARE(regionsAndTemplates(matchList), regionsAndTemplates(expected));
    }

    // A file that cannot be read fails with the reason and leaves the list empty:
    // rows of an earlier lookup never stay.
    void unreadableFileFails() {
        ReportList matchList;
        fee::setUpMatchList(matchList);
        // An empty destination first fills the list with every shentong row, so the row count at
        // the end shows that the failed lookup cleared them.
        fee::lookupDestination(db.path(), {shentong}, QString(), matchList);
        try {
            fee::lookupDestination(db.folder() + QStringLiteral("/none.mdb"), {yuantong, shentong},
                                   QStringLiteral("南京"), matchList);
            QFAIL("the lookup succeeded");
        } catch (const StorageError& failure) {
            // The error carries the fixed connect-failed message and, separately, a reason that
            // names the missing file.
            QCOMPARE(failure.message(), texts::kConnectFailed);
            QVERIFY2(failure.reason().contains(QStringLiteral("找不到数据库文件")),
                     qPrintable(failure.reason()));
        }
        QCOMPARE(matchList.rowCount(), 0);
    }

    // The lookup filters rows in memory; it must find exactly what the database's
    // LIKE finds.
    void matchesLikeTheDatabase_data() {
        // 7 texts × 15 destinations give 105 data rows, each comparing the in-memory filter with
        // SQLite on one pair.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("destination");
        // 𠀋 takes two UTF-16 units in a QString, and ÄÖ tests letters outside ASCII, which
        // SQLite's LIKE does not fold by case.
        const QString texts[] = {QStringLiteral("南京"),
                                 QStringLiteral("HongKong 九龙"),
                                 QStringLiteral("100%包邮"),
                                 QStringLiteral("a_b"),
                                 QString(),
                                 QStringLiteral("𠀋城区"),
                                 QStringLiteral("ÄÖ区")};
        const QString destinations[] = {QString(),
                                        QStringLiteral("南"),
                                        QStringLiteral("hong"),
                                        QStringLiteral("KONG 九"),
                                        QStringLiteral("%"),
                                        QStringLiteral("_"),
                                        QStringLiteral("__"),
                                        QStringLiteral("%包%"),
                                        QStringLiteral("1_0"),
                                        QStringLiteral("a\\_b"),
                                        QStringLiteral("_城"),
                                        QStringLiteral("äö"),
                                        QStringLiteral("g%九"),
                                        QStringLiteral("南京市"),
                                        QStringLiteral("'")};
        for (const QString& text : texts)
            for (const QString& destination : destinations)
                QTest::addRow("%s ~ %s", qPrintable(text), qPrintable(destination))
                    << text << destination;
    }
    void matchesLikeTheDatabase() {
        QFETCH(QString, text);
        QFETCH(QString, destination);
        // Runs on the default in-memory connection opened in initTestCase.
        QSqlQuery query(QSqlDatabase::database());
        QVERIFY(query.prepare(QStringLiteral("SELECT ? LIKE ?")));
        // A null QString would bind as SQL NULL, and NULL LIKE anything yields NULL instead of
        // false.
        query.addBindValue(text.isNull() ? QStringLiteral("") : text); // empty, not NULL
        // Both sides judge the same destination: SQLite gets the pattern that containsPattern
        // builds, and ContainsLike gets the raw destination.
        query.addBindValue(statements::containsPattern(destination));
        QVERIFY(query.exec() && query.next());
        // The text reaches ContainsLike already ASCII-case-folded, while SQLite folds ASCII case
        // itself; the two answers must agree for every pair.
        QCOMPARE(fee::ContainsLike(destination).matches(statements::foldAsciiCase(text)),
                 query.value(0).toBool());
    }

    // Rows stay in memory between lookups, but a change to the file by anybody
    // shows at the next lookup.
    void keptRowsFollowChangesOfTheFile() {
        // A separate database, because this slot writes to the file and the shared one must stay
        // as initTestCase left it.
        TestDatabase own;
        own.createTemplate(shentong, {exampleRow(QStringLiteral("1"), QStringLiteral("南京"))});
        // The same cache serves every lookup below, so each later lookup must see changes made to
        // the file behind its back.
        TemplateRowCache cache(own.path());
        ReportList matchList;
        fee::setUpMatchList(matchList);
        fee::lookupDestination(cache, {shentong}, QStringLiteral("南"), matchList);
        QCOMPARE(matchList.rowCount(), 1);

        // Written straight to the file without going through the cache, so the next lookup must
        // pick up 南通.
        own.exec(QStringLiteral("INSERT INTO 申通快递 (ID, 地区) VALUES ('2', '南通')"));
        fee::lookupDestination(cache, {shentong}, QStringLiteral("南"), matchList);
        QCOMPARE(regionsAndTemplates(matchList),
                 (QStringList{QStringLiteral("南京@申通快递"), QStringLiteral("南通@申通快递")}));

        // A template renamed since the caller read the catalogue is left out.
        own.exec(QStringLiteral("ALTER TABLE 申通快递 RENAME TO 韵达快递"));
        // The old name now finds nothing, while the new name finds both rows.
        fee::lookupDestination(cache, {shentong}, QStringLiteral("南"), matchList);
        QCOMPARE(matchList.rowCount(), 0);
        fee::lookupDestination(cache, {QStringLiteral("韵达快递")}, QStringLiteral("南"),
                               matchList);
        QCOMPARE(matchList.rowCount(), 2);
    }

    void matchListHasItsColumns() {
        ReportList matchList;
        fee::setUpMatchList(matchList);
        // The match list holds the template's columns plus one column for the template name.
        QCOMPARE(matchList.columnCount(), fee::kMatchColumnCount);
        QCOMPARE(matchList.columnTitles().mid(0, 10),
                 (QStringList{QStringLiteral("ID"), QStringLiteral("地区"), QStringLiteral("省区"),
                              QStringLiteral("市等级"), QStringLiteral("首重价格"),
                              QStringLiteral("续重价格"), QStringLiteral("20-30费"),
                              QStringLiteral("30-50费"), QStringLiteral("其他"),
                              QStringLiteral("联系方式")}));
        // Level 0's increment columns carry the prefix 原, while the other levels are titled by
        // their star count.
        QCOMPARE(matchList.columnTitle(layout::levelColumn(0, 2)), QStringLiteral("原20-30KG费"));
        QCOMPARE(matchList.columnTitle(layout::levelColumn(3, 4)), QStringLiteral("3星其他"));
        QCOMPARE(matchList.columnTitle(layout::levelColumn(5, 3)), QStringLiteral("5星30-50"));
        QCOMPARE(matchList.columnTitle(layout::kArrival), QStringLiteral("到达时间"));
        QCOMPARE(matchList.columnTitle(fee::kMatchTemplateColumn), QStringLiteral("快递模板名称"));
        QList<int> widths;
        for (int column = 0; column < matchList.columnCount(); ++column)
            widths << matchList.columnWidth(column);
        // The widths fall into three runs: 10 base columns, 30 level-increment columns at 80, and
        // a last pair at 100; since mid(40) equals exactly two values, the list has 42 columns.
        QCOMPARE(widths.mid(0, 10), (QList<int>{40, 50, 50, 50, 80, 80, 80, 80, 50, 80}));
        QCOMPARE(widths.mid(10, 30), QList<int>(30, 80));
        QCOMPARE(widths.mid(40), (QList<int>{100, 100}));
    }
};

QTEST_GUILESS_MAIN(DestinationLookupTest)
#include "tst_destinationlookup.moc"
