/*
 * Checks newRowId, which gives the ID for a row added to a template from the IDs already there. It
 * returns the next whole number above the largest numeric ID, so it cannot repeat one.
 */
#include "core/TemplateStore.h"

#include <QTest>

class NewRowIdTest : public QObject {
    Q_OBJECT

private slots:
    void neverRepeatsAnId_data() {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("id");
        // With no IDs, the first row gets 1.
        QTest::newRow("empty template") << QStringList() << QStringLiteral("1");
        QTest::newRow("count plus one is free")
            << QStringList{QStringLiteral("1"), QStringLiteral("2")} << QStringLiteral("3");
        // Count plus one would be 5, which is taken. The largest ID, 5, plus one gives 6.
        QTest::newRow("count plus one taken after a deletion")
            << QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"),
                           QStringLiteral("5")}
            << QStringLiteral("6");
        QTest::newRow("texts that are no number are passed over")
            << QStringList{QStringLiteral("4"), QStringLiteral("x"), QStringLiteral("未填")}
            << QStringLiteral("5");
        // The largest ID is 9.5, and the next whole number above it is 10, not 10.5.
        QTest::newRow("largest with a fraction")
            << QStringList{QStringLiteral("3"), QStringLiteral("9.5")} << QStringLiteral("10");
    }
    void neverRepeatsAnId() {
        QFETCH(QStringList, ids);
        QFETCH(QString, id);
        QCOMPARE(newRowId(ids), id);
    }
};

QTEST_GUILESS_MAIN(NewRowIdTest)
#include "tst_newrowid.moc"
