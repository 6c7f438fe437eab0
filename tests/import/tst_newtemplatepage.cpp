/*
 * Tests NewTemplatePage by driving its child controls, which it finds by object name, while
 * FakePrompts supplies the picked file and records every message the page shows. Step 1 is 按钮1,
 * step 2 is 按钮2, step 4 is 按钮3, and step 5 is 按钮9, whose text reads 5.确定保存. Picking a workbook
 * reads it in the background, so tests wait with QTRY_* checks of up to 60 seconds. Steps 2 and 4
 * are checked straight after their clicks, as those steps are expected to finish within the click.
 * Results are read from the preview's ReportList model and from the TestDatabase the page saves
 * into.
 */
#include "FakePrompts.h"
#include "TestDatabase.h"

#include "core/TemplateLayout.h"
#include "core/Texts.h"
#include "import/NewTemplatePage.h"
#include "ui/ReportList.h"
#include "ui/ReportView.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "TestHelpers.h"

namespace {

// Replaces the text of an edit box as typing would (key clicks carry Latin-1 only).
void type(QWidget& page, const char* box, const QString& text) {
    // selectAll followed by insert replaces the whole contents, so the default text, such as the
    // fee boxes' 0, does not remain in front of the typed text.
    auto* edit = control<QLineEdit>(page, box);
    edit->selectAll();
    edit->insert(text);
}

// The page's preview list.
ReportList* previewOf(const QWidget& page) {
    // Returns null if the view's model is not a ReportList.
    return qobject_cast<ReportList*>(control<ReportView>(page, "超级列表框1")->model());
}

// Step 1 with the file the seller picks in the dialog; the page reads it in the
// background.
void pickWorkbook(QWidget& page, FakePrompts& prompts, const QString& file) {
    // The file is queued before the click, since the click is what asks prompts for a file.
    prompts.nextFiles << file;
    QTest::mouseClick(control<QPushButton>(page, "按钮1"), Qt::LeftButton);
}

// Steps 1, 2 and 4 on prices.xls, with what the page's boxes hold.
void previewPrices(QWidget& page, FakePrompts& prompts) {
    pickWorkbook(page, prompts, fixture(QStringLiteral("prices.xls")));
    // Waits for step 2 to become enabled, which happens once the background read has finished.
    // Steps 2 and 4 are then clicked with no wait between them.
    QTRY_VERIFY_WITH_TIMEOUT(control<QPushButton>(page, "按钮2")->isEnabled(), 60000);
    QTest::mouseClick(control<QPushButton>(page, "按钮2"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(page, "按钮3"), Qt::LeftButton);
}

} // namespace

class NewTemplatePageTest : public QObject {
    Q_OBJECT

private slots:
    // Checks the state of a fresh page before any step is taken.
    void startsWithTheInitialTexts() {
        TestDatabase db;
        FakePrompts prompts;
        NewTemplatePage page(db.path(), prompts);
        QCOMPARE(control<QLineEdit>(page, "编辑框_为模板命名")->text(),
                 texts::kDefaultTemplateName);
        QCOMPARE(control<QLineEdit>(page, "编辑框_新建模板联系方式")->text(), QString());
        for (const char* fee :
             {"编辑框_新建模板手续费1", "编辑框_新建模板手续费2", "编辑框_新建模板其他手续费"})
            QCOMPARE(control<QLineEdit>(page, fee)->text(), QStringLiteral("0"));
        QCOMPARE(control<QGroupBox>(page, "分组框1")->title(), texts::kUnnamedTemplate);
        QCOMPARE(control<QGroupBox>(page, "分组框16")->title(),
                 QStringLiteral("excel文档 格式说明"));
        QVERIFY(control<QLabel>(page, "透明标签42")->text().contains(QStringLiteral("到达时间")));
        // The format-example picture must be loaded, not only the label created.
        QVERIFY(!control<QLabel>(page, "图片框_格式示例")->pixmap().isNull());
        QCOMPARE(control<QPushButton>(page, "按钮9")->text(), QStringLiteral("5.确定保存"));
    }

    void fiveStepsSaveATemplate() {
        TestDatabase db;
        FakePrompts prompts;
        NewTemplatePage page(db.path(), prompts);
        page.show();
        auto* preview = previewOf(page);

        pickWorkbook(page, prompts, fixture(QStringLiteral("prices.xls")));
        // The three data rows of prices.xls appear once the background read finishes, and the
        // first sheet is selected.
        QTRY_COMPARE_WITH_TIMEOUT(preview->rowCount(), 3, 60000);
        QCOMPARE(control<QComboBox>(page, "组合框1")->currentText(), QStringLiteral("价目表"));

        QTest::mouseClick(control<QPushButton>(page, "按钮2"), Qt::LeftButton);
        // The name keeps its inner blank. The group box title after step 4 shows it unchanged.
        type(page, "编辑框_为模板命名", QStringLiteral("中通 快递"));
        type(page, "编辑框_新建模板联系方式", QStringLiteral("400-1234"));
        type(page, "编辑框_新建模板手续费1", QStringLiteral("1.5"));
        QTest::mouseClick(control<QPushButton>(page, "按钮3"), Qt::LeftButton);
        QCOMPARE(control<QGroupBox>(page, "分组框1")->title(), QStringLiteral("中通 快递"));
        // After step 4 the preview holds exactly the template's columns.
        QCOMPARE(preview->columnTitles(), layout::columnNames());

        QTest::mouseClick(control<QPushButton>(page, "按钮9"), Qt::LeftButton);
        // Saving also runs in the background, so the test waits for its single information
        // message.
        QTRY_COMPARE_WITH_TIMEOUT(prompts.messages.size(), 1, 60000);
        QCOMPARE(prompts.messages.first().kind, QStringLiteral("information"));
        QCOMPARE(prompts.messages.first().text, texts::kSaved);
        const QList<QStringList> rows = db.rows(QStringLiteral("中通 快递"));
        QCOMPARE(rows.size(), 3);
        // The third row is traced back to the workbook. Its running ID is 3, and the region is
        // kept whole with its province split off.
        QCOMPARE(rows[2].mid(0, 4), (QStringList{QStringLiteral("3"), QStringLiteral("吉林长春"),
                                                 QStringLiteral("吉林"), QString()}));
        // The typed fee and contact appear in the saved rows.
        QCOMPARE(rows[0].at(layout::kFee20To30), QStringLiteral("1.5"));
        QCOMPARE(rows[0].at(layout::kContact), QStringLiteral("400-1234"));

        // The page keeps its contents: saving again hits the name just used.
        QTest::mouseClick(control<QPushButton>(page, "按钮9"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(prompts.messages.size(), 2, 60000);
        QCOMPARE(prompts.messages.last().kind, QStringLiteral("failure"));
        QCOMPARE(prompts.messages.last().text, texts::kSaveFailedDuplicate);
        QCOMPARE(prompts.messages.last().reason, texts::kReasonNameTaken);
        // The detail passes on the store's own wording, which must contain already exists.
        QVERIFY(prompts.messages.last().detail.contains(QStringLiteral("already exists")));
        QCOMPARE(prompts.messages.last().title, texts::kTitleHint);
    }

    // A name no store can hold is refused by the store, and the page says why.
    void saveRefusesANameNoStoreHolds() {
        TestDatabase db;
        FakePrompts prompts;
        NewTemplatePage page(db.path(), prompts);
        page.show();
        auto* preview = previewOf(page);
        pickWorkbook(page, prompts, fixture(QStringLiteral("prices.xls")));
        QTRY_COMPARE_WITH_TIMEOUT(preview->rowCount(), 3, 60000);
        QTest::mouseClick(control<QPushButton>(page, "按钮2"), Qt::LeftButton);
        // The name is 22 copies of one character that takes three bytes in UTF-8, 66 bytes in all.
        // The expected reason is filled with 21 and 63, which is 21 such characters in 63 bytes.
        type(page, "编辑框_为模板命名", QString(22, QChar(0x6C47)));
        QTest::mouseClick(control<QPushButton>(page, "按钮3"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(page, "按钮9"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(prompts.messages.size(), 1, 60000);
        QCOMPARE(prompts.messages.first().kind, QStringLiteral("failure"));
        QCOMPARE(prompts.messages.first().text, texts::kSaveFailed);
        QCOMPARE(prompts.messages.first().reason, texts::kNameTooLong.arg(21).arg(63));
        // The refused save must not create any table.
        QCOMPARE(db.tables(), QStringList());
    }

    // A price list by weight tiers, in each format: step 4 takes its tier columns and
    // says which were taken as what; the template gets them after its 41 columns.
    void tierPriceListSavesItsTiers_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsx") << "tiers.xlsx";
        QTest::newRow("xls") << "tiers.xls";
        QTest::newRow("csv") << "tiers.csv";
    }
    void tierPriceListSavesItsTiers() {
        QFETCH(QString, file);
        TestDatabase db;
        FakePrompts prompts;
        NewTemplatePage page(db.path(), prompts);
        page.show();
        auto* preview = previewOf(page);
        pickWorkbook(page, prompts, fixture(file));
        // The tier workbooks have two data rows, unlike the three of prices.xls.
        QTRY_COMPARE_WITH_TIMEOUT(preview->rowCount(), 2, 60000);
        QTest::mouseClick(control<QPushButton>(page, "按钮2"), Qt::LeftButton);
        type(page, "编辑框_为模板命名", QStringLiteral("韵达快递"));
        QTest::mouseClick(control<QPushButton>(page, "按钮3"), Qt::LeftButton);
        const QStringList tiers{QStringLiteral("0.5KG内价格"), QStringLiteral("1KG内价格"),
                                QStringLiteral("2KG内价格"), QStringLiteral("3KG内价格")};
        // Step 4 places the tier columns after the template's columns in the preview too, before
        // anything is saved.
        QCOMPARE(preview->columnTitles(), layout::columnNames() + tiers);
        QCOMPARE(control<QLabel>(page, "tierNote")->text(),
                 QStringLiteral("按重量段读取：续重（元/KG） → 续重价格，0.5KG → 0.5KG内价格，1KG "
                                "→ 1KG内价格，2KG → 2KG内价格，3KG → 3KG内价格"));

        QTest::mouseClick(control<QPushButton>(page, "按钮9"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(prompts.messages.size(), 1, 60000);
        // Exactly one message, the saved notice, is shown, with no warning about the tiers.
        QCOMPARE(prompts.texts(), QStringList{texts::kSaved});
        QCOMPARE(db.columns(QStringLiteral("韵达快递")), layout::columnNames() + tiers);
        const QStringList xinjiang = db.rows(QStringLiteral("韵达快递")).at(1);
        QCOMPARE(xinjiang.at(layout::kExtraWeight), QStringLiteral("8"));
        // The second row's four tier prices, in the order of the tier columns.
        QCOMPARE(xinjiang.mid(layout::kColumnCount),
                 (QStringList{QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("15"),
                              QStringLiteral("20")}));

        // Another workbook's preview says nothing of these tiers.
        pickWorkbook(page, prompts, fixture(QStringLiteral("prices.xls")));
        QTRY_COMPARE_WITH_TIMEOUT(preview->rowCount(), 3, 60000);
        // The tier note is cleared when the next workbook is shown, not left over from the tiered
        // one.
        QCOMPARE(control<QLabel>(page, "tierNote")->text(), QString());
    }

    // The fee boxes take what the maintenance page's fee boxes take: a number
    // (full-width, with 元) saved as read, or nothing. Anything else stops step 4 with
    // the maintenance page's message, also after a preview that took numbers, and
    // 5.确定保存 saves nothing.
    void feeBoxesTakeOnlyNumbers_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("saved");
        QTest::newRow("letters") << "编辑框_新建模板手续费1"
                                 << "abc" << layout::kFee20To30 << false << QString();
        QTest::newRow("decimal comma") << "编辑框_新建模板手续费2"
                                       << "1,5" << layout::kFee30To50 << false << QString();
        QTest::newRow("Chinese numeral") << "编辑框_新建模板其他手续费"
                                         << "五" << layout::kOtherFee << false << QString();
        // Two numbers in one box are refused, like any other text that is not a single number.
        QTest::newRow("two numbers") << "编辑框_新建模板手续费1"
                                     << "1 2" << layout::kFee20To30 << false << QString();
        QTest::newRow("full-width with 元") << "编辑框_新建模板手续费1"
                                            << "１.５元" << layout::kFee20To30 << true << "1.5";
        QTest::newRow("blanks around") << "编辑框_新建模板其他手续费"
                                       << " 2 " << layout::kOtherFee << true << "2";
        // An empty box is accepted and saved as an empty cell.
        QTest::newRow("empty") << "编辑框_新建模板手续费2"
                               << "" << layout::kFee30To50 << true << "";
    }
    void feeBoxesTakeOnlyNumbers() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(int, column);
        QFETCH(bool, taken);
        QFETCH(QString, saved);
        TestDatabase db;
        FakePrompts prompts;
        NewTemplatePage page(db.path(), prompts);
        page.show();
        auto* step4 = control<QPushButton>(page, "按钮3");
        auto* step5 = control<QPushButton>(page, "按钮9");
        // A preview that took the default numbers is made first, so that step 5 is enabled before
        // the bad value is typed.
        previewPrices(page, prompts);
        QVERIFY(step5->isEnabled());

        // control takes the object name as UTF-8 bytes. The temporary lives until the end of this
        // statement.
        type(page, box.toUtf8().constData(), typed);
        QTest::mouseClick(step4, Qt::LeftButton);
        // A refusal must show exactly one failure message naming the fee's column and the typed
        // text. It must also turn step 5 off, so a click on it neither starts a save, with the
        // progress bar staying hidden, nor adds another message.
        if (!taken) {
            QCOMPARE(prompts.messages.size(), 1);
            QCOMPARE(prompts.messages.first().kind, QStringLiteral("failure"));
            QCOMPARE(prompts.messages.first().text,
                     texts::kPriceNotANumber.arg(layout::columnNames().at(column), typed));
            QVERIFY(!step5->isEnabled());
            QTest::mouseClick(step5, Qt::LeftButton);
            QVERIFY(control<QProgressBar>(page, "progress")->isHidden());
            QCOMPARE(prompts.messages.size(), 1);
            QCOMPARE(db.tables(), QStringList());
            return;
        }
        QVERIFY(prompts.messages.isEmpty());
        // An accepted value is already shown in the preview before saving.
        QCOMPARE(previewOf(page)->cell(0, column), saved);
        QTest::mouseClick(step5, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(prompts.texts(), QStringList{texts::kSaved}, 60000);
        // No name was typed, so the template is saved under the default name.
        for (const QStringList& row : db.rows(texts::kDefaultTemplateName))
            QCOMPARE(row.at(column), saved);
    }

    // Tiers that cannot be ordered stop step 4 with the reason; nothing is ready to save.
    void unorderedTiersAreRefused() {
        TestDatabase db;
        FakePrompts prompts;
        NewTemplatePage page(db.path(), prompts);
        page.show();
        auto* preview = previewOf(page);
        pickWorkbook(page, prompts, fixture(QStringLiteral("tiers.xlsx")));
        QTRY_COMPARE_WITH_TIMEOUT(preview->rowCount(), 2, 60000);
        auto* sheets = control<QComboBox>(page, "组合框1");
        // Choosing another sheet starts a new read, which the next check waits for through the
        // preview's row count.
        sheets->setCurrentIndex(sheets->findText(QStringLiteral("同重量")));
        QTRY_COMPARE_WITH_TIMEOUT(preview->rowCount(), 1, 60000);
        QTest::mouseClick(control<QPushButton>(page, "按钮2"), Qt::LeftButton);
        // The step-2 columns are kept, so the test can show that the failed step 4 did not change
        // the preview.
        const QStringList matched = preview->columnTitles();
        QTest::mouseClick(control<QPushButton>(page, "按钮3"), Qt::LeftButton);
        QCOMPARE(prompts.messages.size(), 1);
        // This refusal comes as an error, not as the failure kind that save and fee refusals use.
        QCOMPARE(prompts.messages.first().kind, QStringLiteral("error"));
        QCOMPARE(prompts.messages.first().text,
                 texts::kTiersUnordered.arg(QStringLiteral("1KG"), QStringLiteral("1公斤"),
                                            QStringLiteral("1")));
        QCOMPARE(preview->columnTitles(), matched);
        // Nothing can be saved after the refusal.
        QVERIFY(!control<QPushButton>(page, "按钮9")->isEnabled());
    }

    // Each step waits for a running read and for the steps before it, so that an old
    // preview is never saved or widened under a new workbook.
    void stepsWaitForTheStepsBeforeThem() {
        TestDatabase db;
        FakePrompts prompts;
        NewTemplatePage page(db.path(), prompts);
        auto* step2 = control<QPushButton>(page, "按钮2");
        auto* step4 = control<QPushButton>(page, "按钮3");
        auto* step5 = control<QPushButton>(page, "按钮9");
        const auto enabled = [&] {
            return QList<bool>{step2->isEnabled(), step4->isEnabled(), step5->isEnabled()};
        };
        // Before any workbook is picked, steps 2, 4 and 5 are all off.
        QCOMPARE(enabled(), (QList<bool>{false, false, false}));

        pickWorkbook(page, prompts, fixture(QStringLiteral("prices.xls")));
        // Right after the pick the read has not finished, so the steps are still off.
        QCOMPARE(enabled(), (QList<bool>{false, false, false}));
        QTRY_VERIFY_WITH_TIMEOUT(step2->isEnabled(), 60000);
        QCOMPARE(enabled(), (QList<bool>{true, false, false}));
        QTest::mouseClick(step2, Qt::LeftButton);
        // Each step turns on only the step after it.
        QCOMPARE(enabled(), (QList<bool>{true, true, false}));
        QTest::mouseClick(step4, Qt::LeftButton);
        QCOMPARE(enabled(), (QList<bool>{true, true, true}));

        // Another workbook: the steps start again once it is shown.
        pickWorkbook(page, prompts, fixture(QStringLiteral("prices.xlsx")));
        // A new pick turns all three steps off at once, even with the old preview still complete.
        QCOMPARE(enabled(), (QList<bool>{false, false, false}));
        QTRY_VERIFY_WITH_TIMEOUT(step2->isEnabled(), 60000);
        QCOMPARE(enabled(), (QList<bool>{true, false, false}));
    }

    // A long file name is cut in the middle, so the reason at the end stays in sight;
    // the whole message is the tooltip.
    void longReadFailureKeepsItsReason() {
        TestDatabase db;
        const QString longName =
            db.folder() + QLatin1Char('/') + QString(60, u'价') + QStringLiteral(".xls");
        QVERIFY(QFile::copy(fixture(QStringLiteral("not-a-workbook.xls")), longName));
        FakePrompts prompts;
        NewTemplatePage page(db.path(), prompts);
        auto* message = control<QLabel>(page, "readMessage");
        pickWorkbook(page, prompts, longName);
        // The full message is set as the tooltip once the read fails.
        QTRY_VERIFY_WITH_TIMEOUT(!message->toolTip().isEmpty(), 60000);
        QVERIFY(message->toolTip().contains(QString(60, u'价')));
        QVERIFY(message->text().contains(QStringLiteral("…")));
        // The shown text, cut with an ellipsis, fits within the label's width.
        QVERIFY(message->fontMetrics().horizontalAdvance(message->text()) <= message->width());
        // The shown text ends with the last four characters of the full message, so the reason is
        // not cut off.
        QVERIFY(message->text().endsWith(message->toolTip().right(4)));
    }

    // A file refused after a good workbook takes its preview, its sheets and steps 2
    // to 5 away: a new name and 5.确定保存 save nothing of the workbook before.
    void refusedFileLeavesNothingToSave_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("truncated xlsx") << "corrupt.xlsx"
                                        << "无法读取文件“corrupt.xlsx”：文件已损坏";
        QTest::newRow("empty file") << "empty.xls"
                                    << "无法读取文件“empty.xls”：文件是空的";
        QTest::newRow("text under a .xls name")
            << "note.xls"
            << "无法读取文件“note.xls”：文件内容是文本，不是 .xls 工作簿";
        // This fixture name has no file behind it, so the read fails with the file-not-found
        // message.
        QTest::newRow("gone") << "missing.xlsx"
                              << "无法读取文件“missing.xlsx”：文件不存在";
    }
    void refusedFileLeavesNothingToSave() {
        QFETCH(QString, file);
        QFETCH(QString, message);
        TestDatabase db;
        FakePrompts prompts;
        NewTemplatePage page(db.path(), prompts);
        page.show();
        auto* preview = previewOf(page);
        auto* step5 = control<QPushButton>(page, "按钮9");
        // A good workbook is previewed and saved first, under the default name, so that something
        // of it could be saved again.
        previewPrices(page, prompts);
        QTest::mouseClick(step5, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(prompts.texts(), QStringList{texts::kSaved}, 60000);

        auto* readMessage = control<QLabel>(page, "readMessage");
        pickWorkbook(page, prompts, fixture(file));
        QTRY_VERIFY_WITH_TIMEOUT(!readMessage->toolTip().isEmpty(), 60000);
        // Only the start of the message is checked, since the reader's detail may follow it.
        QVERIFY2(readMessage->toolTip().startsWith(message), qPrintable(readMessage->toolTip()));
        // The refused file clears the preview's rows and columns, the sheet list, and the template
        // title shown in the group box.
        QCOMPARE(preview->columnCount(), 0);
        QCOMPARE(preview->rowCount(), 0);
        QCOMPARE(control<QComboBox>(page, "组合框1")->count(), 0);
        QCOMPARE(control<QGroupBox>(page, "分组框1")->title(), texts::kUnnamedTemplate);
        for (const char* step : {"按钮2", "按钮3", "按钮9"})
            QVERIFY2(!control<QPushButton>(page, step)->isEnabled(), step);

        type(page, "编辑框_为模板命名", QStringLiteral("申通快递"));
        // Step 5 is off, so this click must do nothing even with a new name typed.
        QTest::mouseClick(step5, Qt::LeftButton);
        // A save would have shown its progress at once.
        QVERIFY(control<QProgressBar>(page, "progress")->isHidden());
        // The only message is still the first save's, and the only table is the template saved
        // before.
        QCOMPARE(prompts.texts(), QStringList{texts::kSaved});
        QCOMPARE(db.tables(), QStringList{texts::kDefaultTemplateName});
    }

    // A sheet that cannot price a parcel is not saved; the message names what it lacks.
    void sheetWithoutPricesIsNotSaved_data() {
        QTest::addColumn<QString>("file");
        // The sheet is given by its index in the sheet list, not by its name.
        QTest::addColumn<int>("sheet");
        QTest::addColumn<QString>("message");
        const QString missingPrices =
            QStringLiteral("价格列（“首重价格”、“续重价格”或“0.5KG内价格”这样的重量段价格）");
        QTest::newRow("dates sheet")
            << "prices.xls" << 2
            << QStringLiteral("保存失败：没有%1，请修改 excel 文档的表头").arg(missingPrices);
        QTest::newRow("notes sheet")
            << "prices.xlsx" << 1
            << QStringLiteral("保存失败：没有“地区”列和%1，请修改 excel 文档的表头")
                   .arg(missingPrices);
    }
    void sheetWithoutPricesIsNotSaved() {
        QFETCH(QString, file);
        QFETCH(int, sheet);
        QFETCH(QString, message);
        TestDatabase db;
        FakePrompts prompts;
        NewTemplatePage page(db.path(), prompts);
        pickWorkbook(page, prompts, fixture(file));
        QTRY_VERIFY_WITH_TIMEOUT(control<QPushButton>(page, "按钮2")->isEnabled(), 60000);
        // Changing the sheet starts a new read of that sheet.
        control<QComboBox>(page, "组合框1")->setCurrentIndex(sheet);
        // The sheet is read once chosen.
        QTRY_VERIFY_WITH_TIMEOUT(control<QPushButton>(page, "按钮2")->isEnabled(), 60000);
        QTest::mouseClick(control<QPushButton>(page, "按钮2"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(page, "按钮3"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(page, "按钮9"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(prompts.messages.size(), 1, 60000);
        QCOMPARE(prompts.messages.first().kind, QStringLiteral("failure"));
        // Such a sheet passes steps 2 and 4 and is refused only when saved, with a failure message
        // naming what it lacks.
        QCOMPARE(prompts.messages.first().text, message);
        QCOMPARE(db.tables(), QStringList());
    }

    void unreadableWorkbookIsReportedOnThePage() {
        TestDatabase db;
        FakePrompts prompts;
        NewTemplatePage page(db.path(), prompts);
        auto* message = control<QLabel>(page, "readMessage");
        pickWorkbook(page, prompts, fixture(QStringLiteral("not-a-workbook.xls")));
        // A read failure is shown in the page's label, not as a prompt, so no message is recorded.
        QTRY_VERIFY_WITH_TIMEOUT(!message->text().isEmpty(), 60000);
        QVERIFY(message->text().contains(QStringLiteral("not-a-workbook.xls")));
        QVERIFY(prompts.messages.isEmpty());

        pickWorkbook(page, prompts, fixture(QStringLiteral("prices.xls")));
        // A good workbook clears the earlier read message.
        QTRY_VERIFY_WITH_TIMEOUT(message->text().isEmpty(), 60000);
    }
};

// The page is a widget, so the tests need the full application main, not the GUI-less one.
QTEST_MAIN(NewTemplatePageTest)
#include "tst_newtemplatepage.moc"
