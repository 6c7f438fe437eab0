/*
 * Tests saveTemplate, which writes titles and rows as a new table in a database file and reports a
 * SaveResult made of a saved flag and a message. Each test opens a fresh TestDatabase and inspects
 * its tables, columns and rows afterwards. This lets every refused save be checked to leave no
 * table behind. The cases cover saving from a ReportList and from raw titles and rows, name and
 * title checks, the required region and price columns, a copy interrupted by an exception, and a
 * file that is not a database.
 */
#include "TestDatabase.h"

#include "core/TemplateLayout.h"
#include "core/Texts.h"
#include "import/NewTemplateTexts.h"
#include "import/TemplateSaving.h"
#include "ui/ReportList.h"

#include <QTest>

namespace {

// A preview list with the template's 41 columns and `count` rows.
void fillPreview(ReportList& list, int count) {
    // The preview gets the layout's titles, so a save from it passes the title checks tested
    // below.
    for (const QString& title : layout::columnNames())
        list.appendColumn(title, 50);
    // Only the first five cells of each row are given, and the rest of the columns stay unset.
    // Rows are numbered from 1 in the id cell so they can be told apart after saving.
    for (int row = 1; row <= count; ++row)
        list.appendRow({QString::number(row), QStringLiteral("南京"), QStringLiteral("江苏"),
                        QString(), QStringLiteral("8")});
}

} // namespace

class TemplateSavingTest : public QObject {
    Q_OBJECT

private slots:
    void savesTableWithAllRows() {
        TestDatabase db;
        ReportList preview;
        fillPreview(preview, 3);
        // This overload reads titles and rows from the ReportList.
        const SaveResult result = saveTemplate(db.path(), texts::kDefaultTemplateName, preview);
        QVERIFY(result.saved);
        QCOMPARE(result.message, texts::kSaved);
        QCOMPARE(db.tables(), QStringList{texts::kDefaultTemplateName});
        QCOMPARE(db.columns(texts::kDefaultTemplateName), layout::columnNames());
        const QList<QStringList> rows = db.rows(texts::kDefaultTemplateName);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[2].mid(0, 5),
                 (QStringList{QStringLiteral("3"), QStringLiteral("南京"), QStringLiteral("江苏"),
                              QString(), QStringLiteral("8")}));
        // Empty cells are empty texts, as the fee query compares texts.
        db.exec(QStringLiteral("CREATE TABLE nulls AS SELECT count(*) AS n FROM 汇通快递 "
                               "WHERE 市等级 IS NULL OR 到达时间 IS NULL"));
        // The count is stored as a table because db.rows reads tables. A count of 0 shows that 市等级
        // and 到达时间, never set in the preview, were stored as empty text, not NULL. The query names
        // 汇通快递 directly, so it relies on kDefaultTemplateName being that name.
        QCOMPARE(db.rows(QStringLiteral("nulls")), QList<QStringList>{{QStringLiteral("0")}});
    }

    void createsAMissingDatabaseFile() {
        QTemporaryDir dir;
        // The file does not exist yet, and saveTemplate must create it.
        const QString path = dir.filePath(QStringLiteral("new.mdb"));
        ReportList preview;
        fillPreview(preview, 1);
        QVERIFY(saveTemplate(path, QStringLiteral("顺丰"), preview).saved);
        QVERIFY(QFile::exists(path));
    }

    void savingTwiceUnderOneNameFails() {
        TestDatabase db;
        ReportList preview;
        fillPreview(preview, 2);
        QVERIFY(saveTemplate(db.path(), texts::kDefaultTemplateName, preview).saved);
        // The second save carries changed data. The stored first row still holds 南京, so a refused
        // save neither replaces nor merges into the table.
        preview.setCell(0, layout::kRegion, QStringLiteral("北京"));
        const SaveResult second = saveTemplate(db.path(), texts::kDefaultTemplateName, preview);
        QVERIFY(!second.saved);
        QCOMPARE(second.message, texts::kSaveFailedDuplicate);
        QCOMPARE(db.rows(texts::kDefaultTemplateName).first().at(layout::kRegion),
                 QStringLiteral("南京"));
    }

    void namesAreTakenAsTyped_data() {
        QTest::addColumn<QString>("name");
        // Blanks, quotes and statement text must come through as the exact table name, with
        // exactly one table created.
        QTest::newRow("blank inside") << "中通 快递";
        QTest::newRow("quotes") << "申通\"快递'";
        QTest::newRow("statement text") << "x; DROP TABLE y";
    }
    void namesAreTakenAsTyped() {
        QFETCH(QString, name);
        TestDatabase db;
        ReportList preview;
        fillPreview(preview, 1);
        QVERIFY(saveTemplate(db.path(), name, preview).saved);
        QCOMPARE(db.tables(), QStringList{name});
        QCOMPARE(db.rows(name).size(), 1);
    }

    void refusedSavesChangeNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("message");
        const QStringList template41 = layout::columnNames();
        // An empty or blank name and an empty title list all give the same message as an existing
        // table.
        QTest::newRow("empty name") << "" << template41 << texts::kSaveFailedDuplicate;
        QTest::newRow("blank name") << "  " << template41 << texts::kSaveFailedDuplicate;
        QTest::newRow("no columns") << "圆通" << QStringList() << texts::kSaveFailedDuplicate;
        QTest::newRow("two equal titles")
            << "圆通" << (template41 + QStringList{layout::kProvinceColumn})
            << texts::kDuplicateColumnTitle.arg(layout::kProvinceColumn);
        // The added id differs from a layout title only in ASCII case, and it is refused as a
        // duplicate.
        QTest::newRow("titles equal but for ASCII case")
            << "圆通" << (template41 + QStringList{QStringLiteral("id")})
            << texts::kDuplicateColumnTitle.arg(QStringLiteral("id"));
        // The message shows the NUL as a visible ␀ symbol.
        QTest::newRow("NUL in a title")
            << "圆通" << (template41 + QStringList{QStringLiteral("备注") + QChar(0)})
            << texts::kBadColumnTitle.arg(QStringLiteral("备注␀"));
        // A title of 22 copies of one non-ASCII character is refused as too long, inside the
        // general refusal message.
        const QString longTitle(22, QChar(0x8FD0));
        QTest::newRow("a title a server would cut")
            << "圆通" << (template41 + QStringList{longTitle})
            << texts::kColumnTitleRefused.arg(
                   texts::kColumnTitleTooLong.arg(longTitle).arg(21).arg(63));
        // Column names a database keeps for itself are refused in any case, as the upper-case XMIN
        // shows.
        for (const QString& reserved :
             {QStringLiteral("ctid"), QStringLiteral("XMIN"), QStringLiteral("tableoid"),
              QStringLiteral("kuaidi_row"), QStringLiteral("rowid")})
            QTest::newRow(qPrintable(QStringLiteral("a database's own column ") + reserved))
                << "圆通" << (template41 + QStringList{reserved})
                << texts::kColumnTitleRefused.arg(texts::kColumnTitleReserved.arg(reserved));
        // F1, F2 and so on are appended until the list is one longer than kMaxTableColumns, and
        // the message quotes that size.
        QStringList wide = template41;
        for (int column = 1; wide.size() <= layout::kMaxTableColumns; ++column)
            wide << QLatin1Char('F') + QString::number(column);
        QTest::newRow("more columns than a table takes")
            << "圆通" << wide << texts::kTooManyColumns.arg(wide.size()).arg(2000);
    }
    void refusedSavesChangeNothing() {
        QFETCH(QString, name);
        QFETCH(QStringList, titles);
        QFETCH(QString, message);
        TestDatabase db;
        // This overload takes titles and rows directly, with no ReportList. The single row has
        // only one cell.
        const SaveResult result = saveTemplate(db.path(), name, titles, {{QStringLiteral("1")}});
        QVERIFY(!result.saved);
        QCOMPARE(result.message, message);
        // No table may exist afterwards, so every one of these refusals happens before anything is
        // created.
        QCOMPARE(db.tables(), QStringList());
    }

    // A template needs its region column and a price column, found by title; a
    // weight-tier column counts as a price column where tiers stand, after the layout.
    void savingNeedsRegionAndPriceColumns_data() {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("message");
        namespace nt = newtemplate::texts;
        // The price message offers the first-weight, extra-weight and 0.5KG tier titles as
        // choices.
        const QString noPrices = nt::kPriceColumnMissing.arg(
            layout::kFirstWeightColumn, layout::kExtraWeightColumn, QStringLiteral("0.5KG内价格"));
        const QString noRegion = nt::kRegionColumnMissing;
        const QStringList id{layout::kIdColumn};
        // Placeholder F titles pad the list up to kColumnCount, so a title appended after it sits
        // beyond the layout's columns.
        QStringList beforeTiers = id + QStringList{layout::kRegionColumn};
        while (beforeTiers.size() < layout::kColumnCount)
            beforeTiers << QLatin1Char('F') + QString::number(beforeTiers.size());
        QTest::newRow("template layout") << layout::columnNames() << QString();
        QTest::newRow("first weight only")
            << (id + QStringList{layout::kRegionColumn, layout::kFirstWeightColumn}) << QString();
        QTest::newRow("extra weight only")
            << (id + QStringList{layout::kRegionColumn, layout::kExtraWeightColumn}) << QString();
        QTest::newRow("a weight tier after the layout")
            << (beforeTiers + QStringList{QStringLiteral("1KG内价格")}) << QString();
        // A tier title inside the layout's span does not count as a price, so the save fails for
        // lack of one.
        QTest::newRow("a tier title among the layout's columns")
            << (id + QStringList{layout::kRegionColumn, QStringLiteral("1KG内价格")})
            << nt::kColumnsMissing.arg(noPrices);
        QTest::newRow("no price column")
            << (id + QStringList{layout::kRegionColumn, QStringLiteral("生效日期")})
            << nt::kColumnsMissing.arg(noPrices);
        QTest::newRow("no region column")
            << (id + QStringList{QStringLiteral("城市"), layout::kFirstWeightColumn})
            << nt::kColumnsMissing.arg(noRegion);
        // When both columns are missing, the region text comes first, joined to the price text by
        // kAnd.
        QTest::newRow("neither") << (id +
                                     QStringList{QStringLiteral("名称"), QStringLiteral("备注")})
                                 << nt::kColumnsMissing.arg(noRegion + nt::kAnd + noPrices);
    }
    void savingNeedsRegionAndPriceColumns() {
        QFETCH(QStringList, titles);
        QFETCH(QString, message);
        TestDatabase db;
        const SaveResult result =
            saveTemplate(db.path(), QStringLiteral("圆通"), titles, {{QStringLiteral("1")}});
        // An empty expected message means the save must succeed with kSaved and create exactly the
        // 圆通 table.
        QCOMPARE(result.saved, message.isEmpty());
        QCOMPARE(result.message, message.isEmpty() ? texts::kSaved : message);
        QCOMPARE(db.tables(),
                 message.isEmpty() ? QStringList{QStringLiteral("圆通")} : QStringList());
    }

    void interruptedRowCopyLeavesNoTable() {
        TestDatabase db;
        QList<QStringList> rows;
        for (int row = 1; row <= 600; ++row)
            rows.append({QString::number(row)});
        struct Interrupted {};
        try {
            // The progress callback gets the number of rows copied so far and ignores the total.
            // Throwing once 256 are done stops the copy midway, and the exception must pass out of
            // saveTemplate.
            saveTemplate(db.path(), QStringLiteral("韵达"), layout::columnNames(), rows,
                         [](int done, int) {
                             if (done >= 256)
                                 throw Interrupted{};
                         });
            // Reached only if saveTemplate returned without the callback throwing.
            QFAIL("the copy was not interrupted");
        } catch (const Interrupted&) {
        }
        // A copy stopped by an exception leaves no partial table.
        QCOMPARE(db.tables(), QStringList());
    }

    void fileThatIsNoDatabaseFailsToConnect() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("text.mdb"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' give a file that exists but is no database. The save must report
        // kConnectFailed rather than create anything.
        file.write(QByteArray(4096, 'x'));
        file.close();
        ReportList preview;
        fillPreview(preview, 1);
        const SaveResult result = saveTemplate(path, QStringLiteral("顺丰"), preview);
        QVERIFY(!result.saved);
        QCOMPARE(result.message, texts::kConnectFailed);
    }
};

QTEST_GUILESS_MAIN(TemplateSavingTest)
#include "tst_templatesaving.moc"
