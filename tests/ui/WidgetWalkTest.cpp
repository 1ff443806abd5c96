// Every window and every box the main flows raise, walked in English and in Chinese:
// captions, labels, list items, tooltips, placeholder texts, window titles, menus and
// the texts, titles and buttons of the message boxes. An English user must meet no
// Chinese; a Chinese user no English sentence of ours (file names, paths, program and
// format names, codes and numbers aside), also after the other language is picked with
// every window made. Each line of a text is judged on its own, so an English cause under
// a Chinese message is found too.
#include "WizardFixture.h"
#include "support/Cjk.h"
#include "support/FakePrograms.h"
#include "support/ScopedVariable.h"

#include "infpack/ui/FolderBrowser.h"
#include "infpack/ui/InfEditorWindow.h"
#include "shell/ProgressSnapshot.h"
#include "shell/ui/BusyWindow.h"
#include "shell/ui/StartWindow.h"
#include "shortcuts/ui/ShortcutEditorWindow.h"
#include "t13/ui/T13EditorWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace pwtest;
namespace fs = std::filesystem;

namespace {

struct Seen {
    QString where;
    QString text;
};

// Names that stay as they are in every language.
const QStringList kNames = {
    "Packwright", "NLITE", "nLite", "RVM", "Integrator", "INF", "CAB", "Time13", "T-13", "T13", "7-Zip", "SFX",
    "Windows", "XP", "xdg-open", "makecab", "reg2inf", "7zz", "Program Files", "svcpack", "Entries", "MyApp",
    "DemoTool", "OK",
};

// Core and tool texts still English-only in Chinese mode (being moved into the language
// files on their own branch): a fragment of each line. An entry that matches nothing any
// more is only warned about, so the change that mends it never fails here.
const QStringList kPendingCoreTexts = {
};

// A Latin word of ours left once paths, file names, names and numbers are taken out.
QString latinSentence(QString line)
{
    // (no raw strings here: moc would lose its way in them)
    static const QRegularExpression path(QStringLiteral("[^\\s\"“”'‘’（）()]*[/\\\\][^\\s\"“”'‘’（）()]*"));
    static const QRegularExpression fileName(QStringLiteral("[\\w*.-]+\\.[A-Za-z0-9]{1,6}\\b"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    // a folder of the installed Windows on its own, such as a code's "All Users\Desktop"
    static const QRegularExpression windowsFolder(QStringLiteral("^\\s*\\\\?[\\w %.-]+(\\\\[\\w %.-]+)*\\s*$"));
    if (line.contains('\\') || line.contains('%'))
        if (windowsFolder.match(line).hasMatch())
            return {};
    line.remove(path);
    line.remove(fileName);
    for (const QString& name : kNames)
        line.remove(name);
    const auto found = word.match(line);
    return found.hasMatch() ? found.captured() : QString();
}

class Walk {
public:
    void add(const QString& where, const QString& text)
    {
        if (!text.trimmed().isEmpty())
            seen_.push_back({where, text});
    }

    void window(QWidget& window)
    {
        const QString name = window.objectName();
        add(name + " title", window.windowTitle());
        for (QWidget* w : window.findChildren<QWidget*>()) {
            const QString where = name + "." + w->objectName();
            add(where + " tooltip", w->toolTip());
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                add(where, button->text());
            else if (auto* label = qobject_cast<QLabel*>(w))
                add(where, label->text());
            else if (auto* frame = qobject_cast<QGroupBox*>(w))
                add(where, frame->title());
            else if (auto* box = qobject_cast<QLineEdit*>(w))
                add(where + " placeholder", box->placeholderText());
            else if (auto* menu = qobject_cast<QMenu*>(w))
                add(where, menu->title());
            else if (auto* list = qobject_cast<QListWidget*>(w))
                for (int i = 0; i < list->count(); ++i)
                    add(where + " row " + QString::number(i), list->item(i)->text());
            else if (auto* combo = qobject_cast<QComboBox*>(w); combo != nullptr && w->objectName() != "Combo1")
                for (int i = 0; i < combo->count(); ++i) // Combo1 lists the language files by name
                    add(where + " item " + QString::number(i), combo->itemText(i));
        }
        for (QAction* action : window.findChildren<QAction*>())
            add(name + "." + action->objectName(), action->text());
    }

    void dialogs(const ScriptedDialogs& dialogs)
    {
        for (const ShownDialog& d : dialogs.shown) {
            const QString where = d.kind + " box";
            if (d.kind == "saveFile") { // default name and filter
                add(where + " filter", d.title);
                continue;
            }
            add(where, d.text);
            add(where + " title", d.title);
            add(where + " button", d.offer);
        }
    }

    // What a user of the language would not read.
    QStringList foreign(bool english) const
    {
        QStringList found;
        for (const Seen& s : seen_)
            for (const QString& line : s.text.split('\n')) {
                if (english && pw::test::hasCjk(line.toStdString()))
                    found << s.where + ": " + line;
                if (!english && !pw::test::hasCjk(line.toStdString()) && !latinSentence(line).isEmpty())
                    found << s.where + ": " + line;
            }
        found.removeDuplicates();
        return found;
    }

    std::size_t count() const { return seen_.size(); }

private:
    std::vector<Seen> seen_;
};


} // namespace

class WidgetWalkTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WizardFixture> f;
    std::unique_ptr<FakePrograms> programs;

    void generate(QWidget& editor, const char* button)
    {
        const ScopedVariable workBase("TMPDIR", (f->scratch() / "run").string());
        click(editor, button);
    }

    // The INF editor's refusals, its advanced part, a failure, a success with a failing
    // folder opener, the overwrite question, a refused project file and the close question.
    void infEditorFlows()
    {
        f->wizard->openInfEditor();
        auto& inf = f->wizard->infEditor();
        const fs::path app = f->scratch() / "soft" / "MyApp";
        writeFile(app / "app.exe", "program");
        writeFile(app / "MyApp" / "app.exe", "another program");
        click(inf, "Command11");                 // nothing added
        click(inf, "Command2");                  // no folder chosen
        QVERIFY(inf.folderBrowser().setCurrentFolder(app));
        click(inf, "Command2");
        click(inf, "Command2");                  // listed already
        QVERIFY(inf.folderBrowser().setCurrentFolder(app / "MyApp"));
        click(inf, "Command2");                  // packed names meet
        QVERIFY(inf.folderBrowser().setCurrentFolder(f->programFolder()));
        click(inf, "Command2");                  // the program's own folder
        click(inf, "Command11");                 // no name
        control<QLineEdit>(inf, "Text1").setText("MyApp");
        click(inf, "Command11");                 // no version
        control<QLineEdit>(inf, "Text2").setText("1.0");
        control<QLineEdit>(inf, "Text1").setText("My;App");
        click(inf, "Command11");                 // a name the INF cannot carry
        control<QLineEdit>(inf, "Text1").setText("MyApp");
        control<QCheckBox>(inf, "Check1").setChecked(true);
        click(inf, "Command4");                  // advanced file without a setup code
        // drops the targets refuse
        inf.dropSourceFolders({app / "app.exe"});
        inf.dropAdvancedFiles({app});
        inf.dropRegistryFile({app / "app.exe", app / "MyApp" / "app.exe"});

        fs::create_directories(f->scratch() / "out");
        const fs::path output = f->scratch() / "out" / "MyApp_1.0_Addon.cab";
        writeFile(f->scratch() / "notes.reg", "just some notes\r\n");
        control<QLineEdit>(inf, "Text3").setText(QString::fromStdString((f->scratch() / "notes.reg").string()));
        f->dialogs.saveFileAnswers.push_back(QString::fromStdString(output.string()));
        generate(inf, "Command11");              // the converter refuses the file
        control<QLineEdit>(inf, "Text3").clear();
        {
            const ScopedVariable noMakecab("PACKWRIGHT_DISABLE_TOOLS", "makecab");
            f->dialogs.saveFileAnswers.push_back(QString::fromStdString(output.string()));
            generate(inf, "Command11");          // makecab missing
        }
        f->dialogs.saveFileAnswers.push_back(QString::fromStdString(output.string()));
        f->dialogs.offerAnswers = {true};
        generate(inf, "Command11");              // made; the folder opener fails
        QTRY_VERIFY(inf.findChildren<QProcess*>().isEmpty());
        QVERIFY(inf.folderBrowser().setCurrentFolder(app));
        click(inf, "Command2");
        f->dialogs.saveFileAnswers.push_back(QString::fromStdString(output.string()));
        f->dialogs.yesNoAnswers.push_back(false);
        generate(inf, "Command11");              // the overwrite question

        const fs::path saved = f->scratch() / "MyApp.pwproj";
        f->dialogs.saveFileAnswers.push_back(QString::fromStdString(saved.string()));
        inf.findChild<QAction*>("SaveProjectAs")->trigger();
        f->dialogs.saveFileAnswers.push_back(QString::fromStdString(saved.string()));
        f->dialogs.yesNoAnswers.push_back(false);
        inf.findChild<QAction*>("SaveProjectAs")->trigger(); // the replace question
        writeFile(f->scratch() / "bad.pwproj", "not a project\n");
        f->dialogs.openFileAnswers.push_back(QString::fromStdString((f->scratch() / "bad.pwproj").string()));
        f->dialogs.okCancelAnswers.push_back(true); // unsaved changes may go
        inf.findChild<QAction*>("OpenProject")->trigger();
        f->dialogs.okCancelAnswers.push_back(false);
        inf.close();
    }

    void shortcutEditorFlows()
    {
        auto& inf = f->wizard->infEditor();
        click(inf, "Command5");
        auto& shortcuts = f->wizard->shortcutEditor();
        click(shortcuts, "Command1");            // no name
        control<QLineEdit>(shortcuts, "Text4").setText("MyApp");
        click(shortcuts, "Command1");            // no target
        control<QLineEdit>(shortcuts, "Text1").setText("D:\\Soft\\MyApp\\myapp.exe");
        control<QLineEdit>(shortcuts, "Text1").setText(QString::fromStdString((f->scratch() / "myapp.exe").string()));
        click(shortcuts, "Command1");            // a target on this machine
        writeFile(f->scratch() / "elsewhere" / "tool.exe", "tool");
        f->dialogs.openFileAnswers.push_back(QString::fromStdString((f->scratch() / "elsewhere" / "tool.exe").string()));
        click(shortcuts, "Command4");            // a file outside every source folder
    }

    void t13EditorFlows()
    {
        f->wizard->openT13Editor();
        auto& t13 = f->wizard->t13Editor();
        click(t13, "Command1");                  // no name
        control<QLineEdit>(t13, "Text1").setText("DemoTool");
        click(t13, "Command1");                  // no version
        control<QLineEdit>(t13, "Text2").setText("2.1");
        click(t13, "Command1");                  // no programs
        t13.dropPrograms({f->scratch() / "nothing here"});
        writeFile(f->scratch() / "Demo" / "setup.exe", "installer");
        control<QLineEdit>(t13, "Text5").setText("setup.exe /S");
        click(t13, "Command6");
        f->dialogs.folderAnswers = {QString::fromStdString((f->scratch() / "Demo").string())};
        click(t13, "Command2");
        {
            // a module of this machine's user would be found there
            const ScopedVariable noUserModule("XDG_DATA_HOME", (f->scratch() / "data").string());
            click(t13, "Command1");              // no SFX module
        }
        writeFile(f->programFolder() / "7zs.sfx", "MZ stand-in for the SFX module InstallPath GUIMode");
        control<QLineEdit>(t13, "Text1").setText("Demo Tool");
        click(t13, "Command1");                  // a name the installer's file cannot have
        control<QLineEdit>(t13, "Text1").setText("DemoTool");
        control<QLineEdit>(t13, "Text3").setText("%TEMP%\\Demo\"Tool");
        click(t13, "Command1");                  // an extract path with a quote
        control<QLineEdit>(t13, "Text3").clear();

        const fs::path output = f->scratch() / "out" / "DemoTool_2.1_Addon.7z";
        {
            FakePrograms broken;
            broken.add("7zz", std::string("\x01\x02 not a program\n"));
            f->dialogs.saveFileAnswers.push_back(QString::fromStdString(output.string()));
            generate(t13, "Command1");           // 7-Zip cannot start
        }
        {
            const ScopedVariable noCopy("PACKWRIGHT_DISABLE_TOOLS", "copy");
            f->dialogs.saveFileAnswers.push_back(QString::fromStdString(output.string()));
            generate(t13, "Command1");           // the installer is never joined
        }
        f->dialogs.saveFileAnswers.push_back(QString::fromStdString((f->scratch() / "nowhere" / "a.7z").string()));
        generate(t13, "Command1");               // no such output folder
        f->dialogs.saveFileAnswers.push_back(QString::fromStdString(output.string()));
        generate(t13, "Command1");               // made (the package is emptied)
        f->dialogs.okCancelAnswers.push_back(false);
        t13.close();
    }

    void busyWindowHalfway()
    {
        auto& busy = f->wizard->busyWindow();
        busy.showBusy(&f->wizard->t13Editor());
        pw::ProgressSnapshot progress;
        progress.step = pw::RunStep::InnerCabinet;
        progress.fraction = 0.47;
        progress.stepDone = 41u << 20;
        progress.stepTotal = 96u << 20;
        progress.file = "MyApp_bin_x.dll";
        progress.elapsed = std::chrono::seconds(38);
        progress.remaining = std::chrono::seconds(43);
        busy.showProgress(progress);
        f->dialogs.yesNoAnswers.push_back(false); // the run goes on
        click(busy, "Command1");                  // the cancel question
    }

private slots:
    void everyTextIsInTheChosenLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("picked"); // a language picked once every window was made
        QTest::newRow("English") << "0409" << "";
        QTest::newRow("Chinese") << "0804" << "";
        QTest::newRow("Chinese, then English picked") << "0804" << "English";
        QTest::newRow("English, then Chinese picked") << "0409" << "Chinese";
    }
    void everyTextIsInTheChosenLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, picked);
        f = std::make_unique<WizardFixture>(language.toStdString());
        programs = std::make_unique<FakePrograms>();
        programs->add("xdg-open", "#!/bin/sh\nexit 3\n"); // no file manager
        auto& start = f->wizard->startWindow();
        start.show();
        if (!picked.isEmpty()) {
            // every window made in the first language, then the other one picked
            f->wizard->openInfEditor();
            click(f->wizard->infEditor(), "Command5");
            click(f->wizard->shortcutEditor(), "Command2");
            click(f->wizard->infEditor(), "Command9");
            f->wizard->openT13Editor();
            click(f->wizard->t13Editor(), "Command5");
            f->wizard->busyWindow().showBusy(&start);
            f->wizard->busyWindow().hideBusy();
            start.pickLanguage(picked);
            language = picked == "English" ? "0409" : "0804";
        }
        click(start, "Command3");                // About

        infEditorFlows();
        shortcutEditorFlows();
        t13EditorFlows();
        busyWindowHalfway();

        Walk walk;
        // each code's description, shown when its row is chosen
        auto& inf = f->wizard->infEditor();
        for (const auto& [list, label] : {std::pair{"List5", "Label1"}, std::pair{"List18", "Label3"}})
            for (int row = 0; row < control<QListWidget>(inf, list).count(); ++row) {
                selectRow(inf, list, row);
                walk.add(QStringLiteral("Form1.%1 for %2 row %3").arg(label, list).arg(row), caption(inf, label));
            }
        for (QWidget* window : std::initializer_list<QWidget*>{&start, &f->wizard->infEditor(), &f->wizard->shortcutEditor(),
                                                               &f->wizard->t13Editor(), &f->wizard->busyWindow()})
            walk.window(*window);
        walk.dialogs(f->dialogs);
        f->wizard->busyWindow().hideBusy();

        QVERIFY2(f->dialogs.unexpected == 0, "a box the flows did not expect");
        QVERIFY(walk.count() > 300);
        QStringList foreign = walk.foreign(language == "0409");
        if (language == "0804")
            for (const QString& pending : kPendingCoreTexts) {
                const auto before = foreign.size();
                foreign.erase(std::remove_if(foreign.begin(), foreign.end(),
                                             [&](const QString& line) { return line.contains(pending); }),
                              foreign.end());
                if (foreign.size() == before)
                    qWarning("pending core text no longer met: %s", qPrintable(pending));
            }
        QVERIFY2(foreign.isEmpty(), qPrintable("\n" + foreign.join("\n")));
    }
    void cleanup()
    {
        f.reset();
        programs.reset();
    }
};

QTEST_MAIN(WidgetWalkTest)
#include "WidgetWalkTest.moc"
