#include "FakeKeyring.h"
#include "FakePrompts.h"
#include "TestDatabase.h"

#include "app/MainWindow.h"
#include "batch/BatchPage.h"
#include "fee/FeeQueryPage.h"
#include "import/NewTemplatePage.h"
#include "maintain/MaintenancePage.h"
#include "ui/ReportView.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>

#include "TestHelpers.h"

namespace {

// The widgets whose children a .ui file places: the window's frame, the pages, their
// group boxes and the pages of their tab controls.
QList<QWidget*> containers(QWidget* frame, QWidget* page) {
    QList<QWidget*> found{frame, page};
    for (QGroupBox* box : page->findChildren<QGroupBox*>())
        found << box;
    for (QTabWidget* tabs : page->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            found << tabs->widget(i);
    return found;
}

QString nameOf(const QWidget* widget) {
    const QRect r = widget->geometry();
    return (widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                           : widget->objectName()) +
           QStringLiteral(" (%1,%2 %3×%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Every pair of shown controls of a container that overlap, and every shown control
// that reaches out of its container.
QStringList coveredControls(const QWidget* container) {
    QList<const QWidget*> shown;
    for (const QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && !child->isWindow())
            shown << child;
    QStringList faults;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (!container->rect().contains(shown[i]->geometry()))
            faults << nameOf(shown[i]) + QStringLiteral(" out of ") + nameOf(container);
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                faults << nameOf(shown[i]) + QStringLiteral(" covers ") + nameOf(shown[j]);
    }
    return faults;
}

// The shown columns whose title does not fit.
QStringList cutTitles(const ReportView* view) {
    QStringList cut;
    const QHeaderView* header = view->header();
    for (int column = 0; column < header->count(); ++column)
        if (!header->isSectionHidden(column) &&
            header->sectionSize(column) < header->sectionSizeHint(column))
            cut << view->model()->headerData(column, Qt::Horizontal).toString();
    return cut;
}

} // namespace

class PageLayoutsTest : public QObject {
    Q_OBJECT

    FakeKeyring keyring;

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // At the smallest size, the first and a large one, no control of a page covers
    // another or reaches out of its place, and the lists take the room there is.
    void pagesUseTheWindow_data() {
        QTest::addColumn<int>("page");
        QTest::newRow("快递费用查询和计算") << 0;
        QTest::newRow("新建快递公司运费模板") << 1;
        QTest::newRow("修改快递公司运费模板") << 2;
        QTest::newRow("批量计算与对账") << 3;
    }
    void pagesUseTheWindow() {
        QFETCH(int, page);
        TestDatabase db;
        db.createTemplate(QStringLiteral("申通快递"));
        FakePrompts prompts;
        MainWindow window(db.path(), prompts, keyring);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* tabs = control<QTabWidget>(window, "选择夹1");
        tabs->setCurrentIndex(page);
        QWidget* shownPage = tabs->currentWidget()
                                 ->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)
                                 .first();
        const QList<ReportView*> lists = shownPage->findChildren<ReportView*>();
        QVERIFY(!lists.isEmpty());

        const QSize first(825, 682);
        const QSize large(1600, 1000);
        QCOMPARE(window.size(), first);
        QVERIFY(window.minimumSize().width() <= first.width());
        QVERIFY(window.minimumSize().height() <= first.height());
        QList<QList<int>> listSizes;
        for (const QSize& size : {window.minimumSize(), first, large}) {
            window.resize(size);
            QCoreApplication::processEvents();
            QCOMPARE(window.size(), size);
            QStringList faults;
            for (QWidget* container : containers(window.centralWidget(), shownPage))
                faults << coveredControls(container);
            for (const ReportView* list : lists)
                faults << cutTitles(list);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
            QList<int> sizes;
            for (const ReportView* list : lists)
                sizes << list->width() << list->height();
            listSizes << sizes;
            // A picture to look at: the page as the seller sees it at that size.
            if (qEnvironmentVariableIsSet("KUAIDI_LAYOUT_SHOTS"))
                window.grab().save(QStringLiteral("%1/page%2-%3x%4.png")
                                       .arg(qEnvironmentVariable("KUAIDI_LAYOUT_SHOTS"))
                                       .arg(page)
                                       .arg(size.width())
                                       .arg(size.height()));
        }
        for (qsizetype i = 0; i < lists.size(); ++i) {
            QVERIFY2(listSizes[2][2 * i] > listSizes[1][2 * i], qPrintable(nameOf(lists[i])));
            QVERIFY2(listSizes[2][2 * i + 1] > listSizes[1][2 * i + 1],
                     qPrintable(nameOf(lists[i])));
        }
    }

    // The fee list shows its four columns at the first size.
    void feeListShowsItsColumns() {
        TestDatabase db;
        FakePrompts prompts;
        MainWindow window(db.path(), prompts, keyring);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* results = control<ReportView>(window, "超级列表框6");
        const QHeaderView* header = results->header();
        int shown = 0;
        int width = 0;
        for (int column = 0; column < header->count(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            ++shown;
            width += header->sectionSize(column);
        }
        QCOMPARE(shown, 4);
        QVERIFY2(
            width <= results->viewport()->width(),
            qPrintable(QStringLiteral("%1 > %2").arg(width).arg(results->viewport()->width())));
    }
};

QTEST_MAIN(PageLayoutsTest)
#include "tst_pagelayouts.moc"
