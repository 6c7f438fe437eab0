/*
 * Runs the kuaidi command line's delete-template against a fresh test database holding two
 * templates, and checks the exit code, stdout, stderr and the tables that remain. Each data row
 * gives only the arguments after delete-template and what must follow. db.tables() lists a table
 * per template, so the expected list shows which template survived.
 */
#include "TestDatabase.h"

#include "core/Texts.h"

#include <QTest>

#include "TestHelpers.h"

namespace {

const QString kTemplate = QStringLiteral("汇通快递");
const QString kOther = QStringLiteral("ems");
// This usage line is printed on stderr whenever the number of names is wrong.
const QString kUsage = QStringLiteral("kuaidi: usage: kuaidi [--db FILE] delete-template NAME\n");

} // namespace

class DeleteTemplateCommandTest : public QObject {
    Q_OBJECT

private slots:
    // The template of exactly that name goes with its rows; anything else is refused
    // with exit code 1, a message on stderr and the database as it was.
    void deletesOneTemplate_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::addColumn<QStringList>("tables");
        const QStringList all{kTemplate, kOther};
        QTest::newRow("deleted") << QStringList{kTemplate} << 0
                                 << texts::kTemplateDeleted.arg(kTemplate) + QLatin1Char('\n')
                                 << QString() << QStringList{kOther};
        // After "--", the next argument is taken as the name.
        QTest::newRow("name after --") << QStringList{QStringLiteral("--"), kOther} << 0
                                       << texts::kTemplateDeleted.arg(kOther) + QLatin1Char('\n')
                                       << QString() << QStringList{kTemplate};
        QTest::newRow("missing name")
            << QStringList{QStringLiteral("圆通快递")} << 1 << QString()
            << QStringLiteral("kuaidi: 删除快递模板失败: 没有名为圆通快递的快递模板\n") << all;
        // Names match with letter case, so EMS does not find ems.
        QTest::newRow("name in other letter case")
            << QStringList{QStringLiteral("EMS")} << 1 << QString()
            << QStringLiteral("kuaidi: 删除快递模板失败: 没有名为EMS的快递模板\n") << all;
        QTest::newRow("no name") << QStringList() << 1 << QString() << kUsage << all;
        QTest::newRow("two names")
            << QStringList{kTemplate, kOther} << 1 << QString() << kUsage << all;
    }
    void deletesOneTemplate() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(QStringList, tables);
        TestDatabase db;
        // 汇通快递 gets one row, so the deletion removes a template that has content.
        db.createTemplate(kTemplate, {templateRow(QStringLiteral("1"), QStringLiteral("南京"),
                                                  QStringLiteral("8"), QStringLiteral("2"))});
        db.createTemplate(kOther);
        const CommandResult result = runKuaidi(
            QStringList{QStringLiteral("--db"), db.path(), QStringLiteral("delete-template")} +
            arguments);
        // This checks that the process exited normally before its exit code is compared.
        QVERIFY(result.exitedNormally);
        QCOMPARE(result.exitCode, exitCode);
        QCOMPARE(result.out, out);
        QCOMPARE(result.err, err);
        QCOMPARE(db.tables(), tables);
    }
};

QTEST_GUILESS_MAIN(DeleteTemplateCommandTest)
#include "tst_deletetemplatecommand.moc"
