#include "ui/ReportView.h"

#include <QTest>
#include <numeric>

// How the columns of a list that fills its view share the view's width.
class ColumnWidthsTest : public QObject {
    Q_OBJECT

private slots:
    void columnsShareTheRoom_data() {
        QTest::addColumn<int>("room");
        QTest::addColumn<QList<int>>("least");
        QTest::addColumn<QList<double>>("wanted");
        QTest::addColumn<QList<double>>("shares");
        QTest::addColumn<QList<int>>("widths");
        // Every text fits: what is left over goes by the shares.
        QTest::newRow("room to spare") << 400 << QList<int>{40, 40} << QList<double>{100, 60}
                                       << QList<double>{1, 3} << QList<int>{160, 240};
        QTest::newRow("just enough") << 160 << QList<int>{40, 40} << QList<double>{100, 60}
                                     << QList<double>{1, 1} << QList<int>{100, 60};
        // Too little room: every column gives up the same part, but not its title.
        QTest::newRow("all give way alike") << 80 << QList<int>{10, 10} << QList<double>{100, 60}
                                            << QList<double>{1, 1} << QList<int>{50, 30};
        QTest::newRow("a title holds its column")
            << 100 << QList<int>{40, 20} << QList<double>{50, 150} << QList<double>{1, 1}
            << QList<int>{40, 60};
        QTest::newRow("titles need more than the room")
            << 50 << QList<int>{40, 40} << QList<double>{100, 60} << QList<double>{1, 1}
            << QList<int>{40, 40};
    }
    void columnsShareTheRoom() {
        QFETCH(int, room);
        QFETCH(QList<int>, least);
        QFETCH(QList<double>, wanted);
        QFETCH(QList<double>, shares);
        QFETCH(QList<int>, widths);
        const QList<int> fitted = fittedWidths(room, least, wanted, shares);
        QCOMPARE(fitted, widths);
        const int total = std::accumulate(fitted.begin(), fitted.end(), 0);
        const int titles = std::accumulate(least.begin(), least.end(), 0);
        QVERIFY(total <= std::max(room, titles));
    }
};

QTEST_GUILESS_MAIN(ColumnWidthsTest)
#include "tst_columnwidths.moc"
