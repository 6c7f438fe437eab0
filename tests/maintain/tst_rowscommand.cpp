/*
 * Runs the command-line program through runKuaidi against a throwaway TestDatabase and checks what
 * its rows subcommand prints. Each test builds or imports a template in a fresh database, then
 * compares exit code and standard output: tab-separated text by default, a JSON array with
 * --format json, and extra tier columns after the layout's own. The copy-to case checks that a
 * second database receives the same columns and rows. Bad arguments must end normally with a
 * nonzero code, a message on standard error and nothing on standard output.
 */
#include "TestDatabase.h"

#include "core/TemplateLayout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include "TestHelpers.h"

namespace {

// Template name shared by every test; the refusal data asks for a different name to get an unknown
// template.
const QString kTemplate = QStringLiteral("汇通快递");

} // namespace

class RowsCommandTest : public QObject {
    Q_OBJECT

private slots:
    void printsTheRowsAsTsv() {
        TestDatabase db;
        // The region is padded with spaces and the contact holds a real tab, so the output must
        // trim the one and escape the other to keep one tab per column.
        QStringList first = templateRow(QStringLiteral("1"), QStringLiteral(" 南京 "),
                                        QStringLiteral("8"), QStringLiteral("2"));
        first[layout::kContact] = QStringLiteral("客服\t400");
        db.createTemplate(kTemplate,
                          {first, templateRow(QStringLiteral("2"), QStringLiteral("上海"),
                                              QStringLiteral("9"), QStringLiteral("3"))});
        const CommandResult result =
            runKuaidi({QStringLiteral("--db"), db.path(), QStringLiteral("rows"), kTemplate});
        QCOMPARE(result.exitCode, 0);
        const QStringList lines = result.out.split(QLatin1Char('\n'));
        // The output ends with a newline, so split leaves an empty last element: header, row 1,
        // row 2 and "" make 4.
        QCOMPARE(lines.size(), 4); // header, two rows, nothing after the last newline
        QCOMPARE(lines[0], layout::columnNames().join(QLatin1Char('\t')));
        // Expected printed form of the first row: " 南京 " becomes "南京", and the tab in the contact
        // becomes a backslash followed by t.
        first[layout::kRegion] = QStringLiteral("南京");
        first[layout::kContact] = QStringLiteral("客服\\t400");
        QCOMPARE(lines[1], first.join(QLatin1Char('\t')));
        // Only the first two columns of the second row are compared, enough to show the rows come
        // out in order.
        QCOMPARE(lines[2].section(QLatin1Char('\t'), 0, 1), QStringLiteral("2\t上海"));
    }

    void printsTheRowsAsJson() {
        TestDatabase db;
        db.createTemplate(kTemplate, {templateRow(QStringLiteral("1"), QStringLiteral("南京"),
                                                  QStringLiteral("8"), QStringLiteral("2"))});
        const CommandResult result =
            runKuaidi({QStringLiteral("--db"), db.path(), QStringLiteral("rows"), kTemplate,
                       QStringLiteral("--format"), QStringLiteral("json")});
        QCOMPARE(result.exitCode, 0);
        // Output that does not parse as an array gives an empty array, which the size check
        // catches.
        const QJsonArray rows = QJsonDocument::fromJson(result.out.toUtf8()).array();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].toObject().value(QStringLiteral("地区")).toString(),
                 QStringLiteral("南京"));
        // One key per layout column, named by column name as the 地区 lookup shows.
        QCOMPARE(rows[0].toObject().size(), layout::kColumnCount);
    }

    // A template priced by weight tiers is printed, and copied to another file, with
    // its tier columns after the 41.
    void rowsAndCopyCarryTierColumns() {
        // Imported from the tiers.csv fixture rather than built with createTemplate, so the
        // template carries weight tier columns.
        TestDatabase db;
        QCOMPARE(
            runKuaidi({QStringLiteral("--db"), db.path(), QStringLiteral("import"),
                       fixture(QStringLiteral("tiers.csv")), QStringLiteral("--name"), kTemplate})
                .exitCode,
            0);
        // Expected header: the layout's column names followed by the four tier columns in this
        // order.
        const QString header =
            (layout::columnNames() +
             QStringList{QStringLiteral("0.5KG内价格"), QStringLiteral("1KG内价格"),
                         QStringLiteral("2KG内价格"), QStringLiteral("3KG内价格")})
                .join(QLatin1Char('\t'));
        const CommandResult rows =
            runKuaidi({QStringLiteral("--db"), db.path(), QStringLiteral("rows"), kTemplate});
        QCOMPARE(rows.exitCode, 0);
        const QStringList lines = rows.out.split(QLatin1Char('\n'));
        QCOMPARE(lines[0], header);
        // lines[2] is the second data row; QVERIFY2 prints the whole line if its trailing fields
        // differ.
        QVERIFY2(lines[2].endsWith(QStringLiteral("\t5\t8\t10\t15\t20")), qPrintable(lines[2]));

        TestDatabase copy;
        const CommandResult copied =
            runKuaidi({QStringLiteral("--db"), db.path(), QStringLiteral("copy-to"), copy.path()});
        QCOMPARE(copied.exitCode, 0);
        // copy-to into an empty second database must reproduce both the column list and the rows.
        QCOMPARE(copy.columns(kTemplate), db.columns(kTemplate));
        QCOMPARE(copy.rows(kTemplate), db.rows(kTemplate));
    }

    void refusesWhatItCannotPrint_data() {
        // Each row holds the arguments after --db that rows must refuse: an unknown template, no
        // name, and an unaccepted format.
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown template")
            << QStringList{QStringLiteral("rows"), QStringLiteral("圆通快递")};
        QTest::newRow("no name") << QStringList{QStringLiteral("rows")};
        QTest::newRow("table format") << QStringList{
            QStringLiteral("rows"), kTemplate, QStringLiteral("--format"), QStringLiteral("table")};
    }
    void refusesWhatItCannotPrint() {
        QFETCH(QStringList, arguments);
        TestDatabase db;
        // The template exists, so the "table format" row can fail only on its format.
        db.createTemplate(kTemplate);
        const CommandResult result =
            runKuaidi(QStringList{QStringLiteral("--db"), db.path()} + arguments);
        // exitedNormally separates a refusal from a crash.
        QVERIFY(result.exitedNormally);
        QVERIFY(result.exitCode != 0);
        QVERIFY(!result.err.isEmpty());
        QCOMPARE(result.out, QString());
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(RowsCommandTest)
#include "tst_rowscommand.moc"
