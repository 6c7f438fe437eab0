#include "core/StorageError.h"
#include "core/TextEncoding.h"
#include "import/SheetRows.h"
#include "import/WorkbookReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "TestHelpers.h"

namespace {

// Cells without the empty ones at a row's end, which a whole read pads rows with.
QStringList trimmed(QStringList cells) {
    while (!cells.isEmpty() && cells.last().isEmpty())
        cells.removeLast();
    return cells;
}

// The headers and rows of a sheet as they are given one at a time.
QList<QStringList> rowsOneByOne(const QString& path) {
    QList<QStringList> lines;
    readSheetRows(
        path, std::nullopt,
        [&](const QStringList& headers) {
            lines << trimmed(headers);
            return true;
        },
        [&](QStringList&& row) { lines << trimmed(row); });
    return lines;
}

// The same of the sheet read whole.
QList<QStringList> rowsReadWhole(const QString& path) {
    const SheetData sheet = sheetToRead(path, std::nullopt);
    QList<QStringList> lines{trimmed(sheet.headers)};
    for (const QStringList& row : sheet.rows)
        lines << trimmed(row);
    return lines;
}

} // namespace

// A .csv file read a piece at a time gives the rows the whole file gives.
class SheetRowsTest : public QObject {
    Q_OBJECT

private slots:
    void givesTheRowsOfTheWholeFile_data() {
        QTest::addColumn<QString>("path");
        for (const char* name :
             {"orders.csv", "bill.csv", "prices-gbk.csv", "prices-bom.csv", "tiers.csv"})
            QTest::newRow(name) << fixture(QString::fromLatin1(name));
    }
    void givesTheRowsOfTheWholeFile() {
        QFETCH(QString, path);
        QCOMPARE(rowsOneByOne(path), rowsReadWhole(path));
    }

    // Lines longer than a piece read, quoted line ends and blank lines, in GBK.
    void keepsLinesWholeAcrossPieces() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("orders.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QString text = QStringLiteral("收货地址,重量\r\n\r\n\"江苏\r\n南京,\"\"鼓楼\"\"\",1\r\n");
        for (int row = 0; row < 40; ++row) {
            text += QStringLiteral("浙江杭州") + QString::number(row);
            for (int column = 0; column < 1000; ++column)
                text += QStringLiteral(",格子") + QString::number(column);
            text += QStringLiteral("\n");
        }
        const std::optional<QByteArray> gbk = convertEncoding(text.toUtf8(), "UTF-8", "GB18030");
        QVERIFY(gbk);
        file.write(*gbk);
        file.close();
        // The whole read names the columns beyond the titles (F3 …): no column is
        // looked for by such a name.
        const QList<QStringList> lines = rowsOneByOne(path);
        QCOMPARE(lines.first(), (QStringList{QStringLiteral("收货地址"), QStringLiteral("重量")}));
        QCOMPARE(lines.mid(1), rowsReadWhole(path).mid(1));
        QCOMPARE(lines[1],
                 (QStringList{QStringLiteral("江苏\r\n南京,\"鼓楼\""), QStringLiteral("1")}));
        QCOMPARE(lines.size(), 1 + 1 + 40);
    }

    // A refused file says why, as the whole read does.
    void refusesBinaryBytes() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("orders.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("收货地址,重量\n江苏,1\n") + QByteArray(3, '\0'));
        file.close();
        try {
            rowsOneByOne(path);
            QFAIL("read");
        } catch (const StorageError& failure) {
            QCOMPARE(failure.message(),
                     QStringLiteral("无法读取文件“orders.csv”：不是可以读取的 excel 文档（可以读取 "
                                    ".xls、.xlsx、.ods 和 .csv）"));
        }
    }
};

QTEST_GUILESS_MAIN(SheetRowsTest)
#include "tst_sheetrows.moc"
