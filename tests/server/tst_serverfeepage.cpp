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
#include <QTest>

#include "TestHelpers.h"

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
        connect(&page, &FeeQueryPage::storeChanged, &page,
                [&] { page.setCatalogue(otherSeat.templateNames()); });
        QVERIFY(catalogueRead(page, otherSeat.templateNames()));
        page.show();
        control<QLineEdit>(page, "编辑框_目的地")->setText(QStringLiteral("南京"));
        const QAbstractItemModel* matches = control<ReportView>(page, "超级列表框5")->model();
        QCOMPARE(matches->rowCount(), 1);

        otherSeat.createTemplate(QStringLiteral("第二快递"), layout::columnNames(),
                                 storeops::threeRows());
        QTRY_COMPARE(matches->rowCount(), 2);
        QCOMPARE(page.catalogue().size(), 2);
    }

    // The way to the server is cut, as a restart does: the page notices with no
    // keystroke, says so, and never shows its prices as current while away. Once
    // the server is back it connects again and shows what changed meanwhile.
    void seatReconnectsAfterTheServerWasAway() {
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

        passage.cut();
        QTRY_COMPARE(note->text(), texts::kReconnecting);
        otherSeat.updateRow(storeops::kTemplate,
                            otherSeat.readTable(storeops::kTemplate).rows[0].rowId,
                            {layout::kFirstWeight}, {QStringLiteral("12")});
        control<QLineEdit>(page, "编辑框_货物重量")->setText(QStringLiteral("1.0"));
        QTest::mouseClick(control<QAbstractButton>(page, "按钮17"), Qt::LeftButton);
        QCOMPARE(note->text(), texts::kReconnecting);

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
