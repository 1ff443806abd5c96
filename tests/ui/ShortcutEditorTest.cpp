// The shortcut editor: the link group of each option, Get, Add and Delete, and a close
// that keeps the shortcuts.
#include "WizardFixture.h"

#include "infgen/InfCommandLine.h"
#include "infgen/InfPackTexts.h"
#include "infgen/SourceScanner.h"
#include "infpack/ui/FolderBrowser.h"
#include "infpack/ui/InfEditorWindow.h"
#include "shortcuts/ui/ShortcutEditorWindow.h"

#include <QRadioButton>
#include <QTest>

using namespace pwtest;
using pw::ui::ShortcutEditorWindow;

// Each test starts with the shortcut editor open from the INF editor. Add is Command1, Delete is
// Command3 and Get is Command4. Results are read from the editor's shortcut list and from the
// generated texts.
class ShortcutEditorTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WizardFixture> f;
    // The window belongs to the wizard, not to this pointer. It is set in init and must not be
    // used after f is reset.
    ShortcutEditorWindow* editor = nullptr;

    void fill(const char* box, const QString& text) { control<QLineEdit>(*editor, box).setText(text); }

    // What Add needs at the least: a name and a target.
    void addNamed(const QString& name)
    {
        // The target is fixed so that only the name changes between calls.
        fill("Text1", QStringLiteral("%16422%\\App\\app.exe"));
        fill("Text4", name);
        click(*editor, "Command1");
    }

    // A source folder of the pack, added in the INF editor as a user would.
    void addSourceFolder(const std::filesystem::path& folder)
    {
        // Command2 leaves for the INF editor, where Command2 adds the browsed folder. Command5
        // there returns to the shortcut editor.
        click(*editor, "Command2");
        // If the folder cannot be browsed to, QVERIFY fails and returns before any folder is
        // added.
        QVERIFY(f->wizard->infEditor().folderBrowser().setCurrentFolder(folder));
        click(f->wizard->infEditor(), "Command2");
        click(f->wizard->infEditor(), "Command5");
    }

    // Get on a file, answered by the scripted file dialog.
    void get(const std::filesystem::path& file)
    {
        // The answer is queued first because Get shows the open-file dialog.
        f->dialogs.openFileAnswers.push_back(QString::fromStdString(file.string()));
        click(*editor, "Command4");
    }

private slots:
    void init()
    {
        f = std::make_unique<WizardFixture>();
        f->wizard->openInfEditor();
        // The INF editor's Command5 opens the shortcut editor and hides the INF editor.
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
        // Desktop is chosen at open, so the group box is hidden and its label is shown.
        QVERIFY(control<QRadioButton>(*editor, "Option1").isChecked());
        QVERIFY(control<QLineEdit>(*editor, "Text5").isHidden());
        QVERIFY(control<QLabel>(*editor, "Label6").isVisible());
        addNamed("A");
        // The desktop option writes group1 with its fixed folder code.
        QVERIFY(editor->shortcuts().shortcuts()[0].texts.sectionText.find("\"group1=\"\"%16409%\"\"\"") != std::string::npos);

        // This option shows the group box. The typed name is written as the group, and the group
        // number follows the shortcut's number: the second shortcut gets group2.
        control<QRadioButton>(*editor, "Option2").click();
        QVERIFY(control<QLineEdit>(*editor, "Text5").isVisible());
        QVERIFY(control<QLabel>(*editor, "Label6").isHidden());
        fill("Text5", "MyApp");
        addNamed("B");
        QVERIFY(editor->shortcuts().shortcuts()[1].texts.sectionText.find("\"group2=\"\"MyApp\"\"\"") != std::string::npos);

        // Text typed into the group box appears in the label once the third option is chosen.
        fill("Text5", "typed");
        control<QRadioButton>(*editor, "Option3").click();
        QCOMPARE(caption(*editor, "Label6"), QStringLiteral("typed"));
        addNamed("C");
        QVERIFY(editor->shortcuts().shortcuts()[2].texts.sectionText.find("Internet Explorer\\Quick Launch") !=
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
        const pw::ShortcutTexts& texts = editor->shortcuts().shortcuts().front().texts;
        // Inside the INF string, each quote is doubled, and quotes around a quoted value double
        // again. The target and the /min arguments share one field. The working folder and the
        // icon name follow after the empty fields. With only one shortcut, the group is group1
        // even though the second option is chosen.
        QCOMPARE(texts.sectionText,
                 std::string("[AddLink1]\r\nsetup.ini, progman.groups,, \"group1=\"\"MyApp\"\"\"\r\n"
                             "setup.ini, group1,,\"\"\"MyApp\"\",\"\"\"\"\"\"D:\\Soft\\MyApp\\myapp.exe\"\"\"\" /min\"\",,,,"
                             "\"\"D:\\Soft\\MyApp\\\"\",\"\"myapp\"\"\"\r\n"));
        // The section name is the lowercased header, numbered by the shortcut.
        QCOMPARE(texts.sectionName, std::string("addlink1"));
        QCOMPARE(rows(*editor, "List1").size(), 1);
        for (const char* box : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"})
            QVERIFY(control<QLineEdit>(*editor, box).text().isEmpty());
        // Every field empties after Add, but the chosen option stays for the next shortcut.
        QVERIFY(control<QRadioButton>(*editor, "Option2").isChecked());
    }

    void aFieldThatWouldBreakTheInfIsRefused()
    {
        // A lone quote in the name would break the INF quoting. Add shows one message, adds
        // nothing and keeps the text for correcting.
        fill("Text4", "say \"hi");
        click(*editor, "Command1");
        QCOMPARE(f->dialogs.messages().size(), std::size_t(1));
        QVERIFY(rows(*editor, "List1").isEmpty());
        QCOMPARE(control<QLineEdit>(*editor, "Text4").text(), QStringLiteral("say \"hi"));
    }

    void numbersAreNotReusedAfterADelete()
    {
        addNamed("A");
        addNamed("B");
        // With no row selected, Delete removes nothing.
        click(*editor, "Command3"); // no selection: nothing
        QCOMPARE(rows(*editor, "List1").size(), 2);
        selectRow(*editor, "List1", 0);
        click(*editor, "Command3");
        addNamed("C");
        std::vector<std::string> names;
        for (const pw::Shortcut& shortcut : editor->shortcuts().shortcuts())
            names.push_back(shortcut.texts.sectionName);
        // Numbers keep rising after a delete. A, B and C were numbered 1, 2 and 3, and with A
        // deleted, addlink2 and addlink3 remain.
        QCOMPARE(names, (std::vector<std::string>{"addlink2", "addlink3"}));
        QCOMPARE(rows(*editor, "List1").size(), 2);
    }

    void getPlacesAProgramFileOnTheInstalledSystem()
    {
        pwtest::writeFile(f->scratch() / "Soft" / "MyApp" / "bin" / "myapp.exe", "MZ");
        addSourceFolder(f->scratch() / "Soft" / "MyApp");
        get(f->scratch() / "Soft" / "MyApp" / "bin" / "myapp.exe");
        // The file dialog's filter is recorded in the text field, in pipe-separated form.
        QCOMPARE(f->dialogs.shown.back().text, QStringLiteral("可执行文件 (*.exe)|*.exe|所有文件 (*.*)|*.*|"));
        // A cancelled second Get leaves the fields exactly as the first Get filled them.
        f->dialogs.openFileAnswers.push_back(std::nullopt);
        click(*editor, "Command4"); // cancelled: unchanged
        // The source folder Soft/MyApp maps to that folder code plus MyApp, and bin\myapp.exe lies
        // below it. Get also fills the file's folder, its name without extension and the name of
        // its folder.
        QCOMPARE(control<QLineEdit>(*editor, "Text1").text(), QStringLiteral("%16422%\\MyApp\\bin\\myapp.exe"));
        QCOMPARE(control<QLineEdit>(*editor, "Text2").text(), QStringLiteral("%16422%\\MyApp\\bin"));
        QCOMPARE(control<QLineEdit>(*editor, "Text3").text(), QStringLiteral("myapp"));
        QCOMPARE(control<QLineEdit>(*editor, "Text4").text(), QStringLiteral("bin"));
        QVERIFY(f->dialogs.messages().empty());
    }

    void getRefusesAFileOutsideEverySourceFolder()
    {
        pwtest::writeFile(f->scratch() / "Elsewhere" / "tool.exe", "MZ");
        // The typed target must survive the refused Get.
        fill("Text1", QStringLiteral("typed"));
        get(f->scratch() / "Elsewhere" / "tool.exe");
        QCOMPARE(f->dialogs.messages().size(), std::size_t(1));
        QVERIFY(f->dialogs.messages().back().text.contains(QStringLiteral("不在整合包的任何源文件夹内")));
        QCOMPARE(control<QLineEdit>(*editor, "Text1").text(), QStringLiteral("typed"));
    }

    void addRefusesAShortcutWithoutNameOrTarget()
    {
        // The clicks add with nothing, with only a target and with only a name. The name is
        // checked first, so the first two clicks both report a missing name.
        click(*editor, "Command1");
        fill("Text1", QStringLiteral("%16422%\\App\\app.exe"));
        click(*editor, "Command1");
        fill("Text1", QString());
        fill("Text4", QStringLiteral("App"));
        click(*editor, "Command1");
        QCOMPARE(f->dialogs.messages().size(), std::size_t(3));
        QVERIFY(f->dialogs.messages()[0].text.contains(QStringLiteral("没有名称")));
        QVERIFY(f->dialogs.messages()[1].text.contains(QStringLiteral("没有名称")));
        QVERIFY(f->dialogs.messages()[2].text.contains(QStringLiteral("没有目标")));
        QVERIFY(rows(*editor, "List1").isEmpty());
        QCOMPARE(editor->shortcuts().size(), std::size_t(0));
    }

    void theListShowsNamePlaceAndTarget()
    {
        addNamed("Desk");
        control<QRadioButton>(*editor, "Option2").click();
        fill("Text5", "My Group");
        addNamed("Menu");
        control<QRadioButton>(*editor, "Option3").click();
        addNamed("Quick");
        // Each row joins name, place and target with three-space bars. The start-menu place
        // includes the typed group.
        QCOMPARE(rows(*editor, "List1"),
                 (QStringList{QStringLiteral("Desk   |   桌面   |   %16422%\\App\\app.exe"),
                              QStringLiteral("Menu   |   开始菜单\\My Group   |   %16422%\\App\\app.exe"),
                              QStringLiteral("Quick   |   快速启动栏   |   %16422%\\App\\app.exe")}));
    }

    // The command line's --shortcut options make the same INF as Get and Add here.
    void theCommandLineGivesTheSameInfAsTheEditor()
    {
        const auto source = f->scratch() / "软件" / "MyTool";
        pwtest::writeFile(source / "bin" / "工具.exe", "MZ");
        pwtest::writeFile(source / "readme.txt", "r");
        addSourceFolder(source);
        control<QRadioButton>(*editor, "Option2").click();
        fill("Text5", "我的工具");
        get(source / "bin" / "工具.exe");
        fill("Text4", "工具");
        fill("Text6", "/min");
        click(*editor, "Command1");
        control<QRadioButton>(*editor, "Option1").click();
        get(source / "readme.txt");
        fill("Text4", "Read me");
        click(*editor, "Command1");
        QCOMPARE(editor->shortcuts().size(), std::size_t(2));

        // The window's project already holds the two shortcuts. Only its name and version are set
        // here, to match the command line.
        pw::InfPackProject windowProject = f->wizard->infEditor().project();
        windowProject.softwareName = "MyTool";
        windowProject.softwareVersion = "1.0";
        // The first shortcut's arguments and place follow it. The second shortcut has neither,
        // just as the window put it on the desktop.
        const pw::InfCommandLine line = pw::parseInfCommandLine(
            {"--name", "MyTool", "--version", "1.0", "--source", source.string(),                          //
             "--shortcut", "工具=" + (source / "bin" / "工具.exe").string(), "--shortcut-args", "/min",    //
             "--shortcut-place", "programs:我的工具",                                                       //
             "--shortcut", "Read me=" + (source / "readme.txt").string()});

        // Scanning needs a progress sink, and this one discards everything.
        struct : pw::ScanProgress {
            void logLine(const std::string&) override {}
            void setStatus(const std::string&) override {}
        } quiet;
        const auto infText = [&](const pw::InfPackProject& project) {
            // The fixed date string and the empty third argument keep both texts built on the same
            // terms.
            return pw::makeInfPackTexts(project, pw::scanAllSourceFolders(project, quiet), {}, "2026-1-1").infText;
        };
        const std::string fromWindow = infText(windowProject);
        QVERIFY(fromWindow.find("%16422%\\MyTool\\bin\\工具.exe") != std::string::npos);
        // The whole INF text must match, not just the shortcut sections.
        QCOMPARE(infText(line.project), fromWindow);
    }

    void closingReturnsToTheInfEditorAndKeepsTheShortcuts()
    {
        addNamed("A");
        // Closing hides the editor and returns to the INF editor without ending the program.
        editor->close();
        QVERIFY(editor->isHidden());
        QVERIFY(f->wizard->infEditor().isVisible());
        QCOMPARE(f->endProgramCalls, 0);
        click(f->wizard->infEditor(), "Command5");
        // Reopening shows the same window object, so the earlier shortcut is still listed.
        QCOMPARE(&f->wizard->shortcutEditor(), editor);
        QCOMPARE(rows(*editor, "List1").size(), 1);
        // the list the editor edits is the INF pack project's, which Generate takes
        QCOMPARE(&f->wizard->infEditor().project().shortcuts(), &editor->shortcuts());
        QCOMPARE(f->wizard->infEditor().project().shortcuts().size(), std::size_t(1));
    }
};

QTEST_MAIN(ShortcutEditorTest)
#include "ShortcutEditorTest.moc"
