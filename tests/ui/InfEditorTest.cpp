// The INF pack editor: the project rows it keeps and how its commands change them, the
// advanced box, the close question, and Generate driven through the real engine.
#include "WizardFixture.h"
#include "support/Noise.h"
#include "support/ScopedVariable.h"

#include "infpack/ui/FolderBrowser.h"
#include "infpack/ui/InfEditorWindow.h"
#include "shell/CommandRunner.h"
#include "shell/ui/BusyWindow.h"
#include "shell/ui/StartWindow.h"
#include "shortcuts/ui/ShortcutEditorWindow.h"

#include <QCheckBox>
#include <QFileSystemModel>
#include <QDir>
#include <QScrollBar>
#include <QTreeView>
#include <QGroupBox>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <sstream>

using namespace pwtest;
using pw::ui::InfEditorWindow;

namespace {

// Gathers every path below the folder, at any depth, as one sorted list, so two listings taken at
// different times compare equal exactly when nothing was added or removed.
QStringList namesIn(const std::filesystem::path& folder)
{
    QStringList names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        names << QString::fromStdString(e.path().string());
    // Directory iteration order is unspecified, so the sort is what makes two listings comparable.
    names.sort();
    return names;
}

} // namespace

// Every slot gets a fresh fixture and editor from init, and cleanup fails the slot if any dialog
// appeared that the fixture had no answer queued for.
class InfEditorTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WizardFixture> f;
    // Non-owning pointer into the wizard held by the fixture; it is reassigned in init and dangles
    // once cleanup resets the fixture.
    InfEditorWindow* editor = nullptr;

    // A failed QVERIFY returns only from this helper, so the calling slot goes on to the click and
    // fails on its later checks instead.
    void addFolder(const std::filesystem::path& folder)
    {
        // setCurrentFolder returns false when the browser turns the folder down, and then nothing
        // is clicked.
        QVERIFY(editor->folderBrowser().setCurrentFolder(folder));
        click(*editor, "Command2");
    }

private slots:
    void init()
    {
        f = std::make_unique<WizardFixture>();
        f->wizard->startWindow().show();
        // The start window is shown first so the editor opens from it, the way a user reaches it.
        f->wizard->openInfEditor();
        editor = &f->wizard->infEditor();
    }
    void cleanup()
    {
        // This runs before the reset, while the fixture's dialog count still exists.
        QCOMPARE(f->dialogs.unexpected, 0);
        f.reset();
    }

    // Each add stores the code currently chosen in List5, so a selection carries over to later
    // adds until it changes. Traced: folder a gets the default 16422, row 2 gives 10 for both b
    // and c, row 1 gives "01" for d with its leading zero kept as text, and row 26 gives "x",
    // whose caption is the invalid text. List8 therefore reads 16422, 10, 10, 01, x in the same
    // order as List7.
    void addStoresTheSelectedCodeOrTheDefault()
    {
        std::vector<std::filesystem::path> folders;
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            folders.push_back(f->scratch() / name);
            std::filesystem::create_directories(folders.back());
        }
        addFolder(folders[0]);
        QCOMPARE(caption(*editor, "Label1"), QStringLiteral("(默认)16422代码,系统路径:Program Files"));
        selectRow(*editor, "List5", 2); // "10"
        QCOMPARE(caption(*editor, "Label1"), QStringLiteral("%windir%"));
        addFolder(folders[1]);
        addFolder(folders[2]);
        selectRow(*editor, "List5", 1); // "01" keeps its zero
        addFolder(folders[3]);
        selectRow(*editor, "List5", 26);
        QCOMPARE(caption(*editor, "Label1"), QStringLiteral("无效定义"));
        addFolder(folders[4]);
        QCOMPARE(rows(*editor, "List8"), (QStringList{"16422", "10", "10", "01", "x"}));
        QCOMPARE(rows(*editor, "List7").size(), 5);
        QCOMPARE(rows(*editor, "List7").front(), QString::fromStdString(folders[0].string()));
    }

    // The second add of the same folder and the add of the program's own folder are each refused
    // with a message. The two texts arrive in that order, and List7 keeps only the first row.
    void addRefusesAFolderListedAlreadyOrTheProgramsOwn()
    {
        const auto a = f->scratch() / "a";
        std::filesystem::create_directories(a);
        addFolder(a);
        addFolder(a);
        addFolder(f->programFolder());
        QCOMPARE(rows(*editor, "List7"), QStringList{QString::fromStdString(a.string())});
        QCOMPARE(f->dialogs.messages().size(), std::size_t(2));
        QVERIFY(f->dialogs.messages()[0].text.contains(QStringLiteral("已在列表中")));
        QVERIFY(f->dialogs.messages()[1].text.contains(QStringLiteral("Packwright 自己的文件夹")));
    }

    void deleteTakesTheFolderSelectionFirstAndKeepsRowsTogether()
    {
        for (const char* name : {"a", "b", "c"}) {
            std::filesystem::create_directories(f->scratch() / name);
            // name[0] - 'a' + 2 maps a, b, c to rows 2, 3, 4, so folder a is stored with 10, b
            // with 11 and c with 12.
            selectRow(*editor, "List5", name[0] - 'a' + 2); // codes 10, 11, 12
            addFolder(f->scratch() / name);
        }
        // With rows chosen in both lists, the folder list wins: row 0 (folder a, code 10) goes
        // from both lists, not code row 2.
        selectRow(*editor, "List7", 0);
        selectRow(*editor, "List8", 2);
        click(*editor, "Command6");
        QCOMPARE(rows(*editor, "List8"), (QStringList{"11", "12"}));
        QVERIFY(rows(*editor, "List7").front().endsWith("/b"));

        // After the first delete the lists hold b/11 and c/12, so code row 1 removes 12 together
        // with folder c.
        selectRow(*editor, "List8", 1); // the code list alone also deletes
        click(*editor, "Command6");
        QCOMPARE(rows(*editor, "List8"), QStringList{"11"});
        QVERIFY(rows(*editor, "List7").front().endsWith("/b"));

        click(*editor, "Command6"); // nothing selected: nothing happens
        QCOMPARE(rows(*editor, "List7").size(), 1);
        // An empty shown list proves the click with no selection raised no message either.
        QVERIFY(f->dialogs.shown.empty());
    }

    // With no List18 row chosen, Command4 shows exactly one message and opens no file dialog, so
    // List14 stays empty.
    void advancedAddNeedsASetupDirCode()
    {
        click(*editor, "Command4");
        QCOMPARE(f->dialogs.shown.size(), std::size_t(1));
        QCOMPARE(f->dialogs.shown[0].kind, QStringLiteral("message"));
        QCOMPARE(f->dialogs.shown[0].text, QStringLiteral("请选择高级代码地址"));
        QVERIFY(rows(*editor, "List14").isEmpty());
    }

    // List14, List16 and List17 run in parallel, one row per advanced file. Every file picked in
    // one dialog gets the method and code in force at the time: the three first files get 1 and
    // 1981, and d.exe, picked after Option2 and List18 row 1, gets 100 and 2. The cancelled
    // dialog, an empty answer, adds no row.
    void advancedAddTakesEveryChosenFileWithTheCurrentMethodAndCode()
    {
        const QString dir = QString::fromStdString(f->scratch().path().string());
        selectRow(*editor, "List18", 154);
        QCOMPARE(caption(*editor, "Label3"), QStringLiteral("\\windows\\Web\\Wallpaper"));
        f->dialogs.openFilesAnswers.push_back({dir + "/a.sys", dir + "/b.dll", dir + "/c.txt"});
        click(*editor, "Command4");
        QCOMPARE(f->dialogs.shown.back().title, QStringLiteral("选择文件"));
        QCOMPARE(f->dialogs.shown.back().text, QStringLiteral("所有类型的文件(*.*)|*.*"));

        control<QRadioButton>(*editor, "Option2").click();
        selectRow(*editor, "List18", 1);
        f->dialogs.openFilesAnswers.push_back({dir + "/d.exe"});
        click(*editor, "Command4");
        f->dialogs.openFilesAnswers.push_back({}); // cancelled
        click(*editor, "Command4");

        QCOMPARE(rows(*editor, "List14"), (QStringList{dir + "/a.sys", dir + "/b.dll", dir + "/c.txt", dir + "/d.exe"}));
        QCOMPARE(rows(*editor, "List16"), (QStringList{"1", "1", "1", "100"}));
        QCOMPARE(rows(*editor, "List17"), (QStringList{"1981", "1981", "1981", "2"}));
        // The project keeps only the file name, so index 1 holds b.dll while the list shows the
        // full path.
        const auto& files = editor->project().advancedFiles();
        QCOMPARE(files[1].name, std::string("b.dll"));

        // Unlike the folder lists, where the code list alone deletes, a List16 selection alone
        // makes Command8 delete nothing; only a List14 row counts.
        selectRow(*editor, "List16", 0); // the method list alone deletes nothing
        click(*editor, "Command8");
        QCOMPARE(rows(*editor, "List14").size(), 4);
        selectRow(*editor, "List14", 1);
        click(*editor, "Command8");
        QCOMPARE(rows(*editor, "List14"), (QStringList{dir + "/a.sys", dir + "/c.txt", dir + "/d.exe"}));
        QCOMPARE(rows(*editor, "List16"), (QStringList{"1", "1", "100"}));
        // Removing b.dll shifts c.txt to index 1 in the project as well as in all three lists.
        QCOMPARE(editor->project().advancedFiles()[1].name, std::string("c.txt"));
    }

    void advancedBoxOnlyChangesTheHeight()
    {
        // The advanced height is 8775 twips against 5850 without it, 2925 twips more.
        QCOMPARE(InfEditorWindow::windowHeightTwips(false), 5850);
        QCOMPARE(InfEditorWindow::windowHeightTwips(true), 8775);
        auto& advancedFrame = control<QGroupBox>(*editor, "Frame15");
        auto& descriptionFrame = control<QGroupBox>(*editor, "Frame1");
        // Frame15 starts at or below the window's bottom edge, so it is out of sight, while Frame1
        // lies fully inside.
        QVERIFY(advancedFrame.geometry().top() >= editor->height());
        QVERIFY(descriptionFrame.geometry().bottom() < editor->height());

        // A row is added first so that the final check shows toggling the box keeps the advanced
        // rows.
        selectRow(*editor, "List18", 0);
        f->dialogs.openFilesAnswers.push_back({"/x/a.sys"});
        click(*editor, "Command4");
        control<QCheckBox>(*editor, "Check1").click();
        QVERIFY(advancedFrame.geometry().bottom() < editor->height());
        control<QCheckBox>(*editor, "Check1").click();
        QVERIFY(advancedFrame.geometry().top() >= editor->height());
        QCOMPARE(rows(*editor, "List14"), QStringList{"/x/a.sys"});
    }

    void registryDialogReplacesOnChoiceAndKeepsOnCancel()
    {
        // Answers are used in order: the first click gets /x/one.reg and the second a cancel
        // (nullopt).
        f->dialogs.openFileAnswers.push_back(QStringLiteral("/x/one.reg"));
        f->dialogs.openFileAnswers.push_back(std::nullopt);
        click(*editor, "Command7");
        QCOMPARE(f->dialogs.shown.back().text, QStringLiteral("注册表文件 (*.reg)|*.reg|所有文件 (*.*)|*.*|"));
        click(*editor, "Command7");
        // After the cancelled second dialog the text and the project still hold the first choice.
        QCOMPARE(control<QLineEdit>(*editor, "Text3").text(), QStringLiteral("/x/one.reg"));
        QCOMPARE(editor->project().registryFile, std::filesystem::path("/x/one.reg"));
    }

    void theTreeStartsAtHomeWithNothingChosen()
    {
        QTreeView& tree = editor->folderBrowser().folderTree();
        auto* model = qobject_cast<QFileSystemModel*>(tree.model());
        // QFileSystemModel is rooted at the home folder, but nothing in it is current or selected
        // yet.
        QCOMPARE(model->filePath(tree.rootIndex()), QDir::homePath());
        QVERIFY(editor->folderBrowser().currentFolder().empty());
        QVERIFY(!tree.selectionModel()->hasSelection());
        // Add with nothing chosen says so and adds nothing, the program's folder least of all
        click(*editor, "Command2");
        // Exactly one message, and List7 stays empty, so Add does not fall back to any folder when
        // none is chosen.
        QCOMPARE(f->dialogs.messages().size(), std::size_t(1));
        QVERIFY(f->dialogs.messages()[0].text.contains(QStringLiteral("请先在文件夹树中选择")));
        QVERIFY(rows(*editor, "List7").isEmpty());
    }

    // Long names deep down: the chosen folder's name comes into view, and moving in the
    // tree or expanding a folder does not throw it sideways.
    void theTreeScrollsSidewaysOnlyToShowAName()
    {
        // Eight levels each named "levelN_" plus 40 letters make a path far wider than the 150 px
        // tree, so reaching the deepest name needs sideways scrolling.
        std::filesystem::path deep = f->scratch().path();
        for (int level = 0; level < 8; ++level)
            deep /= "level" + std::to_string(level) + "_" + std::string(40, 'n');
        // "child" gives the deepest folder exactly one subfolder to load on expand; "sibling" sits
        // beside it for the later move.
        std::filesystem::create_directories(deep / "child");
        std::filesystem::create_directories(deep.parent_path() / "sibling");
        QWidget frame;
        frame.resize(200, 300);
        // The browser is built on a bare frame with the scratch folder as its place and the
        // scratch folder as start, independent of the editor.
        pw::ui::FolderBrowser browser(frame, {f->scratch().path().string()}, {}, f->scratch().path());
        QTreeView& tree = browser.folderTree();
        tree.setGeometry(0, 0, 150, 250);
        frame.show();
        auto* model = qobject_cast<QFileSystemModel*>(tree.model());
        QVERIFY(browser.setCurrentFolder(deep));
        // The current row counts as in view when its rectangle is valid, its left edge lies within
        // the viewport's width and it meets the viewport.
        const auto nameInView = [&] {
            const QRect row = tree.visualRect(tree.currentIndex());
            return row.isValid() && row.left() >= 0 && row.left() < tree.viewport()->width() &&
                   tree.viewport()->rect().intersects(row);
        };
        // QTRY waits because QFileSystemModel fills in its rows in the background, so the deep
        // index exists only after loading.
        QTRY_COMPARE(model->filePath(tree.currentIndex()), QString::fromStdString(deep.string()));
        QTRY_VERIFY(nameInView());
        // A value above zero proves the view scrolled sideways to bring the name in.
        QVERIFY(tree.horizontalScrollBar()->value() > 0);

        const int sideways = tree.horizontalScrollBar()->value();
        tree.expand(tree.currentIndex());
        // Waits until the single "child" row has loaded, so any scrolling caused by the expand has
        // happened before the move.
        QTRY_VERIFY(model->rowCount(tree.currentIndex()) == 1);
        tree.setCurrentIndex(model->index(QString::fromStdString((deep.parent_path() / "sibling").string())));
        // Lets the handling of the current-index change run before the scroll position is
        // compared.
        QCoreApplication::processEvents();
        QCOMPARE(browser.currentFolder(), deep.parent_path() / "sibling");
        // Moving to the sibling leaves the sideways scroll exactly where it was, and the new name
        // is still visible.
        QCOMPARE(tree.horizontalScrollBar()->value(), sideways);
        QVERIFY(nameInView());
    }

    void anUnreadableFolderKeepsThePreviousOneCurrent()
    {
        const auto good = f->scratch() / "good";
        const auto locked = f->scratch() / "locked";
        std::filesystem::create_directories(good);
        std::filesystem::create_directories(locked);
        QWidget frame;
        // The check passed in accepts every folder but locked, so only locked is refused.
        pw::ui::FolderBrowser browser(frame, {"/", f->scratch().path().string()},
                                      [&](const std::filesystem::path& p) { return p != locked; });
        QVERIFY(browser.setCurrentFolder(good));
        // The refusal is reported by the false return; the current folder stays good.
        QVERIFY(!browser.setCurrentFolder(locked));
        QCOMPARE(browser.currentFolder(), good);
        // A click in the tree on it is turned back as well.
        auto* model = qobject_cast<QFileSystemModel*>(browser.folderTree().model());
        // Picking locked in the tree is undone: both the browser's folder and the tree's current
        // index return to good.
        browser.folderTree().setCurrentIndex(model->index(QString::fromStdString(locked.string())));
        QCOMPARE(browser.currentFolder(), good);
        QCOMPARE(model->filePath(browser.folderTree().currentIndex()), QString::fromStdString(good.string()));
        // An accepted pick in the tree does change the current folder.
        browser.folderTree().setCurrentIndex(model->index(QString::fromStdString(f->scratch().path().string())));
        QCOMPARE(browser.currentFolder(), f->scratch().path());
        // Built without a check, the browser still refuses a folder that was never created.
        pw::ui::FolderBrowser real(frame, {"/"});
        QVERIFY(!real.setCurrentFolder(f->scratch() / "gone"));
    }

    void nextAndBackKeepTheProject()
    {
        control<QLineEdit>(*editor, "Text1").setText("MyApp");
        addFolder(f->scratch().path());
        // Command9 hides the editor and shows the start window, whose Command1 brings back the
        // same editor with its text and row intact.
        click(*editor, "Command9");
        QVERIFY(editor->isHidden());
        QVERIFY(f->wizard->startWindow().isVisible());
        click(f->wizard->startWindow(), "Command1");
        QVERIFY(editor->isVisible());
        QCOMPARE(control<QLineEdit>(*editor, "Text1").text(), QStringLiteral("MyApp"));
        QCOMPARE(rows(*editor, "List7").size(), 1);
    }

    void closeAsksFirstAndExitDoesNot()
    {
        // The first close is answered Cancel and the second OK, in that order.
        f->dialogs.okCancelAnswers = {false, true};
        // close() returns false when the question is cancelled, so the window stays and the
        // program is not ended.
        QVERIFY(!editor->close());
        QVERIFY(editor->isVisible());
        QCOMPARE(f->endProgramCalls, 0);
        // Chinese: exit entry and a full-width question mark under the window title.
        QCOMPARE(f->dialogs.shown.back().text, QStringLiteral("退出？"));
        QCOMPARE(f->dialogs.shown.back().title, QStringLiteral("NLITEPackwrightV3.0"));
        editor->close();
        QCOMPARE(f->endProgramCalls, 1);
        // Command3 ends the program without a question: the dialog count stays at the two close
        // questions.
        click(*editor, "Command3");
        QCOMPARE(f->endProgramCalls, 2);
        QCOMPARE(f->dialogs.shown.size(), std::size_t(2));
    }

    void generateRefusesAnEmptyProjectAndKeepsIt()
    {
        control<QLineEdit>(*editor, "Text1").setText("MyApp");
        // Text1 is filled but no folder is listed, so Generate stops with one message; the editor
        // staying enabled shows no run began.
        click(*editor, "Command11");
        QCOMPARE(f->dialogs.messages().size(), std::size_t(1));
        QVERIFY(f->dialogs.messages()[0].text.startsWith(QStringLiteral("请在\"软件路径\"")));
        QVERIFY(editor->isEnabled());
    }

    void generateMakesThePackWithTheShortcutAndResetsTheLists()
    {
        const auto source = f->scratch() / "MyApp";
        // A file in a subfolder checks that a listed folder is packed with its depth.
        pwtest::writeFile(source / "app.exe", "program");
        pwtest::writeFile(source / "bin" / "x.dll", "library");
        pwtest::writeFile(f->scratch() / "extra.sys", "driver");
        // The registry file uses CRLF line ends; its key name is looked for in the generated INF
        // below.
        pwtest::writeFile(f->scratch() / "app.reg",
                          "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MyApp]\r\n\"Mode\"=\"fast\"\r\n");
        // Text3 is set directly, bypassing the registry dialog, so no open-file answer is needed.
        control<QLineEdit>(*editor, "Text3").setText(QString::fromStdString((f->scratch() / "app.reg").string()));

        control<QLineEdit>(*editor, "Text1").setText("MyApp");
        control<QLineEdit>(*editor, "Text2").setText("1.0");
        addFolder(source);
        selectRow(*editor, "List18", 1);
        f->dialogs.openFilesAnswers.push_back({QString::fromStdString((f->scratch() / "extra.sys").string())});
        click(*editor, "Command4");

        // Command5 opens the shortcut editor. There, Command1 stores one shortcut from Text1 and
        // Text4, and Command2 returns to this editor.
        click(*editor, "Command5");
        auto& shortcuts = f->wizard->shortcutEditor();
        control<QLineEdit>(shortcuts, "Text1").setText("D:\\Soft\\MyApp\\myapp.exe");
        control<QLineEdit>(shortcuts, "Text4").setText("MyApp");
        click(shortcuts, "Command1");
        click(shortcuts, "Command2");
        QVERIFY(editor->isVisible());

        const auto output = f->scratch() / "out" / "MyApp_1.0_Addon.cab";
        std::filesystem::create_directories(output.parent_path());
        // The output folder exists beforehand, and the save dialog's answer is queued before
        // Generate is clicked.
        f->dialogs.saveFileAnswers.push_back(QString::fromStdString(output.string()));
        std::filesystem::path work;
        const auto keptInf = f->scratch() / "kept.inf";
        bool disabledWhileRunning = false;
        // The hook runs before each command the runner waits for, during the run. It records
        // whether the editor is disabled behind a visible busy window, and which work folder is in
        // use. The first time the INF exists, it copies it to keptInf, because the work folder is
        // gone once the run ends.
        f->runner.beforeRunAndWait = [&](const std::string&) {
            disabledWhileRunning = !editor->isEnabled() && f->wizard->busyWindow().isVisible();
            work = f->runner.workFolder;
            const auto inf = work / "MyApp.inf";
            // The error_code overload keeps a failed copy from throwing inside the run; a missing
            // copy then shows up when keptInf is read.
            std::error_code ec;
            if (std::filesystem::exists(inf) && !std::filesystem::exists(keptInf))
                std::filesystem::copy_file(inf, keptInf, ec);
        };
        click(*editor, "Command11");

        QVERIFY(disabledWhileRunning);
        QVERIFY(editor->isEnabled());
        QVERIFY(!f->wizard->busyWindow().isVisible());
        QVERIFY(std::filesystem::exists(output));
        QCOMPARE(f->dialogs.messages().back().text,
                 QStringLiteral("恭喜！整合包生成成功！\n已保存为 ") + QString::fromStdString(output.string()));
        QCOMPARE(f->dialogs.messages().back().owner, editor);
        const std::string infText = pwtest::readFile(keptInf);
        // The generated INF uses CRLF line ends and holds an AddLink1 section.
        QVERIFY(infText.find("[AddLink1]\r\n") != std::string::npos);
        // The setup.ini line carries the shortcut name and the quoted target path, with the inner
        // quotes written doubled.
        QVERIFY(infText.find("setup.ini, group1,,\"\"\"MyApp\"\",\"\"\"\"\"\"D:\\Soft\\MyApp\\myapp.exe\"\"\"\" \"\",,,,") !=
                std::string::npos);
        QVERIFY(infText.find("addlink1") != std::string::npos);
        QVERIFY(infText.find("SOFTWARE\\MyApp") != std::string::npos);
        QCOMPARE(caption(*editor, "Label1"), QStringLiteral("结束运行"));

        // The rows go, the texts and the log stay, and the work files are gone.
        QVERIFY(rows(*editor, "List7").isEmpty());
        QVERIFY(rows(*editor, "List8").isEmpty());
        QVERIFY(rows(*editor, "List14").isEmpty());
        QVERIFY(rows(*editor, "List16").isEmpty());
        QVERIFY(rows(*editor, "List17").isEmpty());
        // List5 keeps all 32 codes; only the project lists are emptied.
        QCOMPARE(rows(*editor, "List5").size(), 32);
        QCOMPARE(control<QLineEdit>(*editor, "Text1").text(), QStringLiteral("MyApp"));
        QVERIFY(!rows(*editor, "List1").isEmpty());
        // A non-empty work path proves the hook ran; the following check shows the work folder was
        // deleted.
        QVERIFY(!work.empty());
        QVERIFY(!std::filesystem::exists(work));
        // The shortcut stored through the shortcut editor survives the reset of the lists.
        QCOMPARE(f->wizard->shortcutEditor().shortcuts().size(), std::size_t(1));
    }

    // Cancel on the busy window while makecab packs: after the Yes the run stops, every
    // work file goes, the existing pack keeps its bytes and the project its rows.
    void cancelWhileTheInnerCabinetIsMadeKeepsEverything()
    {
        const auto source = f->scratch() / "Big";
        // 16 << 20 is 16,777,216 bytes, enough that the cabinet command is still running when the
        // timer fires.
        const std::string noise = pwtest::noise(16 << 20, 5);
        pwtest::writeFile(source / "noise.bin", noise);
        control<QLineEdit>(*editor, "Text1").setText("Big");
        control<QLineEdit>(*editor, "Text2").setText("1.0");
        addFolder(source);

        const auto runtime = f->scratch() / "run";
        std::filesystem::create_directories(runtime);
        const auto output = f->scratch() / "Big_1.0_Addon.cab";
        // A pack already at the output path, with known bytes that must survive the cancel.
        pwtest::writeFile(output, "the pack made last week");
        f->dialogs.saveFileAnswers.push_back(QString::fromStdString(output.string()));
        // The first Yes allows replacing the existing pack, the second confirms stopping the run.
        f->dialogs.yesNoAnswers = {true, true}; // replace it; stop the run
        auto& busy = f->wizard->busyWindow();
        bool progressShown = false;
        f->runner.beforeRunAndWait = [&](const std::string& line) {
            // Only the command whose line names both "cab" and ".bat" arms the timer. Then 400 ms
            // later, with the run under way, the progress bar is read and the busy window's
            // Command1 is clicked.
            if (line.find("cab") != std::string::npos && line.find(".bat") != std::string::npos)
                QTimer::singleShot(400, &busy, [&] {
                    progressShown = control<QProgressBar>(busy, "ProgressBar1").value() > 0;
                    click(busy, "Command1");
                });
        };
        // Taken before the run, so any file the run leaves in the program's folder shows up as a
        // difference.
        const QStringList programFolderBefore = namesIn(f->programFolder());
        QElapsedTimer clock;
        clock.start();
        {
            // The block limits the variable's life to the Generate click, so the run's work folder
            // is made under runtime, which must be empty afterwards.
            const pwtest::ScopedVariable workBase("TMPDIR", runtime.string());
            click(*editor, "Command11");
        }

        QVERIFY(progressShown);
        // The last dialog is the stop question, and no message of any kind followed the cancel.
        QCOMPARE(f->dialogs.shown.back().kind, QStringLiteral("yesNo"));
        QVERIFY(f->dialogs.messages().empty());
        // Under 10 seconds shows the stop did not wait for the large cabinet to finish.
        QVERIFY(clock.elapsed() < 10000);
        QVERIFY(editor->isEnabled());
        QVERIFY(busy.isHidden());
        QCOMPARE(pwtest::readFile(output), std::string("the pack made last week"));
        QCOMPARE(rows(*editor, "List7").size(), 1);
        QCOMPARE(rows(*editor, "List1").back(), QStringLiteral("已取消：本次运行没有留下任何文件。"));
        QVERIFY(std::filesystem::is_empty(runtime));
        QCOMPARE(namesIn(f->programFolder()), programFolderBefore);
        // No work file with ".pwtmp" in its name is left in the scratch folder, where the output
        // pack lies.
        for (const auto& e : std::filesystem::directory_iterator(f->scratch().path()))
            QVERIFY2(e.path().filename().string().find(".pwtmp") == std::string::npos, e.path().c_str());
    }
};

QTEST_MAIN(InfEditorTest)
#include "InfEditorTest.moc"
