// The T-13 editor: its option defaults, the two ways of adding programs, run commands,
// Delete's precedence, Back, the close question and Generate's refusal.
#include "WizardFixture.h"
#include "support/Noise.h"
#include "support/ScopedVariable.h"

#include "shell/ui/BusyWindow.h"
#include "shell/ui/StartWindow.h"
#include "t13/ui/T13EditorWindow.h"

#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace pwtest;
using pw::ui::T13EditorWindow;

// init and cleanup wrap every slot. Each test gets a fresh fixture whose T13 editor was opened
// from a shown start window, and it fails if any box came that had no scripted answer.
class T13EditorTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WizardFixture> f;
    // Points into the wizard owned by f, so it is valid only until cleanup resets f.
    T13EditorWindow* editor = nullptr;

    // DemoTool 2.1 from a folder holding setup.exe, run "setup.exe /S", saved beside it.
    std::filesystem::path enterDemoPackage()
    {
        // Puts 7zs.sfx into the program folder. Without an SFX module, Generate stops with its
        // missing-module message.
        pwtest::writeFile(f->programFolder() / "7zs.sfx", "MZ stand-in for the SFX module InstallPath GUIMode");
        pwtest::writeFile(f->scratch() / "Demo" / "setup.exe", "installer");
        control<QLineEdit>(*editor, "Text1").setText("DemoTool");
        control<QLineEdit>(*editor, "Text2").setText("2.1");
        control<QLineEdit>(*editor, "Text5").setText("setup.exe /S");
        // Command6 moves Text5's command into List2 and clears Text5.
        click(*editor, "Command6");
        // Answers are queued before the click that asks, and each box takes the next one. Folders
        // are the default add mode, so Command2 consumes this folder answer.
        f->dialogs.folderAnswers = {QString::fromStdString((f->scratch() / "Demo").string())};
        click(*editor, "Command2");
        const auto output = f->scratch() / "DemoTool_2.1_Addon.7z";
        // The save answer waits for the caller's Generate. The path is returned so the caller can
        // check whether the archive appeared.
        f->dialogs.saveFileAnswers = {QString::fromStdString(output.string())};
        return output;
    }

private slots:
    void init()
    {
        f = std::make_unique<WizardFixture>();
        f->wizard->startWindow().show();
        f->wizard->openT13Editor();
        editor = &f->wizard->t13Editor();
    }
    void cleanup()
    {
        QCOMPARE(f->dialogs.unexpected, 0);
        f.reset();
    }

    void optionsStartAtNliteHighCompressionAndFolders()
    {
        // The defaults are the NLite target and High compression, with Option6 checked for adding
        // folders. Option2 and Option3 switch package() to Rvmi and None.
        const pw::t13::Package package = editor->package();
        QCOMPARE(package.target, pw::t13::Target::NLite);
        QCOMPARE(package.compression, pw::t13::Compression::High);
        QVERIFY(control<QRadioButton>(*editor, "Option6").isChecked());
        control<QRadioButton>(*editor, "Option2").click();
        control<QRadioButton>(*editor, "Option3").click();
        QCOMPARE(editor->package().target, pw::t13::Target::Rvmi);
        QCOMPARE(editor->package().compression, pw::t13::Compression::None);
    }

    void addTakesAFolderOrEveryChosenFile()
    {
        // The first answer adds /soft/Demo. The empty string stands for Cancel, so List1 gets one
        // row and the box title is still recorded.
        f->dialogs.folderAnswers = {QStringLiteral("/soft/Demo"), QString()};
        click(*editor, "Command2");
        click(*editor, "Command2"); // cancelled: nothing added
        QCOMPARE(f->dialogs.shown.back().title, QStringLiteral("请选择文件夹"));

        control<QRadioButton>(*editor, "Option5").click();
        // Option5 switches to files. Every chosen file becomes its own row after the folder, in
        // the order chosen, and the empty list cancels.
        f->dialogs.openFilesAnswers = {{"/dl/a.exe", "/dl/b.msi", "/dl/c.cmd"}, {}};
        click(*editor, "Command2");
        click(*editor, "Command2");
        QCOMPARE(f->dialogs.shown.back().title, QStringLiteral("选择文件"));
        QCOMPARE(rows(*editor, "List1"), (QStringList{"/soft/Demo", "/dl/a.exe", "/dl/b.msi", "/dl/c.cmd"}));
    }

    void runCommandsAreAddedAsTypedEvenEmpty()
    {
        control<QLineEdit>(*editor, "Text5").setText("setup.exe /S");
        click(*editor, "Command6");
        // Text5 was cleared by the first press, so the second press adds an empty row, and both
        // rows reach package().runCommands.
        click(*editor, "Command6");
        QCOMPARE(rows(*editor, "List2"), (QStringList{"setup.exe /S", ""}));
        QVERIFY(control<QLineEdit>(*editor, "Text5").text().isEmpty());
        QCOMPARE(editor->package().runCommands, (std::vector<std::string>{"setup.exe /S", ""}));
    }

    void deleteTakesTheProgramSelectionFirst()
    {
        f->dialogs.folderAnswers = {"/p1", "/p2"};
        click(*editor, "Command2");
        click(*editor, "Command2");
        control<QLineEdit>(*editor, "Text5").setText("one");
        click(*editor, "Command6");
        // With a row selected in both lists, Command4 removes only List1's row, leaving {"/p1"}.
        // Only the next press reaches List2.
        selectRow(*editor, "List1", 1);
        selectRow(*editor, "List2", 0);
        click(*editor, "Command4");
        QCOMPARE(rows(*editor, "List1"), QStringList{"/p1"});
        QCOMPARE(rows(*editor, "List2"), QStringList{"one"});
        click(*editor, "Command4"); // List2's row is still selected
        QCOMPARE(rows(*editor, "List2"), QStringList());
        QCOMPARE(rows(*editor, "List1"), QStringList{"/p1"});
    }

    void backAndNextShowTheSamePackage()
    {
        control<QLineEdit>(*editor, "Text1").setText("DemoTool");
        f->dialogs.folderAnswers = {"/soft/Demo"};
        click(*editor, "Command2");
        // Command5 (Back) hides the editor. Option2 and Next then show the same editor object with
        // its name and programs kept.
        click(*editor, "Command5");
        QVERIFY(editor->isHidden());
        control<QRadioButton>(f->wizard->startWindow(), "Option2").click();
        click(f->wizard->startWindow(), "Command1");
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->package().name, std::string("DemoTool"));
        QCOMPARE(editor->package().programs, std::vector<std::string>{"/soft/Demo"});
    }

    void generateRefusesAMissingNameAndKeepsTheFields()
    {
        control<QLineEdit>(*editor, "Text2").setText("2.1");
        // Text1 is left empty, so Generate shows exactly one message, keeps Text2 and leaves the
        // editor enabled.
        click(*editor, "Command1");
        QCOMPARE(f->dialogs.messages().size(), std::size_t(1));
        QCOMPARE(f->dialogs.messages()[0].text, QStringLiteral("请输入软件名称信息。"));
        QCOMPARE(control<QLineEdit>(*editor, "Text2").text(), QStringLiteral("2.1"));
        QVERIFY(editor->isEnabled());
    }

    void generateMakesTheArchiveAndEmptiesThePackage()
    {
        const auto output = enterDemoPackage();
        control<QLineEdit>(*editor, "Text3").setText("%TEMP%\\DemoTool");
        bool disabledWhileRunning = false;
        // The runner calls this hook just before it waits on a command, so it records whether the
        // editor was disabled during the run.
        f->runner.beforeRunAndWait = [&](const std::string&) { disabledWhileRunning = !editor->isEnabled(); };

        click(*editor, "Command1");

        // The box before the last is the save box, whose suggested name is built from the name and
        // version: "DemoTool" and "2.1" give "DemoTool_2.1_Addon.7z".
        QCOMPARE(f->dialogs.shown[f->dialogs.shown.size() - 2].text, QStringLiteral("DemoTool_2.1_Addon.7z"));
        QCOMPARE(f->dialogs.messages().back().text,
                 QStringLiteral("*********************T13整合包生成成功****************\n已保存为 ") +
                     QString::fromStdString(output.string()));
        // The success message belongs to the editor. Afterwards every field and both lists are
        // emptied, the editor is enabled again and the busy window is hidden.
        QCOMPARE(f->dialogs.messages().back().owner, editor);
        QVERIFY(std::filesystem::exists(output));
        QVERIFY(disabledWhileRunning);
        QVERIFY(editor->isEnabled());
        QVERIFY(f->wizard->busyWindow().isHidden());
        for (const char* box : {"Text1", "Text2", "Text3"})
            QVERIFY(control<QLineEdit>(*editor, box).text().isEmpty());
        QVERIFY(rows(*editor, "List1").isEmpty());
        QVERIFY(rows(*editor, "List2").isEmpty());
    }

    void aRunThatMakesNothingKeepsThePackage()
    {
        const auto output = enterDemoPackage();
        // without copy the installer is never joined, so the packing makes nothing
        ::setenv("PACKWRIGHT_DISABLE_TOOLS", "copy", 1);
        // The variable is removed right after the click so that it reaches only this run.
        click(*editor, "Command1");
        ::unsetenv("PACKWRIGHT_DISABLE_TOOLS");

        QVERIFY(!std::filesystem::exists(output));
        // A run that makes no archive keeps the name, version, program row and command, and
        // re-enables the editor.
        QCOMPARE(control<QLineEdit>(*editor, "Text1").text(), QStringLiteral("DemoTool"));
        QCOMPARE(control<QLineEdit>(*editor, "Text2").text(), QStringLiteral("2.1"));
        QCOMPARE(rows(*editor, "List1").size(), 1);
        QCOMPARE(rows(*editor, "List2"), QStringList{QStringLiteral("setup.exe /S")});
        QVERIFY(editor->isEnabled());
    }

    void closeAsksAndCancelKeepsTheEditor()
    {
        f->dialogs.okCancelAnswers = {false};
        control<QLineEdit>(*editor, "Text1").setText("DemoTool");
        // close() returns false when the scripted ok/cancel answer is false, and the program is
        // not ended. Command3 then ends it with no further question.
        QVERIFY(!editor->close());
        QVERIFY(editor->isVisible());
        QCOMPARE(f->endProgramCalls, 0);
        QCOMPARE(f->dialogs.shown.back().kind, QStringLiteral("okCancel"));
        click(*editor, "Command3");
        QCOMPARE(f->endProgramCalls, 1);
    }

    // Cancel on the busy window while 7-Zip packs: after the Yes the run stops, nothing
    // of it is left, and the package stays in the editor.
    void cancelWhile7ZipPacksKeepsThePackage()
    {
        const auto output = enterDemoPackage();
        // 24 << 20 is 25,165,824 bytes of noise. It keeps 7-Zip packing long enough for the 400 ms
        // timer to fire mid-run.
        const std::string noise = pwtest::noise(24 << 20, 9);
        pwtest::writeFile(f->scratch() / "Demo" / "noise.bin", noise);
        const auto runtime = f->scratch() / "run";
        std::filesystem::create_directories(runtime);
        f->dialogs.yesNoAnswers = {true}; // stop the run
        auto& busy = f->wizard->busyWindow();
        f->runner.beforeRunAndWait = [&](const std::string& line) {
            // The timer is armed only for a run line that names a .bat, so the Cancel click lands
            // while that batch runs.
            if (line.find(".bat") != std::string::npos)
                QTimer::singleShot(400, &busy, [&] { click(busy, "Command1"); });
        };
        {
            // TMPDIR points at runtime only for the click. runtime must be empty afterwards, so
            // the stopped run leaves no work files there.
            const pwtest::ScopedVariable workBase("TMPDIR", runtime.string());
            click(*editor, "Command1");
        }

        // The last box is the yes/no stop question, and no message follows it.
        QCOMPARE(f->dialogs.shown.back().kind, QStringLiteral("yesNo"));
        QVERIFY(f->dialogs.messages().empty());
        QVERIFY(!std::filesystem::exists(output));
        QVERIFY(editor->isEnabled());
        QVERIFY(busy.isHidden());
        QCOMPARE(control<QLineEdit>(*editor, "Text1").text(), QStringLiteral("DemoTool"));
        QCOMPARE(rows(*editor, "List1").size(), 1);
        QVERIFY(std::filesystem::is_empty(runtime));
        // No entry whose name contains ".pwtmp" may remain in the scratch folder.
        for (const auto& e : std::filesystem::directory_iterator(f->scratch().path()))
            QVERIFY2(e.path().filename().string().find(".pwtmp") == std::string::npos, e.path().c_str());
    }
};

// QTEST_MAIN runs init, the slot and cleanup for each test. The moc include is needed for the
// Q_OBJECT class defined in this .cpp.
QTEST_MAIN(T13EditorTest)
#include "T13EditorTest.moc"
