// The shortcut editor: the link group of each option, Get, Add and Delete, and a close
// that keeps the shortcuts.
#include "WizardFixture.h"

#include "infpack/ui/InfEditorWindow.h"
#include "shortcuts/ui/ShortcutEditorWindow.h"

#include <QRadioButton>
#include <QTest>

using namespace pwtest;
using pw::ui::ShortcutEditorWindow;

class ShortcutEditorTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WizardFixture> f;
    ShortcutEditorWindow* editor = nullptr;

    void fill(const char* box, const QString& text) { control<QLineEdit>(*editor, box).setText(text); }

private slots:
    void init()
    {
        f = std::make_unique<WizardFixture>();
        f->wizard->openInfEditor();
        click(f->wizard->infEditor(), "Command5");
        editor = &f->wizard->shortcutEditor();
    }
    void cleanup()
    {
        QCOMPARE(f->dialogs.unexpected, 0);
        f.reset();
    }

    void desktopIsChosenAtOpenAndEachOptionSetsItsGroup()
    {
        QVERIFY(editor->isVisible());
        QVERIFY(f->wizard->infEditor().isHidden());
        QVERIFY(control<QRadioButton>(*editor, "Option1").isChecked());
        QVERIFY(control<QLineEdit>(*editor, "Text5").isHidden());
        QVERIFY(control<QLabel>(*editor, "Label6").isVisible());
        click(*editor, "Command1");
        QVERIFY(editor->shortcuts().shortcuts()[0].sectionText.find("\"group1=\"\"%16409%\"\"\"") != std::string::npos);

        control<QRadioButton>(*editor, "Option2").click();
        QVERIFY(control<QLineEdit>(*editor, "Text5").isVisible());
        QVERIFY(control<QLabel>(*editor, "Label6").isHidden());
        fill("Text5", "MyApp");
        click(*editor, "Command1");
        QVERIFY(editor->shortcuts().shortcuts()[1].sectionText.find("\"group2=\"\"MyApp\"\"\"") != std::string::npos);

        fill("Text5", "typed");
        control<QRadioButton>(*editor, "Option3").click();
        QCOMPARE(caption(*editor, "Label6"), QStringLiteral("typed"));
        click(*editor, "Command1");
        QVERIFY(editor->shortcuts().shortcuts()[2].sectionText.find("Internet Explorer\\Quick Launch") !=
                std::string::npos);
    }

    void addBuildsTheTextsAndEmptiesTheFields()
    {
        control<QRadioButton>(*editor, "Option2").click();
        fill("Text5", "MyApp");
        fill("Text1", "D:\\Soft\\MyApp\\myapp.exe");
        fill("Text2", "D:\\Soft\\MyApp\\");
        fill("Text3", "myapp");
        fill("Text4", "MyApp");
        fill("Text6", "/min");
        click(*editor, "Command1");
        const pw::ShortcutTexts& texts = editor->shortcuts().shortcuts().front();
        QCOMPARE(texts.sectionText,
                 std::string("[AddLink1]\r\nsetup.ini, progman.groups,, \"group1=\"\"MyApp\"\"\"\r\n"
                             "setup.ini, group1,,\"\"\"MyApp\"\",\"\"\"\"\"\"D:\\Soft\\MyApp\\myapp.exe\"\"\"\" /min\"\",,,,"
                             "\"\"D:\\Soft\\MyApp\\\"\",\"\"myapp\"\"\"\r\n"));
        QCOMPARE(texts.sectionName, std::string("addlink1"));
        QCOMPARE(rows(*editor, "List1").size(), 1);
        for (const char* box : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"})
            QVERIFY(control<QLineEdit>(*editor, box).text().isEmpty());
        QVERIFY(control<QRadioButton>(*editor, "Option2").isChecked());
    }

    void aFieldThatWouldBreakTheInfIsRefused()
    {
        fill("Text4", "say \"hi");
        click(*editor, "Command1");
        QCOMPARE(f->dialogs.messages().size(), std::size_t(1));
        QVERIFY(rows(*editor, "List1").isEmpty());
        QCOMPARE(control<QLineEdit>(*editor, "Text4").text(), QStringLiteral("say \"hi"));
    }

    void numbersAreNotReusedAfterADelete()
    {
        click(*editor, "Command1");
        click(*editor, "Command1");
        click(*editor, "Command3"); // no selection: nothing
        QCOMPARE(rows(*editor, "List1").size(), 2);
        selectRow(*editor, "List1", 0);
        click(*editor, "Command3");
        click(*editor, "Command1");
        std::vector<std::string> names;
        for (const pw::ShortcutTexts& shortcut : editor->shortcuts().shortcuts())
            names.push_back(shortcut.sectionName);
        QCOMPARE(names, (std::vector<std::string>{"addlink2", "addlink3"}));
        QCOMPARE(rows(*editor, "List1").size(), 2);
    }

    void getFillsTheFieldsFromAProgramFile()
    {
        f->dialogs.openFileAnswers = {QStringLiteral("/soft/MyApp/myapp.exe"), std::nullopt};
        click(*editor, "Command4");
        QCOMPARE(f->dialogs.shown.back().text, QStringLiteral("可执行文件 (*.exe)|*.exe|所有文件 (*.*)|*.*|"));
        click(*editor, "Command4"); // cancelled: unchanged
        QCOMPARE(control<QLineEdit>(*editor, "Text1").text(), QStringLiteral("/soft/MyApp/myapp.exe"));
        QCOMPARE(control<QLineEdit>(*editor, "Text2").text(), QStringLiteral("/soft/MyApp/"));
        QCOMPARE(control<QLineEdit>(*editor, "Text3").text(), QStringLiteral("myapp"));
        QCOMPARE(control<QLineEdit>(*editor, "Text4").text(), QStringLiteral("MyApp"));
    }

    void closingReturnsToTheInfEditorAndKeepsTheShortcuts()
    {
        click(*editor, "Command1");
        editor->close();
        QVERIFY(editor->isHidden());
        QVERIFY(f->wizard->infEditor().isVisible());
        QCOMPARE(f->endProgramCalls, 0);
        click(f->wizard->infEditor(), "Command5");
        QCOMPARE(&f->wizard->shortcutEditor(), editor);
        QCOMPARE(rows(*editor, "List1").size(), 1);
        // the list the editor edits is the INF pack project's, which Generate takes
        QCOMPARE(&f->wizard->infEditor().project().shortcuts(), &editor->shortcuts());
        QCOMPARE(f->wizard->infEditor().project().shortcuts().size(), std::size_t(1));
    }
};

QTEST_MAIN(ShortcutEditorTest)
#include "ShortcutEditorTest.moc"
