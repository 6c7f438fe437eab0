#include "RegionChooserPage.h"
#include "WebEngineTest.h"

#include "editor/PageAutomation.h"

#include <QSignalSpy>
#include <QWebEngineProfile>

namespace {

using Outcome = PageAutomation::Outcome;

// What choosing a region answered, once it has answered.
std::optional<Outcome> choose(PageAutomation& automation, const QString& code) {
    std::optional<Outcome> answer;
    automation.chooseRegion(code, [&answer](Outcome outcome) { answer = outcome; });
    // No answer in time stays no answer, which no comparison takes for one.
    if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, 10000))
        return std::nullopt;
    return answer;
}

} // namespace

class PageAutomationTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        page = std::make_unique<QWebEnginePage>(&profile);
        QSignalSpy loaded(page.get(), &QWebEnginePage::loadFinished);
        page->load(regionChooserUrl());
        QVERIFY(loaded.wait(30000));
        QVERIFY(loaded.first().first().toBool());
    }
    void cleanup() { page.reset(); }

    void choosesFirstCheckBoxByNameOrId_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("by name") << QStringLiteral("J_Province_320000");
        QTest::newRow("by id, past a text field of that name") << QStringLiteral("J_City_320100");
        QTest::newRow("handler of the form") << QStringLiteral("J_Group_3");
    }
    void choosesFirstCheckBoxByNameOrId() {
        QFETCH(QString, code);
        PageAutomation automation(*page);
        QCOMPARE(choose(automation, code), Outcome::Ticked);
        QTRY_COMPARE(recordedClicks(*page), QStringList{code + QStringLiteral(" true none")});
        QCOMPARE(checkBoxStates(*page), statesWithChosen(code));
    }

    void choosingAgainKeepsBoxTickedAndClicksAgain() {
        PageAutomation automation(*page);
        automation.chooseRegion(QStringLiteral("J_City_320100"));
        automation.chooseRegion(QStringLiteral("J_City_320100"));
        const QString click = QStringLiteral("J_City_320100 true none");
        QTRY_COMPARE(recordedClicks(*page), (QStringList{click, click}));
        QCOMPARE(checkBoxStates(*page), statesWithChosen(QStringLiteral("J_City_320100")));
    }

    // Each code is followed by a real one; the page shows only the real one's click,
    // so the first changed nothing and ran nothing of its own.
    void leavesPageUnchanged_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("empty code, box without name and id on the page") << QString();
        QTest::newRow("no such box") << QStringLiteral("J_Province_110000");
        // Texts that would tick 江苏 if pasted into a quoted literal of the script.
        QTest::newRow("single quotes")
            << QStringLiteral("J_City_320100' + (document.getElementsByName('J_Province_320000')"
                              "[0].checked = true, '') + '");
        QTest::newRow("double quotes")
            << QStringLiteral("J_City_320100\" + (document.getElementsByName(\"J_Province_320000\")"
                              "[0].checked = true, \"\") + \"");
    }
    void leavesPageUnchanged() {
        QFETCH(QString, code);
        PageAutomation automation(*page);
        QCOMPARE(choose(automation, code), Outcome::NotFound);
        automation.chooseRegion(QStringLiteral("J_Group_3"));
        QTRY_COMPARE(recordedClicks(*page), QStringList{QStringLiteral("J_Group_3 true none")});
        QCOMPARE(checkBoxStates(*page), statesWithChosen(QStringLiteral("J_Group_3")));
    }

    // A page that has shown nothing yet, and one whose document is still being
    // written: the box is there, but the page is not ready to be worked on.
    void pageNotLoadedIsLeftAlone_data() {
        QTest::addColumn<bool>("loadedBefore");
        QTest::newRow("nothing loaded") << false;
        QTest::newRow("document still loading") << true;
    }
    void pageNotLoadedIsLeftAlone() {
        QFETCH(bool, loadedBefore);
        if (!loadedBefore)
            page = std::make_unique<QWebEnginePage>(&profile);
        else
            evaluate(*page, QStringLiteral("document.open();"
                                           "document.write('<input type=checkbox id=J_Group_3>');"
                                           "document.readyState"));
        PageAutomation automation(*page);
        QCOMPARE(choose(automation, QStringLiteral("J_Group_3")), Outcome::NotLoaded);
        if (loadedBefore)
            QCOMPARE(checkBoxStates(*page), QStringList{QStringLiteral("J_Group_3 false shown")});
    }

private:
    QWebEngineProfile profile; // off the record: nothing is written to disk
    std::unique_ptr<QWebEnginePage> page;
};

int main(int argc, char* argv[]) {
    return runWebEngineTest<PageAutomationTest>(argc, argv);
}
#include "tst_pageautomation.moc"
