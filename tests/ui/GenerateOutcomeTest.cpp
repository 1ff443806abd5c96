// The end of a Generate as the user meets it in both editors: the success box names the
// pack and offers to show its folder (only where xdg-open is), and a failure box says
// the specified failure and its cause, with the critical icon, on the editor, which
// keeps everything entered and leaves no work file behind.
#include "WizardFixture.h"
#include "support/FakePrograms.h"
#include "support/ScopedVariable.h"

#include "infpack/ui/FolderBrowser.h"
#include "infpack/ui/InfEditorWindow.h"
#include "shell/SystemErrorText.h"
#include "shell/ui/StartWindow.h"
#include "t13/ui/T13EditorWindow.h"

#include <QListWidget>
#include <QProcess>
#include <QTest>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <map>

using namespace pwtest;
namespace fs = std::filesystem;

namespace {

// Which editor a test row drives; it is passed through the data tables as an int.
enum Editor { Inf, T13 };

// What the user entered: every text box and every list but the INF editor's run log.
std::map<QString, QStringList> entered(QWidget& editor, Editor kind)
{
    // Text boxes become one-element lists so that both kinds of control fit one map, keyed by
    // object name; unnamed controls are skipped because they would all share the empty key.
    std::map<QString, QStringList> state;
    for (auto* box : editor.findChildren<QLineEdit*>())
        if (!box->objectName().isEmpty())
            state[box->objectName()] = {box->text()};
    for (auto* list : editor.findChildren<QListWidget*>())
        if (!list->objectName().isEmpty() && !(kind == Inf && list->objectName() == "List1"))
            state[list->objectName()] = rows(editor, qPrintable(list->objectName()));
    return state;
}

QStringList namesIn(const fs::path& folder)
{
    // Paths relative to the folder, sorted so that the order of iteration does not matter; an
    // empty list means an empty folder.
    QStringList names;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        names << QString::fromStdString(fs::relative(e.path(), folder).string());
    names.sort();
    return names;
}

// A folder the run cannot write: read-only for a user, a read-only mount for root
// (who writes anywhere else). The errno a write there meets; 0 when it cannot be made.
int makeUnwritable(const fs::path& folder)
{
    // Outside root, dropping the owner's write bit is enough, and a file created there then fails
    // with EACCES.
    if (::geteuid() != 0) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        return EACCES;
    }
    // Root ignores permission bits, so a read-only tmpfs is mounted over the folder instead, and
    // writes fail with EROFS; where mounting fails, 0 tells the caller to skip the test.
    return ::mount("tmpfs", folder.c_str(), "tmpfs", MS_RDONLY, "size=64k") == 0 ? EROFS : 0;
}

void makeWritableAgain(const fs::path& folder)
{
    // Root detaches the mount lazily so that a busy mount still comes off; otherwise the owner's
    // full rights are restored so that the fixture can remove scratch.
    if (::geteuid() == 0)
        ::umount2(folder.c_str(), MNT_DETACH);
    else
        fs::permissions(folder, fs::perms::owner_all);
}

} // namespace

class GenerateOutcomeTest : public QObject {
    Q_OBJECT

private:
    // A new fixture for each slot, from init.
    std::unique_ptr<WizardFixture> f;
    // The editor the current row works in; set by enter and compared with each box's owner.
    QWidget* editor = nullptr;
    // The pack path the save dialog is answered with, made from the name and version typed in:
    // MyApp and 1.0 give out/MyApp_1.0_Addon.cab.
    fs::path output;
    fs::path runtime; // where the runs make their work folders (TMPDIR)

    // MyApp 1.0 from one folder, or DemoTool 2.1 from a folder holding setup.exe; saved
    // in scratch/out.
    void enter(Editor kind)
    {
        fs::create_directories(f->scratch() / "out");
        if (kind == Inf) {
            f->wizard->openInfEditor();
            auto& inf = f->wizard->infEditor();
            editor = &inf;
            writeFile(f->scratch() / "MyApp" / "app.exe", "program");
            control<QLineEdit>(inf, "Text1").setText("MyApp");
            control<QLineEdit>(inf, "Text2").setText("1.0");
            // The INF editor's folder browser must accept the MyApp folder before the run has
            // anything to pack.
            QVERIFY(inf.folderBrowser().setCurrentFolder(f->scratch() / "MyApp"));
            click(inf, "Command2");
            output = f->scratch() / "out" / "MyApp_1.0_Addon.cab";
        } else {
            f->wizard->openT13Editor();
            editor = &f->wizard->t13Editor();
            writeFile(f->programFolder() / "7zs.sfx", "MZ stand-in for the SFX module InstallPath GUIMode");
            writeFile(f->scratch() / "Demo" / "setup.exe", "installer");
            control<QLineEdit>(*editor, "Text1").setText("DemoTool");
            control<QLineEdit>(*editor, "Text2").setText("2.1");
            control<QLineEdit>(*editor, "Text5").setText("setup.exe /S");
            click(*editor, "Command6");
            // The folder dialog's answer is queued before Command2 opens that dialog.
            f->dialogs.folderAnswers = {QString::fromStdString((f->scratch() / "Demo").string())};
            click(*editor, "Command2");
            output = f->scratch() / "out" / "DemoTool_2.1_Addon.7z";
        }
        // The save dialog's answer is queued here and used by the Generate click that follows.
        f->dialogs.saveFileAnswers = {QString::fromStdString(output.string())};
    }

    void generate(Editor kind)
    {
        // TMPDIR points at runtime only while the click runs, so the work folders the run makes
        // land where the tests check for leftovers.
        const ScopedVariable workBase("TMPDIR", runtime.string());
        // Generate is Command11 in the INF editor and Command1 in the T-13 editor.
        click(*editor, kind == Inf ? "Command11" : "Command1");
    }

private slots:
    void init()
    {
        f = std::make_unique<WizardFixture>();
        f->wizard->startWindow().show();
        runtime = f->scratch() / "run";
        fs::create_directories(runtime);
    }
    void cleanup()
    {
        // Some rows set this variable; unsetting it keeps those rows from disabling tools in the
        // next one.
        qunsetenv("PACKWRIGHT_DISABLE_TOOLS");
        QCOMPARE(f->dialogs.unexpected, 0);
        f.reset();
    }

    void theSuccessBoxNamesThePackAndOffersItsFolder_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("opener"); // none, or the exit code of a stand-in xdg-open
        // Three rows per editor: xdg-open disabled, xdg-open exiting 0, and xdg-open exiting 3.
        for (const auto& [kind, name] : {std::pair{Inf, "INF"}, std::pair{T13, "T-13"}}) {
            QTest::addRow("%s, no xdg-open", name) << int(kind) << "none";
            QTest::addRow("%s, xdg-open shows it", name) << int(kind) << "0";
            QTest::addRow("%s, xdg-open finds no file manager", name) << int(kind) << "3";
        }
    }
    void theSuccessBoxNamesThePackAndOffersItsFolder()
    {
        QFETCH(int, kind);
        QFETCH(QString, opener);
        FakePrograms programs;
        const fs::path asked = f->scratch() / "asked";
        // The variable makes the program treat xdg-open as absent, so no offer to open the folder
        // should appear.
        if (opener == "none")
            qputenv("PACKWRIGHT_DISABLE_TOOLS", "xdg-open");
        else {
            // The script writes its arguments to a .part file and then renames it, so a wait on
            // asked sees only a complete file; it exits with the code from the row.
            programs.add("xdg-open", "#!/bin/sh\nprintf '%s' \"$*\" > '" + asked.string() + ".part'\nmv '" +
                                         asked.string() + ".part' '" + asked.string() + "'\nexit " +
                                         opener.toStdString() + "\n");
            // The user takes the offer to open the folder.
            f->dialogs.offerAnswers = {true};
        }
        enter(Editor(kind));
        generate(Editor(kind));

        QVERIFY(fs::exists(output));
        const auto made = f->dialogs.messages().at(0);
        // The success box ends with a line giving the saved pack's full path.
        QVERIFY2(made.text.endsWith("\n已保存为 " + QString::fromStdString(output.string())), qPrintable(made.text));
        QCOMPARE(made.owner, editor);
        QCOMPARE(made.icon, pw::MessageIcon::None);
        if (opener == "none") {
            QVERIFY(made.offer.isEmpty());
            QCOMPARE(f->dialogs.messages().size(), std::size_t(1));
            return;
        }
        QCOMPARE(made.offer, QStringLiteral("打开所在文件夹"));
        // xdg-open runs after the box has been answered and without blocking, so the test waits
        // for it to write asked.
        QTRY_VERIFY(fs::exists(asked));
        // The program is asked to open the pack's folder, not the pack itself.
        QCOMPARE(QString::fromStdString(readFile(asked)), QString::fromStdString(output.parent_path().string()));
        // the opener has ended and is gone
        QTRY_VERIFY(editor->findChildren<QProcess*>().isEmpty());
        if (opener == "0") {
            QCOMPARE(f->dialogs.messages().size(), std::size_t(1));
            return;
        }
        // An exit of 3 comes back as a second box, which again may take time to appear.
        QTRY_COMPARE(f->dialogs.messages().size(), std::size_t(2));
        const auto failed = f->dialogs.messages().at(1);
        QCOMPARE(failed.text, "无法打开文件夹 " + QString::fromStdString(output.parent_path().string()) +
                                  "：没有找到能显示文件夹的程序。");
        QCOMPARE(failed.icon, pw::MessageIcon::Critical);
        QCOMPARE(failed.owner, editor);
    }

    // Three INF failures and two T-13 ones; each row gives the opening line the box must have.
    void aFailureSaysWhyOnTheEditorAndKeepsEverything_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("specified"); // how the box begins
        const QString infNotMade = QStringLiteral("整合包生成失败！请重新检查完毕之后再生成。");
        const QString t13NotMade = QStringLiteral("******Sorry。T13整合包生成失败，请您检查程序好再重新制作******");
        QTest::newRow("INF, output folder cannot be written") << int(Inf) << "unwritable output" << infNotMade;
        QTest::newRow("INF, a registry file that is no export") << int(Inf) << "bad registry file" << infNotMade;
        QTest::newRow("INF, makecab missing") << int(Inf) << "makecab missing"
                                              << QStringLiteral("CAB整合包文件提取失败，请重新选择，请查看文件是否被占用。");
        QTest::newRow("T-13, output folder cannot be written") << int(T13) << "unwritable output" << t13NotMade;
        QTest::newRow("T-13, 7-Zip cannot start") << int(T13) << "7-Zip cannot start" << t13NotMade;
    }
    void aFailureSaysWhyOnTheEditorAndKeepsEverything()
    {
        QFETCH(int, kind);
        QFETCH(QString, failure);
        QFETCH(QString, specified);
        FakePrograms programs;
        enter(Editor(kind));
        // Listed before the run, so that any file left in the program folder shows up as a
        // difference.
        const QStringList programFolderBefore = namesIn(f->programFolder());

        QString cause;
        if (failure == "bad registry file") {
            writeFile(f->scratch() / "notes.reg", "just some notes\r\n");
            control<QLineEdit>(*editor, "Text3").setText(QString::fromStdString((f->scratch() / "notes.reg").string()));
            cause = QStringLiteral("不是注册表导出文件");
        } else if (failure == "unwritable output") {
            const int error = makeUnwritable(output.parent_path());
            // A row skips rather than fails where no unwritable folder can be made.
            if (error == 0)
                QSKIP("no read-only folder can be made here");
            // The expected cause is the system's text for the errno a write there meets.
            cause = QString::fromStdString(pw::systemErrorText(error));
        } else if (failure == "makecab missing") {
            qputenv("PACKWRIGHT_DISABLE_TOOLS", "makecab");
            cause = QStringLiteral("makecab");
        } else {
            // runs as far as exec, which finds no program in it
            programs.add("7zz", std::string("\x01\x02 not a program\n"));
            // ENOEXEC is the errno exec meets for a file that holds no program in a form it can
            // run.
            cause = QString::fromStdString(pw::systemErrorText(ENOEXEC));
        }
        // Taken before Generate, so that the run's effect on what was entered can be checked.
        const auto before = entered(*editor, Editor(kind));
        generate(Editor(kind));
        // Writability comes back before the checks: under root the empty mount would otherwise
        // hide the folder's real contents from namesIn.
        makeWritableAgain(output.parent_path());
        // Commands the run has started are waited for, so that none is still writing while the
        // folders are listed.
        f->runner.waitForStartedCommands();

        // Exactly one box: the specified failure on its own first line, then the cause.
        QCOMPARE(f->dialogs.messages().size(), std::size_t(1));
        const auto box = f->dialogs.messages()[0];
        QVERIFY2(box.text.startsWith(specified + "\n"), qPrintable(box.text));
        QVERIFY2(box.text.contains(cause), qPrintable(box.text));
        QCOMPARE(box.icon, pw::MessageIcon::Critical);
        QCOMPARE(box.owner, editor);
        QVERIFY(editor->isEnabled());
        QVERIFY(entered(*editor, Editor(kind)) == before);
        QCOMPARE(namesIn(f->programFolder()), programFolderBefore);
        // An empty runtime means the run removed its work folder; an empty output folder means no
        // partial pack was left.
        QCOMPARE(namesIn(runtime), QStringList());
        QCOMPARE(namesIn(output.parent_path()), QStringList());
    }
};

QTEST_MAIN(GenerateOutcomeTest)
#include "GenerateOutcomeTest.moc"
