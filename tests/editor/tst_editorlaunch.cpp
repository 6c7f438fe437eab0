/*
 * Drives the main window's 按钮19 button and checks the editor window it opens through
 * editorLauncher(). The editor must be a top-level, non-modal window with no parent that leaves
 * the main window usable. Repeated clicks reuse one editor, restore it from minimised and refresh
 * its template list; after the editor is closed, the next click makes a new one. Each test gets a
 * database kept until the process ends, and the application is set up by runWebEngineTest.
 */
#include "FakeKeyring.h"
#include "FakePrompts.h"
#include "TestHelpers.h"
#include "WebEngineTest.h"

#include "app/MainWindow.h"
#include "core/Texts.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>

// The editor window as the seller opens it from the main window: from the module
// that the program loads on the first click of 按钮19.
class EditorLaunchTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // The prompts are cleared so that each test sees only the messages of its own clicks.
        prompts.clear();
        // The database must outlive the window, so it comes from databaseKeptUntilExit rather than
        // being a member destroyed with the test.
        db = &databaseKeptUntilExit();
        mainWindow = std::make_unique<MainWindow>(db->path(), prompts, keyring);
        mainWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow.get()));
    }
    void cleanup() { mainWindow.reset(); }

    void buttonOpensEditorWithoutOwner() {
        clickEditorButton();
        QWidget* editor = mainWindow->editorLauncher().window();
        QVERIFY(editor);
        QVERIFY(prompts.messages.isEmpty());
        QTRY_VERIFY(editor->isVisible());
        QCOMPARE(editor->windowTitle(), texts::kEditorWindowTitle);
        QVERIFY(editor->isWindow());
        QVERIFY(!editor->parentWidget());
        QVERIFY(!editor->isModal());
        QVERIFY(mainWindow->isEnabled());
    }

    void secondClickBringsSameWindowToFront() {
        clickEditorButton();
        QWidget* editor = mainWindow->editorLauncher().window();
        // Activation goes through the window system and happens later, so QTRY keeps polling until
        // it does.
        QTRY_VERIFY(editor->isActiveWindow());
        mainWindow->activateWindow();
        QTRY_VERIFY(mainWindow->isActiveWindow());
        // The editor is minimised so that the second click has to restore it as well as raise it.
        editor->showMinimized();
        QTRY_VERIFY(editor->isMinimized());

        clickEditorButton();
        QCOMPARE(mainWindow->editorLauncher().window(), editor);
        QTRY_VERIFY(editor->isActiveWindow());
        QVERIFY(!editor->isMinimized());
        // Exactly one top-level window carries the editor title, so the second click made no new
        // editor.
        QCOMPARE(windowsTitled(texts::kEditorWindowTitle), 1);
    }

    // A template saved on the main window while the editor was open is there to
    // choose when 按钮19 brings the editor back, and the choice stays.
    void secondClickOffersTemplatesSavedMeanwhile() {
        db->createTemplate(QStringLiteral("汇通快递"));
        clickEditorButton();
        QWidget* editor = mainWindow->editorLauncher().window();
        QTRY_VERIFY(editor->isActiveWindow());
        auto* templates = control<QComboBox>(*editor, "组合框3");
        QCOMPARE(templates->count(), 1);
        // Choosing index 0 sets a current choice that must survive the refresh on the next click.
        templates->setCurrentIndex(0);
        mainWindow->activateWindow();
        QTRY_VERIFY(mainWindow->isActiveWindow());

        db->createTemplate(QStringLiteral("申通快递"));
        clickEditorButton();
        // The count reaches 2 only after the click, with the new template at index 1 after the
        // first.
        QTRY_COMPARE(templates->count(), 2);
        QCOMPARE(templates->itemText(1), QStringLiteral("申通快递"));
        QCOMPARE(templates->currentText(), QStringLiteral("汇通快递"));
    }

    void closedEditorOpensAnew() {
        clickEditorButton();
        QPointer<QWidget> first = mainWindow->editorLauncher().window();
        // Closing deletes the editor, which shows as the QPointer turning null.
        first->close();
        QTRY_VERIFY(first.isNull());
        clickEditorButton();
        QVERIFY(mainWindow->editorLauncher().window());
        QTRY_VERIFY(mainWindow->editorLauncher().window()->isVisible());
    }

    void closingMainWindowEndsProgramWithEditorOpen() {
        clickEditorButton();
        QTRY_VERIFY(mainWindow->editorLauncher().window()->isVisible());
        // The close is queued so that it runs inside the event loop; exec returning 0 shows that
        // the program ends even though the editor is open.
        QTimer::singleShot(0, mainWindow.get(), &QWidget::close);
        QCOMPARE(QApplication::exec(), 0);
    }

private:
    void clickEditorButton() {
        auto* button = mainWindow->findChild<QPushButton*>(QStringLiteral("按钮19"));
        // A failing QVERIFY here returns only from this helper, not from the calling test.
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static int windowsTitled(const QString& title) {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += widget->windowTitle() == title ? 1 : 0;
        return count;
    }

    FakePrompts prompts;
    FakeKeyring keyring;
    TestDatabase* db = nullptr;
    std::unique_ptr<MainWindow> mainWindow;
};

int main(int argc, char* argv[]) {
    return runWebEngineTest<EditorLaunchTest>(argc, argv);
}
#include "tst_editorlaunch.moc"
