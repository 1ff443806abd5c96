// The start window: the language of the run, re-captioning, the way into both editors.
#include "WizardFixture.h"

#include "infpack/ui/InfEditorWindow.h"
#include "shell/ui/AboutTexts.h"
#include "shell/ui/StartWindow.h"
#include "shortcuts/ui/ShortcutEditorWindow.h"
#include "t13/ui/T13EditorWindow.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

using namespace pwtest;

namespace {

// The editor's project menu: its title, then its entries.
QStringList projectMenu(QWidget& editor)
{
    auto& menu = control<QMenu>(editor, "ProjectMenuItems");
    QStringList texts{menu.title()};
    for (QAction* action : menu.actions())
        texts << action->text();
    return texts;
}

} // namespace

class StartWindowTest : public QObject {
    Q_OBJECT

private slots:
    void detectedLanguageCaptionsTheStartWindow()
    {
        // Started with the code "0804", the window must come up with Chinese chosen and the title
        // "NLITEPackwrightV3.0", which has no spaces, unlike the English "NLITE Packwright V3.0"
        // checked later.
        WizardFixture f("0804");
        auto& start = f.wizard->startWindow();
        auto& combo = control<QComboBox>(start, "Combo1");
        QCOMPARE(combo.currentText(), QStringLiteral("Chinese"));
        QVERIFY(!combo.isEditable()); // a typed name would match no language file
        QStringList names;
        // Combo1 lists the language files by name, so the whole list is compared in order and not
        // just its count.
        for (int i = 0; i < combo.count(); ++i)
            names << combo.itemText(i);
        QCOMPARE(names, (QStringList{"Chinese", "English"}));
        QCOMPARE(start.windowTitle(), QStringLiteral("NLITEPackwrightV3.0"));
        // languageLoaded confirms that the Chinese captions came from a loaded language file.
        QVERIFY(f.wizard->language().languageLoaded());
    }

    void enterIsNextAndTheEditorOpensWhereTheStartWindowWas()
    {
        WizardFixture f("0804");
        auto& start = f.wizard->startWindow();
        // The window is moved to a fixed spot and shown so that its frame has a real geometry. The
        // centre is read before Return because the start window is hidden afterwards.
        start.move(150, 90);
        start.show();
        const QPoint centre = start.frameGeometry().center();
        // Return is sent to the window itself, not to a button, and must still act as Next.
        QTest::keyClick(&start, Qt::Key_Return);
        auto& editor = f.wizard->infEditor();
        QVERIFY(editor.isVisible());
        QVERIFY(start.isHidden());
        // centres of odd sizes round apart by a pixel each way
        QVERIFY((editor.frameGeometry().center() - centre).manhattanLength() <= 4);
    }

    void unknownLanguageKeepsTheDesignTexts()
    {
        // With a code that matches no listed language, the combo stays empty. The start window,
        // its Next button and the INF editor keep their design texts, including a title different
        // from either loaded one.
        WizardFixture f("0419");
        auto& start = f.wizard->startWindow();
        QCOMPARE(control<QComboBox>(start, "Combo1").currentText(), QString());
        QCOMPARE(start.windowTitle(), QStringLiteral("NLITEPackwrightV2.9测试版1.1"));
        QCOMPARE(caption(start, "Command1"), QStringLiteral("下一步"));
        // The editor is opened directly, without Next, so its title is read as it was built.
        f.wizard->openInfEditor();
        QCOMPARE(f.wizard->infEditor().windowTitle(), QStringLiteral("INF整合包生成"));
    }

    void aboutTextAndBoxKeepTheirLines()
    {
        WizardFixture f;
        auto& start = f.wizard->startWindow();
        const QStringList lines = caption(start, "Label2").split('\n');
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines[1], QString());
        // The check on character 40 makes the indent exactly 40 spaces rather than at least 40.
        QVERIFY(lines[3].startsWith(QString(40, ' ')) && lines[3][40] != ' ');
        // Joining the three lines proves all three are empty in one comparison.
        QCOMPARE(lines[4] + lines[5] + lines[6], QString());
        QVERIFY(lines[7].startsWith(QString(13, ' ') + QStringLiteral("此版本为最后一版本。")));

        click(start, "Command3");
        // The fixture's dialogs record every box in order, so back() is the one Command3 just
        // raised.
        QCOMPARE(f.dialogs.shown.back().title, QStringLiteral("Packwright"));
        const QStringList box = f.dialogs.shown.back().text.split('\n');
        QCOMPARE(box.size(), 5);
        QCOMPARE(box[0], QStringLiteral("意见反馈:"));
        QCOMPARE(box[3], QStringLiteral("教程及相关信息请登录我博客"));
    }

    void languagePickRecaptionsEditorsAtTheNextNextOnly()
    {
        WizardFixture f("0804");
        auto& start = f.wizard->startWindow();
        start.show();
        // Next in Chinese opens the INF editor, and Command5 makes the shortcut editor. Both exist
        // with Chinese texts before the language is changed.
        click(start, "Command1");
        auto& inf = f.wizard->infEditor();
        QCOMPARE(caption(inf, "Command11"), QStringLiteral("生成"));
        QCOMPARE(projectMenu(inf), QStringList({"项目", "打开项目...", "保存项目", "项目另存为..."}));
        click(inf, "Command5");
        auto& shortcuts = f.wizard->shortcutEditor();
        QCOMPARE(caption(shortcuts, "Command4"), QStringLiteral("获取"));
        click(shortcuts, "Command2");
        click(inf, "Command9");

        auto& combo = control<QComboBox>(start, "Combo1");
        // activated is the signal a choice from the list emits, so it is fired with English's
        // index instead of only setting the current index.
        emit combo.activated(combo.findText("English")); // a pick from the list
        QCOMPARE(combo.currentText(), QStringLiteral("English"));
        QCOMPARE(caption(start, "Command1"), QStringLiteral("Next"));
        QCOMPARE(start.windowTitle(), QStringLiteral("NLITE Packwright V3.0"));
        // The start window re-captions at once, but the open INF editor keeps its Chinese texts
        // until the next Next.
        QCOMPARE(caption(inf, "Command11"), QStringLiteral("生成")); // not yet

        click(start, "Command1");
        // The second Next re-captions the INF editor: its button, its title, a frame and the whole
        // project menu.
        QCOMPARE(caption(inf, "Command11"), QStringLiteral("Generate"));
        QCOMPARE(inf.windowTitle(), QStringLiteral("NLITE Packwright V3.0--INF add-on pack generation"));
        QCOMPARE(caption(inf, "Frame16"), QStringLiteral("Source files")); // beyond the table too
        QCOMPARE(projectMenu(inf), QStringList({"Project", "Open project...", "Save project", "Save project as..."}));
        QCOMPARE(caption(shortcuts, "Command4"), QStringLiteral("获取")); // loaded before the pick

        click(inf, "Command9");
        // Option2 sends Next to the T13 editor instead, which opens in English and replaces the
        // hidden start window.
        control<QRadioButton>(start, "Option2").click();
        click(start, "Command1");
        auto& t13 = f.wizard->t13Editor();
        QVERIFY(t13.isVisible());
        QVERIFY(start.isHidden());
        QCOMPARE(caption(t13, "Command1"), QStringLiteral("Generate"));
        QCOMPARE(caption(t13, "Label3"), QStringLiteral("Extraction path:"));
        QCOMPARE(projectMenu(t13), QStringList({"Project", "Open project...", "Save project", "Save project as..."}));
    }

    void pickingAMissingLanguageShowsTheBuiltInCaptions()
    {
        // The fixture starts in English, so Next reads "Next" before English.lng is removed.
        WizardFixture f("0409");
        auto& start = f.wizard->startWindow();
        QCOMPARE(caption(start, "Command1"), QStringLiteral("Next"));
        std::filesystem::remove(f.programFolder() / "lng" / "English.lng");
        // Picking a language whose file is gone falls back to the built-in Chinese captions. The
        // titles keep only "V3.0", and the T13 editor's only "V3.0--".
        start.pickLanguage("English");
        QCOMPARE(caption(start, "Command1"), QStringLiteral("下一步")); // never an empty button
        QCOMPARE(start.windowTitle(), QStringLiteral("V3.0"));
        f.wizard->openT13Editor();
        QCOMPARE(f.wizard->t13Editor().windowTitle(), QStringLiteral("V3.0--"));
    }

    void exitAndCloseEndTheProgram()
    {
        WizardFixture f;
        // Command2 and closing the shown window each end the program once, counted by
        // endProgramCalls, and neither raises a box.
        click(f.wizard->startWindow(), "Command2");
        QCOMPARE(f.endProgramCalls, 1);
        f.wizard->startWindow().show();
        f.wizard->startWindow().close();
        QCOMPARE(f.endProgramCalls, 2);
        QVERIFY(f.dialogs.shown.empty());
    }
};

// QTEST_MAIN builds the application and runs each private slot as a test. The moc include is
// needed because the Q_OBJECT class is in this .cpp.
QTEST_MAIN(StartWindowTest)
#include "StartWindowTest.moc"
