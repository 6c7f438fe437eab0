#include "FakePrompts.h"
#include "ServerPassage.h"
#include "StoreOperations.h"
#include "TestServer.h"

#include "core/TemplateLayout.h"
#include "core/TemplateStore.h"
#include "core/Texts.h"
#include "fee/FeeQueryPage.h"
#include "ui/ReportView.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "TestHelpers.h"

enum class Outage { Cut, Stall, Restart };
Q_DECLARE_METATYPE(Outage)

// The fee page of one seat on a server, while another seat changes a template.
class ServerFeePageTest : public QObject {
    Q_OBJECT

private slots:
    // A row another seat adds shows in the match list with no keystroke here.
    void rowAddedByAnotherSeatShowsWithoutAKeystroke() {
        TestServerDatabase db;
        const TemplateStore otherSeat(db.address());
        otherSeat.createTemplate(storeops::kTemplate, layout::columnNames(), storeops::threeRows());
        FakePrompts prompts;
        FeeQueryPage page(db.address(), prompts);
        QVERIFY(catalogueRead(page, otherSeat.templateNames()));
        page.show();
        control<QLineEdit>(page, "编辑框_目的地")->setText(QStringLiteral("南京"));
        const QAbstractItemModel* matches = control<ReportView>(page, "超级列表框5")->model();
        QCOMPARE(matches->rowCount(), 1);

        QStringList added(layout::kColumnCount);
        added[layout::kRegion] = QStringLiteral("南京市区");
        otherSeat.appendRow(storeops::kTemplate, added);
        QTRY_COMPARE(matches->rowCount(), 2);
    }

    // A template another seat creates reaches the page once the window hears of it
    // and hands the page the new catalogue.
    void templateAddedByAnotherSeatShowsWithoutAKeystroke() {
        TestServerDatabase db;
        const TemplateStore otherSeat(db.address());
        otherSeat.createTemplate(storeops::kTemplate, layout::columnNames(), storeops::threeRows());
        FakePrompts prompts;
        FeeQueryPage page(db.address(), prompts);
        QSignalSpy catalogueChanged(&page, &FeeQueryPage::catalogueChanged);
        QVERIFY(catalogueRead(page, otherSeat.templateNames()));
        page.show();
        control<QLineEdit>(page, "编辑框_目的地")->setText(QStringLiteral("南京"));
        const QAbstractItemModel* matches = control<ReportView>(page, "超级列表框5")->model();
        QCOMPARE(matches->rowCount(), 1);

        otherSeat.createTemplate(QStringLiteral("第二快递"), layout::columnNames(),
                                 storeops::threeRows());
        QTRY_COMPARE(matches->rowCount(), 2);
        QCOMPARE(page.catalogue(), otherSeat.templateNames());
        QCOMPARE(catalogueChanged.size(), 1);
        QCOMPARE(catalogueChanged[0][0].toStringList(), otherSeat.templateNames());
    }

    // While another program keeps one template locked, the others are read and
    // priced as they change; the locked one keeps the prices read before, and the
    // note line says so until the lock goes.
    void lockedTemplateKeepsItsRowsWhileOthersAreQuoted() {
        TestServerDatabase db;
        const TemplateStore otherSeat(db.address());
        const QString second = QStringLiteral("第二快递");
        for (const QString& name : {storeops::kTemplate, second})
            otherSeat.createTemplate(name, layout::columnNames(), storeops::threeRows());
        FakePrompts prompts;
        FeeQueryPage page(db.address(), prompts);
        QVERIFY(catalogueRead(page, otherSeat.templateNames()));
        page.show();
        control<QLineEdit>(page, "编辑框_目的地")->setText(QStringLiteral("南京"));
        control<QLineEdit>(page, "编辑框_货物重量")->setText(QStringLiteral("1"));
        QTest::mouseClick(control<QAbstractButton>(page, "按钮17"), Qt::LeftButton);
        const QAbstractItemModel* results = control<ReportView>(page, "超级列表框6")->model();
        const auto* note = control<QLabel>(page, "calculationNote");
        const auto fees = [results] {
            QStringList shown;
            for (int row = 0; row < results->rowCount(); ++row)
                shown << results->index(row, 0).data().toString() + QLatin1Char(' ') +
                             results->index(row, 2).data().toString();
            return shown;
        };
        QTRY_COMPARE(fees(), (QStringList{storeops::kTemplate + QStringLiteral(" 8"),
                                          second + QStringLiteral(" 8")}));

        {
            const HeldTableLock lock = db.lockTable(storeops::kTemplate);
            otherSeat.updateRow(second, otherSeat.readTable(second).rows[0].rowId,
                                {layout::kFirstWeight}, {QStringLiteral("12")});
            QTRY_COMPARE(fees(), (QStringList{storeops::kTemplate + QStringLiteral(" 8"),
                                              second + QStringLiteral(" 12")}));
            QCOMPARE(note->text(), texts::kTemplatesLocked.arg(storeops::kTemplate));
        }
        QTRY_COMPARE_WITH_TIMEOUT(note->text(), QString(), 15000);
        QVERIFY(prompts.messages.isEmpty());
    }

    // The way to the server is lost: cut, as a restart does when the server stops
    // at once; silent, as a switch or a wireless network that drops; or ended by a
    // restarting server that then refuses connections while it starts. The page
    // notices with no keystroke, within 10 s, says so, keeps its rows and never shows
    // their prices as current while away. Once the server is back it connects again
    // and shows what changed meanwhile.
    void seatReconnectsAfterTheServerWasAway_data() {
        QTest::addColumn<Outage>("outage");
        QTest::newRow("cut") << Outage::Cut;
        QTest::newRow("silent link") << Outage::Stall;
        QTest::newRow("server restarting") << Outage::Restart;
    }
    void seatReconnectsAfterTheServerWasAway() {
        QFETCH(Outage, outage);
        TestServerDatabase db;
        const TemplateStore otherSeat(db.address());
        otherSeat.createTemplate(storeops::kTemplate, layout::columnNames(), storeops::threeRows());
        ServerPassage passage(db.address());
        FakePrompts prompts;
        FeeQueryPage page(passage.address(), prompts);
        QVERIFY(catalogueRead(page, otherSeat.templateNames()));
        page.show();
        control<QLineEdit>(page, "编辑框_目的地")->setText(QStringLiteral("南京"));
        control<QLineEdit>(page, "编辑框_货物重量")->setText(QStringLiteral("1"));
        QTest::mouseClick(control<QAbstractButton>(page, "按钮17"), Qt::LeftButton);
        const QAbstractItemModel* results = control<ReportView>(page, "超级列表框6")->model();
        const auto* note = control<QLabel>(page, "calculationNote");
        QTRY_COMPARE(results->index(0, 2).data().toString(), QStringLiteral("8"));

        switch (outage) {
        case Outage::Cut:
            passage.cut();
            break;
        case Outage::Stall:
            passage.stall();
            break;
        case Outage::Restart:
            passage.restart();
            break;
        }
        QTRY_COMPARE_WITH_TIMEOUT(note->text(), texts::kReconnecting, 10000);
        QCOMPARE(results->index(0, 2).data().toString(), QStringLiteral("8"));
        otherSeat.updateRow(storeops::kTemplate,
                            otherSeat.readTable(storeops::kTemplate).rows[0].rowId,
                            {layout::kFirstWeight}, {QStringLiteral("12")});
        control<QLineEdit>(page, "编辑框_货物重量")->setText(QStringLiteral("1.0"));
        QTest::mouseClick(control<QAbstractButton>(page, "按钮17"), Qt::LeftButton);
        QCOMPARE(note->text(), texts::kReconnecting);
        QCOMPARE(results->index(0, 2).data().toString(), QStringLiteral("8"));

        passage.open();
        QTRY_COMPARE_WITH_TIMEOUT(results->index(0, 2).data().toString(), QStringLiteral("12"),
                                  15000);
        QVERIFY(note->text().isEmpty());
        // Listening again: the next change shows with no keystroke, well before the
        // idle check would find it.
        otherSeat.updateRow(storeops::kTemplate,
                            otherSeat.readTable(storeops::kTemplate).rows[0].rowId,
                            {layout::kFirstWeight}, {QStringLiteral("14")});
        QTRY_COMPARE_WITH_TIMEOUT(results->index(0, 2).data().toString(), QStringLiteral("14"),
                                  5000);
        QVERIFY(prompts.messages.isEmpty());
    }
};

QTEST_MAIN(ServerFeePageTest)
#include "tst_serverfeepage.moc"
