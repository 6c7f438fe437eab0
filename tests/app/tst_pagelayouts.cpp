/*
 * Checks that the four pages of MainWindow lay out without overlapping controls, cut-off texts,
 * cut column titles or too-wide lists, at several window sizes and in two fonts. Each free helper
 * turns one kind of layout problem into readable strings that name the widget and its geometry
 * through nameOf. A test collects these strings and fails once with all of them joined, so a
 * single run reports every fault. containers picks the widgets whose direct children are checked,
 * and FontInUse swaps the application font for one test. Setting KUAIDI_LAYOUT_SHOTS to a folder
 * saves a screenshot at each checked size.
 */
#include "FakeKeyring.h"
#include "FakePrompts.h"
#include "TestDatabase.h"

#include "app/MainWindow.h"
#include "batch/BatchPage.h"
#include "core/TemplateLayout.h"
#include "core/TemplateStore.h"
#include "fee/FeeQueryPage.h"
#include "import/NewTemplatePage.h"
#include "maintain/MaintenancePage.h"
#include "ui/ReportView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "TestHelpers.h"

namespace {

// The widgets whose children a .ui file places: the window's frame, the pages, their
// group boxes and the pages of their tab controls; and the tab controls.
QList<QWidget*> containers(QWidget* frame, QWidget* page) {
    // The frame and the page come first; the group boxes are found at any depth below the page.
    QList<QWidget*> found{frame, page};
    for (QGroupBox* box : page->findChildren<QGroupBox*>())
        found << box;
    for (QTabWidget* tabs : page->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            found << tabs->widget(i);
    // The tab controls themselves, for the titles of their tabs.
    for (QTabWidget* tabs : frame->findChildren<QTabWidget*>())
        found << tabs;
    return found;
}

// Uses the object name, or the class name if the widget has none, followed by its geometry in its
// parent's coordinates. For example, a button named X at 10,20 sized 80×24 gives "X (10,20
// 80×24)".
QString nameOf(const QWidget* widget) {
    const QRect r = widget->geometry();
    return (widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                           : widget->objectName()) +
           QStringLiteral(" (%1,%2 %3×%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Every pair of shown controls of a container that overlap, and every shown control
// that reaches out of its container.
QStringList coveredControls(const QWidget* container) {
    // Only direct children count, and only those that are visible and are not windows. A child of
    // a hidden tab page is therefore not visible and is skipped.
    QList<const QWidget*> shown;
    for (const QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && !child->isWindow())
            shown << child;
    QStringList faults;
    // Each pair is tested once because j starts after i, so n controls give n(n-1)/2 overlap
    // checks. QRect::intersects ignores rects that merely touch along an edge.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // Child geometry is in the container's coordinates, and rect() starts at 0,0, so the two
        // can be compared directly.
        if (!container->rect().contains(shown[i]->geometry()))
            faults << nameOf(shown[i]) + QStringLiteral(" out of ") + nameOf(container);
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                faults << nameOf(shown[i]) + QStringLiteral(" covers ") + nameOf(shown[j]);
    }
    return faults;
}

// The room a button's text is drawn in, as the style lays the button out.
QRect textRoom(const QAbstractButton* button) {
    // The option is built from the button so that the style measures with the button's font, size
    // and state. The text is set separately.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    // For check and radio buttons the contents rect leaves out the indicator, so only the text's
    // room is compared.
    if (qobject_cast<const QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    return button->style()->subElementRect(contents, &option, button);
}

// The texts of a container's shown labels, buttons, group boxes and tabs that do not
// fit the room they are given, across or from top to bottom.
QStringList cutTexts(const QWidget* container) {
    QStringList cut;
    for (const QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible() || child->isWindow())
            continue;
        // The child's own metrics are used, since a control's font can differ from its
        // container's.
        const QFontMetrics metrics = child->fontMetrics();
        QString text;
        bool fits = true;
        if (const auto* label = qobject_cast<const QLabel*>(child)) {
            text = label->text();
            const QSize size = label->contentsRect().size();
            // A wrapped label must have the height its width needs. An unwrapped label must fit
            // its size hint across and one line of text from top to bottom.
            fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                     : label->sizeHint().width() <= label->width() &&
                                           metrics.height() <= size.height();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(child)) {
            text = button->text();
            const QRect room = textRoom(button);
            fits =
                metrics.horizontalAdvance(QString(text).remove(QLatin1Char('&'))) <= room.width() &&
                metrics.height() <= room.height();
        } else if (const auto* combo = qobject_cast<const QComboBox*>(child)) {
            text = combo->currentText();
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.currentText = text;
            // The edit field is the room left once the style has taken the arrow and the frame.
            const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, combo);
            fits = metrics.horizontalAdvance(text) <= field.width();
        } else if (const auto* box = qobject_cast<const QGroupBox*>(child)) {
            text = box->title();
            fits = metrics.horizontalAdvance(text) <= box->contentsRect().width();
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(child)) {
            // A tab bar's titles are added to the list directly, leaving text empty, so the check
            // at 505 skips the bar itself. A tab fails if it is not inside the bar or if its title
            // is wider than the tab.
            for (int i = 0; i < tabs->count(); ++i)
                if (!tabs->rect().contains(tabs->tabRect(i)) ||
                    tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)) >
                        tabs->tabRect(i).width())
                    cut << tabs->tabText(i);
        }
        // Controls with no text are never reported.
        if (!text.isEmpty() && !fits)
            cut << nameOf(child) + QStringLiteral(" “") + text + QStringLiteral("”");
    }
    return cut;
}

// The shown columns whose title does not fit.
QStringList cutTitles(const ReportView* view) {
    QStringList cut;
    const QHeaderView* header = view->header();
    // A title is cut when its section is narrower than the header's size hint for it.
    for (int column = 0; column < header->count(); ++column)
        if (!header->isSectionHidden(column) &&
            header->sectionSize(column) < header->sectionSizeHint(column))
            cut << view->model()->headerData(column, Qt::Horizontal).toString();
    return cut;
}

// A desktop's font: GNOME's 11 pt, with the CJK font installed.
QFont desktopFont() {
    // If this family is not installed, Qt substitutes another font and the 11 pt rows measure that
    // font instead.
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSize(11);
    return font;
}

// The application's font for the length of a test.
class FontInUse {
public:
    // The default member initializer of before runs before this body, so the old font is saved
    // before the new one is set.
    explicit FontInUse(const QFont& font) { QApplication::setFont(font); }
    ~FontInUse() { QApplication::setFont(before); }
    // Copying is deleted so the font is restored exactly once.
    FontInUse(const FontInUse&) = delete;
    FontInUse& operator=(const FontInUse&) = delete;

private:
    const QFont before = QApplication::font();
};

// The cells of a list whose text does not fit its column.
QStringList cutCells(const ReportView* view) {
    // The room the view leaves around a cell's text.
    constexpr int kCellMargins = 8;
    QStringList cut;
    const QAbstractItemModel* model = view->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (view->header()->isSectionHidden(column))
            continue;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString text = model->index(row, column).data().toString();
            // For example, a text 92 pixels wide plus the 8-pixel margins gives 100, which is cut
            // in a 96-pixel column but fits in a 100-pixel one.
            if (view->fontMetrics().horizontalAdvance(text) + kCellMargins >
                view->header()->sectionSize(column))
                cut << text;
        }
    }
    return cut;
}

// The columns of a list, when they do not all fit its width.
QStringList wideColumns(const ReportView* view) {
    // Sums the widths of the shown sections. On overflow it returns one string, such as "A B: 620
    // > 598".
    int width = 0;
    QStringList titles;
    for (int column = 0; column < view->header()->count(); ++column) {
        if (view->header()->isSectionHidden(column))
            continue;
        width += view->header()->sectionSize(column);
        titles << view->model()->headerData(column, Qt::Horizontal).toString();
    }
    // The viewport excludes the frame and any scroll bar, so this is the width really available to
    // the columns.
    if (width <= view->viewport()->width())
        return {};
    return {titles.join(QLatin1Char(' ')) +
            QStringLiteral(": %1 > %2").arg(width).arg(view->viewport()->width())};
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
        // Four pages in two fonts give eight rows.
        QTest::addColumn<int>("page");
        QTest::addColumn<QFont>("font");
        const QStringList pages{
            QStringLiteral("快递费用查询和计算"), QStringLiteral("新建快递公司运费模板"),
            QStringLiteral("修改快递公司运费模板"), QStringLiteral("批量计算与对账")};
        // Qt's own font, and a desktop's.
        for (int page = 0; page < pages.size(); ++page) {
            // QApplication::font() is read here, before any FontInUse of a test body is in effect.
            QTest::addRow("%s", qPrintable(pages[page])) << page << QApplication::font();
            QTest::addRow("%s, 11 pt", qPrintable(pages[page])) << page << desktopFont();
        }
    }
    void pagesUseTheWindow() {
        QFETCH(int, page);
        QFETCH(QFont, font);
        // The font stays in use until the end of the test and is then restored.
        const FontInUse inUse(font);
        TestDatabase db;
        db.createTemplate(QStringLiteral("申通快递"));
        FakePrompts prompts;
        MainWindow window(db.path(), prompts, keyring);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* tabs = control<QTabWidget>(window, "选择夹1");
        tabs->setCurrentIndex(page);
        // The tab's widget holds the page as its first direct child, and that child is the
        // container checked below.
        QWidget* shownPage = tabs->currentWidget()
                                 ->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)
                                 .first();
        const QList<ReportView*> lists = shownPage->findChildren<ReportView*>();
        // Every page must have at least one list, since the growth check at the end needs one.
        QVERIFY(!lists.isEmpty());

        const QSize first(825, 682);
        const QSize large(1600, 1000);
        QCOMPARE(window.size(), first);
        QVERIFY(window.minimumSize().width() <= first.width());
        QVERIFY(window.minimumSize().height() <= first.height());
        QList<QList<int>> listSizes;
        // Sizes are checked in the order minimum, first, large, so listSizes[1] holds the first
        // size and listSizes[2] the large one.
        for (const QSize& size : {window.minimumSize(), first, large}) {
            window.resize(size);
            // Events are processed so the resize and the relayout take effect before anything is
            // measured.
            QCoreApplication::processEvents();
            // Confirms the window really took the requested size before its layout is judged.
            QCOMPARE(window.size(), size);
            QStringList faults;
            for (QWidget* container : containers(window.centralWidget(), shownPage))
                faults << coveredControls(container) << cutTexts(container);
            for (const ReportView* list : lists)
                faults << cutTitles(list);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
            QList<int> sizes;
            for (const ReportView* list : lists)
                sizes << list->width() << list->height();
            listSizes << sizes;
            // A picture to look at: the page as the seller sees it at that size.
            if (qEnvironmentVariableIsSet("KUAIDI_LAYOUT_SHOTS"))
                window.grab().save(QStringLiteral("%1/page%2-%3pt-%4x%5.png")
                                       .arg(qEnvironmentVariable("KUAIDI_LAYOUT_SHOTS"))
                                       .arg(page)
                                       .arg(font.pointSize())
                                       .arg(size.width())
                                       .arg(size.height()));
        }
        for (qsizetype i = 0; i < lists.size(); ++i) {
            // Between the first and the large size, each list must grow both across and down.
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
        // Counts the shown columns and sums their widths. Exactly four must show, and together
        // they must fit the viewport.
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

    // The texts a page shows once it is in use, at the first size: the fee list's
    // destinations, a tiered template's price boxes, the bill check's columns and a
    // line telling why the templates cannot be read.
    void textsInUseAreReadable_data() {
        QTest::addColumn<QFont>("font");
        QTest::newRow("Qt's font") << QApplication::font();
        QTest::newRow("11 pt") << desktopFont();
    }
    void textsInUseAreReadable() {
        QFETCH(QFont, font);
        const FontInUse inUse(font);
        TestDatabase db;
        db.createTemplate(QStringLiteral("申通快递"),
                          {templateRow(QStringLiteral("1"), QStringLiteral("江苏"),
                                       QStringLiteral("12"), QStringLiteral("2"))});
        // Weight-band price columns are added to the standard columns, so this template is created
        // through TemplateStore with its own column list.
        QStringList tiers = layout::columnNames();
        for (const char* tier : {"0.5KG内价格", "1KG内价格", "2KG内价格", "3KG内价格"})
            tiers << QString::fromUtf8(tier);
        TemplateStore(db.path()).createTemplate(
            QStringLiteral("韵达快递"), tiers,
            {templateRow(QStringLiteral("1"), QStringLiteral("江苏"), {}, {})});
        FakePrompts prompts;
        MainWindow window(db.path(), prompts, keyring);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList faults;

        // 南京 is priced from the province's row: "江苏（按省）".
        control<QLineEdit>(window, "编辑框_目的地")->setText(QStringLiteral("南京"));
        control<QLineEdit>(window, "编辑框_货物重量")->setText(QStringLiteral("5"));
        auto* results = control<ReportView>(window, "超级列表框6");
        // QTRY_VERIFY evaluates the lambda again on each poll, so the button is clicked repeatedly
        // until the list has rows.
        QTRY_VERIFY([&] {
            QTest::mouseClick(control<QPushButton>(window, "按钮17"), Qt::LeftButton);
            return results->model()->rowCount() > 0;
        }());
        // Events are processed so the columns take their final widths before the cells are
        // measured.
        QCoreApplication::processEvents();
        faults << cutCells(results) << wideColumns(results);

        auto* tabs = control<QTabWidget>(window, "选择夹1");
        tabs->setCurrentIndex(2);
        auto* picker = control<QComboBox>(window, "组合框3");
        // Starting one item before the tiered template and pressing Down makes it current through
        // activated, as a user's choice would.
        picker->setCurrentIndex(picker->findText(QStringLiteral("韵达快递")) - 1);
        QTest::keyClick(picker, Qt::Key_Down);
        QCoreApplication::processEvents();
        // Only the direct children of this group box are measured.
        faults << cutTexts(control<QGroupBox>(window, "分组框_重量段"));

        tabs->setCurrentIndex(3);
        // Bill checking is chosen with the first template, so the batch list shows the bill
        // check's columns.
        control<QRadioButton>(window, "单选框_账单核对")->setChecked(true);
        control<QComboBox>(window, "组合框_账单模板")->setCurrentText(QStringLiteral("申通快递"));
        BatchPage* batch = window.batchPage();
        // The spy exists before openWorkbook, so the emission cannot be missed.
        QSignalSpy shown(batch, &BatchPage::sheetShown);
        batch->openWorkbook(fixture(QStringLiteral("bill.csv")));
        QVERIFY(shown.wait());
        QSignalSpy ended(batch, &BatchPage::workEnded);
        // workEnded is awaited before the result list's columns are measured.
        QTest::mouseClick(control<QPushButton>(window, "按钮_开始计算"), Qt::LeftButton);
        QVERIFY(ended.wait());
        QCoreApplication::processEvents();
        faults << wideColumns(control<ReportView>(window, "超级列表框_批量结果"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // Reuses the two font rows of textsInUseAreReadable.
    void startUpFailureIsReadable_data() { textsInUseAreReadable_data(); }
    void startUpFailureIsReadable() {
        QFETCH(QFont, font);
        const FontInUse inUse(font);
        TestDatabase db;
        QFile notADatabase(db.path());
        QVERIFY(notADatabase.open(QIODevice::WriteOnly));
        // 4096 'x' bytes replace the database file, so opening it fails at start-up.
        notADatabase.write(QByteArray(4096, 'x'));
        notADatabase.close();
        FakePrompts prompts;
        MainWindow window(db.path(), prompts, keyring);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* note = control<QLabel>(window, "calculationNote");
        // The note is polled because it gets its text some time after the window is shown.
        QTRY_VERIFY(!note->text().isEmpty());
        // The failure text shown in this group box must fit the room its controls have.
        const QStringList faults = cutTexts(control<QGroupBox>(window, "分组框13"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
};

// Creates the application object and runs each private slot, feeding each test from its _data
// slot.
QTEST_MAIN(PageLayoutsTest)
#include "tst_pagelayouts.moc"
