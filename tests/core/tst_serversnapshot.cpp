#include "core/ServerSnapshot.h"

#include <QTest>

// Which transactions committed between two snapshots of a server, as the fee page
// finds whether the store's notices named every change.
class ServerSnapshotTest : public QObject {
    Q_OBJECT

private slots:
    void readsTheServersText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("none in progress") << QStringLiteral("740:740:") << true;
        QTest::newRow("in progress") << QStringLiteral("738:745:738,741") << true;
        QTest::newRow("xmax below xmin") << QStringLiteral("745:738:") << false;
        QTest::newRow("two parts") << QStringLiteral("738:745") << false;
        QTest::newRow("no number") << QStringLiteral("738:x:") << false;
        QTest::newRow("bad list") << QStringLiteral("738:745:7a") << false;
    }
    void readsTheServersText() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(ServerSnapshot::parse(text).has_value(), valid);
    }

    void listsTheTransactionsCommittedBetween_data() {
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QString>("later");
        QTest::addColumn<QList<quint64>>("between");
        QTest::newRow("unchanged")
            << QStringLiteral("740:740:") << QStringLiteral("740:740:") << QList<quint64>{};
        QTest::newRow("two commits")
            << QStringLiteral("740:740:") << QStringLiteral("742:742:") << QList<quint64>{740, 741};
        // 741 was running at the earlier read and has committed since; 743 still runs.
        QTest::newRow("in progress")
            << QStringLiteral("739:742:741") << QStringLiteral("743:745:743")
            << QList<quint64>{741, 742, 744};
    }
    void listsTheTransactionsCommittedBetween() {
        QFETCH(QString, earlier);
        QFETCH(QString, later);
        QFETCH(QList<quint64>, between);
        QCOMPARE(committedBetween(*ServerSnapshot::parse(earlier), *ServerSnapshot::parse(later)),
                 between);
    }

    // Too many to list, or a server whose counter went back (another cluster): the
    // caller reads everything instead.
    void givesUpWhereListingCannotServe() {
        const ServerSnapshot earlier = *ServerSnapshot::parse(QStringLiteral("740:740:"));
        QVERIFY(
            !committedBetween(earlier, *ServerSnapshot::parse(QStringLiteral("900000:900000:"))));
        QVERIFY(!committedBetween(earlier, *ServerSnapshot::parse(QStringLiteral("5:5:"))));
    }
};

QTEST_GUILESS_MAIN(ServerSnapshotTest)
#include "tst_serversnapshot.moc"
