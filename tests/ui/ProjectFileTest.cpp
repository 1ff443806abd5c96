// Project files in the windows: Save and Open in both editors, the title with its mark,
// the questions over unsaved changes, refused files that change nothing, the start
// window's recent projects, and the window's project building the window's pack.
#include "WizardFixture.h"

#include "infpack/ui/FolderBrowser.h"
#include "infpack/ui/InfEditorWindow.h"
#include "shell/ui/EditorProjectFile.h"
#include "shell/ui/StartWindow.h"
#include "support/RunProgram.h"
#include "t13/ui/T13EditorWindow.h"

#include <QAction>
#include <QKeySequence>
#include <QRadioButton>
#include <QTest>

using namespace pwtest;
using pw::ui::InfEditorWindow;
using pw::ui::T13EditorWindow;
namespace fs = std::filesystem;

// Each test drives the wizard's windows and queues every dialog answer before the action that
// shows that dialog. It then checks the windows, the files written and the dialogs recorded, and
// cleanup fails any test that left a dialog without an answer.
class ProjectFileTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WizardFixture> f;
    std::unique_ptr<WizardFixture> earlier; // its scratch folder holds the projects
    std::unique_ptr<TempDir> config; // the user's settings, kept across the wizards of one test

    // Each wizard gets the same locale code, the shipped languages and a settings file inside
    // config. Two wizards made in one test therefore read and write the same user settings. config
    // must already exist, which init ensures.
    std::unique_ptr<WizardFixture> makeWizard()
    {
        return std::make_unique<WizardFixture>("0804", Languages::Shipped, *config / "packwright.conf");
    }

    // A second wizard with the same user settings, as after closing the program.
    void restart()
    {
        // This checks the first wizard's dialogs before it is swapped out, so a missing answer is
        // caught there. The first wizard is moved into earlier instead of being destroyed, so it
        // lives on until cleanup.
        QCOMPARE(f->dialogs.unexpected, 0);
        earlier = std::move(f);
        f = makeWizard();
    }

    // The action is looked up by object name among the window's children. If it is missing,
    // QVERIFY2 records a failure naming the action and returns from this helper before anything is
    // triggered.
    static void trigger(QWidget& window, const char* action)
    {
        auto* found = window.findChild<QAction*>(action);
        QVERIFY2(found != nullptr, action);
        found->trigger();
    }

    static QString text(QWidget& window, const char* box) { return control<QLineEdit>(window, box).text(); }

    // The wizard opens the INF editor, and the same window object is returned for the test to fill
    // in.
    InfEditorWindow& openInfEditor()
    {
        f->wizard->openInfEditor();
        return f->wizard->infEditor();
    }

    // MyApp 1.0: a folder, a registry file and an advanced file, all beside the project.
    fs::path enterInfProject(InfEditorWindow& editor)
    {
        // The folder name is not ASCII, so the paths that are saved, reopened and shown in dialogs
        // are not plain ASCII either.
        const fs::path home = f->scratch() / "项目";
        writeFile(home / "MyApp" / "app.exe", "program");
        writeFile(home / "MyApp" / "bin" / "x.dll", "library");
        writeFile(home / "extra.sys", "driver");
        // A minimal REGEDIT4 file with CRLF line ends; the project refers to it through the
        // registry box.
        writeFile(home / "app.reg", "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MyApp]\r\n\"Mode\"=\"fast\"\r\n");
        control<QLineEdit>(editor, "Text1").setText("MyApp");
        control<QLineEdit>(editor, "Text2").setText("1.0");
        // The website holds '?', ';' and '#'. The save test expects this text in the file exactly
        // as typed, and expects it back unchanged after reopening.
        control<QLineEdit>(editor, "Text5").setText(QStringLiteral("example.org/?a=1;b#c"));
        control<QLineEdit>(editor, "Text3").setText(QString::fromStdString((home / "app.reg").string()));
        editor.folderBrowser().setCurrentFolder(home / "MyApp");
        // This adds the browsed folder, which after reopening is the single row of List7.
        click(editor, "Command2");
        selectRow(editor, "List18", 1);
        control<QRadioButton>(editor, "Option2").click();
        // The answer must be queued before Command4, because that command asks for files through
        // the openFiles dialog. extra.sys then shows up as the one row of List14.
        f->dialogs.openFilesAnswers.push_back({QString::fromStdString((home / "extra.sys").string())});
        click(editor, "Command4");
        return home;
    }

private slots:
    // Each test gets a fresh settings folder, so recent projects from one test never show in
    // another. The start window is shown the way the program starts.
    void init()
    {
        config = std::make_unique<TempDir>();
        f = makeWizard();
        f->wizard->startWindow().show();
    }
    // The current wizard is checked for unanswered dialogs before both wizards are destroyed.
    void cleanup()
    {
        QCOMPARE(f->dialogs.unexpected, 0);
        f.reset();
        earlier.reset();
    }

    void theCommandsHaveTheUsualKeys()
    {
        // Both editors are cast to QWidget* so the braced list has a single element type. Their
        // actions are checked without opening either window.
        for (QWidget* editor : {static_cast<QWidget*>(&f->wizard->infEditor()), static_cast<QWidget*>(&f->wizard->t13Editor())}) {
            QCOMPARE(editor->findChild<QAction*>("OpenProject")->shortcut(), QKeySequence(QKeySequence::Open));
            QCOMPARE(editor->findChild<QAction*>("SaveProject")->shortcut(), QKeySequence(QKeySequence::Save));
            QCOMPARE(editor->findChild<QAction*>("SaveProjectAs")->shortcut(), QKeySequence(QKeySequence::SaveAs));
            // the window holds them, so they work while the menu is closed
            QVERIFY(editor->actions().contains(editor->findChild<QAction*>("SaveProject")));
        }
    }

    void infSaveThenOpenGivesTheSameEditorAndTheTitleFollows()
    {
        InfEditorWindow& editor = openInfEditor();
        const QString ownTitle = editor.windowTitle();
        const fs::path home = enterInfProject(editor);
        // Entering a project marks it unsaved even though no file has been chosen yet.
        QVERIFY(editor.projectFile().unsaved());
        QCOMPARE(editor.windowTitle(), ownTitle); // no file, no name and no mark

        // The answer has no extension. The file that appears is myapp.pwproj, so the extension is
        // added on save.
        f->dialogs.saveFileAnswers.push_back(QString::fromStdString((home / "myapp").string()));
        trigger(editor, "SaveProject");
        QCOMPARE(f->dialogs.shown.back().kind, QStringLiteral("saveFile"));
        const fs::path file = home / "myapp.pwproj";
        QVERIFY(fs::exists(file));
        // "[*]" is Qt's placeholder for the modified mark. It stays in the title text and is drawn
        // only while isWindowModified is true.
        QVERIFY(editor.windowTitle().startsWith(QStringLiteral("myapp.pwproj[*] - ")));
        QVERIFY(!editor.isWindowModified());
        const std::string saved = readFile(file);
        // Both the folder and the registry file lie beside the project. They are stored relative
        // to it, as "MyApp" and "app.reg".
        QVERIFY(saved.find("path = MyApp\n") != std::string::npos);
        QVERIFY(saved.find("registry = app.reg\n") != std::string::npos);
        QVERIFY(saved.find("website = example.org/?a=1;b#c\n") != std::string::npos);

        // The modified state follows a comparison with what was saved. Changing 1.0 to 2.0 sets
        // it, and typing 1.0 again clears it.
        control<QLineEdit>(editor, "Text2").setText("2.0");
        QVERIFY(editor.isWindowModified());
        control<QLineEdit>(editor, "Text2").setText("1.0");
        QVERIFY(!editor.isWindowModified()); // back as saved: nothing to lose

        // The project is reopened in a new wizard, so nothing can come from the first editor's
        // memory.
        restart();
        InfEditorWindow& again = openInfEditor();
        f->dialogs.openFileAnswers.push_back(QString::fromStdString(file.string()));
        trigger(again, "OpenProject");
        QCOMPARE(f->dialogs.shown.back().kind, QStringLiteral("openFile"));
        QCOMPARE(text(again, "Text1"), QStringLiteral("MyApp"));
        QCOMPARE(text(again, "Text2"), QStringLiteral("1.0"));
        QCOMPARE(text(again, "Text5"), QStringLiteral("example.org/?a=1;b#c"));
        // The relative names stored in the file come back as absolute paths, resolved against the
        // project's folder.
        QCOMPARE(text(again, "Text3"), QString::fromStdString((home / "app.reg").string()));
        QCOMPARE(rows(again, "List7"), QStringList{QString::fromStdString((home / "MyApp").string())});
        QCOMPARE(rows(again, "List8"), QStringList{"16422"});
        QCOMPARE(rows(again, "List14"), QStringList{QString::fromStdString((home / "extra.sys").string())});
        QCOMPARE(rows(again, "List16"), QStringList{"100"});
        QVERIFY(control<QRadioButton>(again, "Option2").isChecked());
        QVERIFY(!again.isWindowModified());
        QVERIFY(again.windowTitle().startsWith(QStringLiteral("myapp.pwproj")));

        // Save As to a file that is there asks first; No keeps both as they were
        writeFile(home / "other.pwproj", "[packwright]\nformat = 1\n[t13]\nname = x\nversion = 1\n");
        f->dialogs.saveFileAnswers.push_back(QString::fromStdString((home / "other.pwproj").string()));
        // Assigning replaces the whole queue, so exactly one "No" is ready for the overwrite
        // question.
        f->dialogs.yesNoAnswers = {false};
        trigger(again, "SaveProjectAs");
        QCOMPARE(f->dialogs.shown.back().kind, QStringLiteral("yesNo"));
        // The other file still holds its [t13] section, so it was not overwritten. The title still
        // names myapp.pwproj, so the editor did not switch files.
        QVERIFY(readFile(home / "other.pwproj").find("[t13]") != std::string::npos);
        QVERIFY(again.windowTitle().startsWith(QStringLiteral("myapp.pwproj")));
    }

    void refusedFilesChangeNothing()
    {
        InfEditorWindow& editor = openInfEditor();
        enterInfProject(editor);
        const QString title = editor.windowTitle();
        const fs::path bad = f->scratch() / "bad.pwproj";
        const struct {
            const char* text;
            const char* named;
        } cases[] = {
            {"[packwright]\nformat = 1\n[inf]\nname = A\nversion = 1\ncolour = red\n", "bad.pwproj，第 6 行，键“colour”"},
            {"[packwright]\nformat = 9\n[inf]\nname = A\nversion = 1\n", "bad.pwproj，第 2 行，键“format”"},
            {"[packwright]\nformat = 1\n[inf]\nversion = 1\n", "bad.pwproj，第 3 行，键“name”"},
            {"[packwright]\nformat = 1\n[inf]\nname = A\nversion = 1\n[inf.source]\npath = a\ncode = 5\n",
             "bad.pwproj，第 8 行，键“code”"},
            {"[packwright]\nformat = 1\n[t13]\nname = A\nversion = 1\n", "是 T-13 项目"},
        };
        for (const auto& c : cases) {
            writeFile(bad, c.text);
            // enterInfProject left edits unsaved, and each refusal leaves them so. Every open
            // therefore asks first, and each pass needs its own answer.
            f->dialogs.okCancelAnswers.push_back(true); // let the unsaved edits go
            f->dialogs.openFileAnswers.push_back(QString::fromStdString(bad.string()));
            trigger(editor, "OpenProject");
            // The error is the last dialog, shown after the question and the file dialog.
            QCOMPARE(f->dialogs.shown.back().kind, QStringLiteral("message"));
            QVERIFY2(f->dialogs.shown.back().text.contains(QString::fromUtf8(c.named)),
                     qPrintable(f->dialogs.shown.back().text));
            QCOMPARE(text(editor, "Text1"), QStringLiteral("MyApp"));
            QCOMPARE(rows(editor, "List7").size(), 1);
            QCOMPARE(rows(editor, "List14").size(), 1);
            QCOMPARE(editor.windowTitle(), title);
        }

        // declining the question over unsaved changes opens nothing
        f->dialogs.okCancelAnswers = {false};
        // The count proves that only the question appears; no file dialog follows a declined
        // question.
        const std::size_t shown = f->dialogs.shown.size();
        trigger(editor, "OpenProject");
        QCOMPARE(f->dialogs.shown.size(), shown + 1);
        QCOMPARE(f->dialogs.shown.back().text, QStringLiteral("当前项目有未保存的修改。放弃这些修改吗？"));
        QCOMPARE(text(editor, "Text1"), QStringLiteral("MyApp"));
    }

    void closingOverUnsavedChangesOfAProjectAsks()
    {
        T13EditorWindow& editor = f->wizard->t13Editor();
        f->wizard->openT13Editor();
        control<QLineEdit>(editor, "Text1").setText("DemoTool");
        f->dialogs.saveFileAnswers.push_back(QString::fromStdString((f->scratch() / "demo.pwproj").string()));
        trigger(editor, "SaveProject");
        QVERIFY(!editor.isWindowModified());

        control<QLineEdit>(editor, "Text2").setText("2.1");
        // Two answers are queued: one for the window's close and one for Exit. Both decline.
        f->dialogs.okCancelAnswers = {false, false};
        // close() returns false because the window refused the close event.
        QVERIFY(!editor.close());
        click(editor, "Command3"); // Exit, too, asks for an open project
        QCOMPARE(f->endProgramCalls, 0);
        QCOMPARE(f->dialogs.shown.back().text, QStringLiteral("当前项目有未保存的修改。放弃这些修改吗？"));
        // After an accepted question, Exit ends the program once.
        f->dialogs.okCancelAnswers = {true};
        click(editor, "Command3");
        QCOMPARE(f->endProgramCalls, 1);
    }

    void theStartWindowOpensRecentProjectsInTheirEditor()
    {
        T13EditorWindow& t13 = f->wizard->t13Editor();
        f->wizard->openT13Editor();
        control<QLineEdit>(t13, "Text1").setText(QStringLiteral("演示"));
        control<QLineEdit>(t13, "Text5").setText("setup.exe /S");
        // This adds the command in Text5, which after reopening is the only row of List2.
        click(t13, "Command6");
        control<QRadioButton>(t13, "Option2").click();
        const fs::path t13File = f->scratch() / "t13.pwproj";
        f->dialogs.saveFileAnswers.push_back(QString::fromStdString(t13File.string()));
        trigger(t13, "SaveProject");
        InfEditorWindow& inf = openInfEditor();
        const fs::path home = enterInfProject(inf);
        f->dialogs.saveFileAnswers.push_back(QString::fromStdString((home / "inf.pwproj").string()));
        trigger(inf, "SaveProject");

        restart(); // the list outlives the program
        pw::ui::StartWindow& start = f->wizard->startWindow();
        start.show();
        // The list is ordered newest first. inf.pwproj was saved after t13.pwproj.
        QCOMPARE(rows(start, "RecentProjects"), (QStringList{"inf.pwproj", "t13.pwproj"}));
        // Index 1 is t13.pwproj. It opens in the T-13 editor and the start window hides.
        start.openRecentProject(1);
        T13EditorWindow& opened = f->wizard->t13Editor();
        QVERIFY(opened.isVisible());
        QVERIFY(start.isHidden());
        QCOMPARE(text(opened, "Text1"), QStringLiteral("演示"));
        QCOMPARE(rows(opened, "List2"), QStringList{"setup.exe /S"});
        QCOMPARE(opened.package().target, pw::t13::Target::Rvmi);
        // Opening a project moves it to the front of the list.
        QCOMPARE(rows(start, "RecentProjects"), (QStringList{"t13.pwproj", "inf.pwproj"}));

        click(opened, "Command5"); // back
        f->dialogs.openFileAnswers.push_back(QString::fromStdString((home / "inf.pwproj").string()));
        // The start window's own Open command asks through the file dialog. It opens the INF
        // project in the INF editor.
        click(start, "OpenProject");
        QVERIFY(f->wizard->infEditor().isVisible());
        QCOMPARE(text(f->wizard->infEditor(), "Text1"), QStringLiteral("MyApp"));

        // a project that is gone is refused where it was asked for
        click(f->wizard->infEditor(), "Command9");
        // Opening inf.pwproj put it first again, so index 1 is once more the t13 file removed
        // here.
        fs::remove(t13File);
        start.openRecentProject(1);
        QCOMPARE(f->dialogs.shown.back().kind, QStringLiteral("message"));
        // The refusal is a message, and the start window stays up instead of handing over to an
        // editor.
        QVERIFY(start.isVisible());
    }

    // The window's Save, then the command line's build, gives the pack the window's
    // Generate gives; and the open project stays in the editor after Generate.
    void theSavedProjectBuildsTheWindowsPack()
    {
        // A fixed timestamp lets the window build and the command-line build produce
        // byte-identical packs.
        qputenv("SOURCE_DATE_EPOCH", "1210000000");
        InfEditorWindow& editor = openInfEditor();
        const fs::path home = enterInfProject(editor);
        f->dialogs.saveFileAnswers.push_back(QString::fromStdString((home / "myapp.pwproj").string()));
        trigger(editor, "SaveProject");
        const fs::path windowPack = home / "window.cab";
        f->dialogs.saveFileAnswers.push_back(QString::fromStdString(windowPack.string()));
        // Generate asks where to save through the save dialog, answered with window.cab.
        click(editor, "Command11");
        QVERIFY(fs::exists(windowPack));
        QCOMPARE(rows(editor, "List7").size(), 1); // kept for the next build
        QCOMPARE(rows(editor, "List14").size(), 1);

        // The command-line run gets its own program folder through the environment variable, apart
        // from the wizard's.
        fs::create_directories(f->scratch() / "cli");
        const ProgramResult built = runPackwright(
            {"inf", "--project", (home / "myapp.pwproj").string(), "-o", (home / "cli.cab").string()}, {},
            {"SOURCE_DATE_EPOCH=1210000000", "PACKWRIGHT_PROGRAM_FOLDER=" + (f->scratch() / "cli").string()});
        QVERIFY2(built.exitCode == 0, built.err.c_str());
        // The comparison is byte for byte, so any difference in content or stamping fails it.
        QVERIFY2(readFile(home / "cli.cab") == readFile(windowPack), "the project built another pack");

        // the pack's place is part of the project now
        QVERIFY(editor.isWindowModified());
        trigger(editor, "SaveProject");
        QVERIFY(readFile(home / "myapp.pwproj").find("output = window.cab\n") != std::string::npos);
        // Unsetting the timestamp keeps it from reaching the tests that follow.
        qunsetenv("SOURCE_DATE_EPOCH");
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test, with init before it and
// cleanup after it.
QTEST_MAIN(ProjectFileTest)
#include "ProjectFileTest.moc"
