/*
 * Raises each message box or file dialog a user can meet, through the wizard's real windows and
 * clicks, so that it can be pictured. showBoxForScreenshot finds the name in kFlows, makes a scene
 * folder under the temporary folder that is removed when the application quits, and queues
 * startFlow to run inside the event loop. When PACKWRIGHT_SCREENSHOT is set, watch polls every 300
 * ms for the active modal widget. It answers file dialogs with paths in the scene and passes
 * message boxes by clicking them, counting each one. Once the flow's box or dialog is up, it saves
 * a grab of it and ends the event loop.
 */
#include "app/wizard/ScreenshotBox.h"

#include "app/wizard/Wizard.h"
#include "infpack/ui/FolderBrowser.h"
#include "infpack/ui/InfEditorWindow.h"
#include "shell/ui/StartWindow.h"
#include "t13/ui/T13EditorWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

namespace pw::ui {

namespace fs = std::filesystem;

namespace {

struct BoxFlow {
    const char* name;
    // Counted by watch: for box-open-folder-failed the first box is passed and the second
    // pictured; 0 pictures the first box met.
    int boxesBefore;   // message boxes answered on the way (their offer taken)
    bool fileDialog;   // the picture is of the save dialog itself
};

// Names are matched exactly against the name given to showBoxForScreenshot; dialog-save is the
// only entry with fileDialog set, and each name here has a branch in startFlow.
const BoxFlow kFlows[] = {
    {"box-about", 0, false},         {"box-inf-refused", 0, false},   {"box-inf-made", 0, false},
    {"box-inf-failed", 0, false},    {"box-inf-overwrite", 0, false}, {"box-open-folder-failed", 1, false},
    {"box-t13-refused", 0, false},   {"box-t13-made", 0, false},      {"box-t13-failed", 0, false},
    {"box-close", 0, false},         {"box-exit", 0, false},          {"dialog-save", 0, true},
};

// A small program to pack, and where its pack goes, under the screenshot's own folder.
struct Scene {
    // Unique per process through the pid, so two runs at once do not share a scene.
    fs::path folder;
    // Holds setup.exe, made by makeScene, so the editors have a program to pack.
    fs::path source() const { return folder / "MyApp"; }
    // The watcher saves packs here, so an existing file at this path is what the overwrite flow
    // runs into.
    fs::path output(const char* name) const { return folder / "out" / name; }
};

// fs::create_directories throws std::filesystem_error if a folder cannot be made; no cleanup is
// connected yet at that point.
Scene makeScene()
{
    Scene scene{fs::temp_directory_path() / ("packwright-shot-" + std::to_string(::getpid()))};
    fs::create_directories(scene.source());
    fs::create_directories(scene.folder / "out");
    // The temporary ofstream is closed at the end of the statement, so the file exists before any
    // flow starts.
    std::ofstream(scene.source() / "setup.exe") << "installer";
    return scene;
}

// A name not found among the window's children is ignored, so a flow that reaches no button simply
// raises nothing.
void clickButton(QWidget& window, const char* name)
{
    if (auto* button = window.findChild<QAbstractButton*>(name))
        button->click();
}

// Like clickButton, a missing QLineEdit is ignored.
void setText(QWidget& window, const char* name, const char* text)
{
    if (auto* box = window.findChild<QLineEdit*>(name))
        box->setText(QString::fromUtf8(text));
}

// Shared by every INF flow; it ends with a click on Command2, so box-inf-refused clicks Command2 a
// second time.
void fillInfEditor(Wizard& wizard, const Scene& scene)
{
    wizard.openInfEditor();
    auto& inf = wizard.infEditor();
    setText(inf, "Text1", "MyApp");
    setText(inf, "Text2", "1.0");
    inf.folderBrowser().setCurrentFolder(scene.source());
    clickButton(inf, "Command2");
}

void fillT13Editor(Wizard& wizard)
{
    wizard.openT13Editor();
    auto& t13 = wizard.t13Editor();
    setText(t13, "Text1", "MyApp");
    setText(t13, "Text2", "1.0");
    setText(t13, "Text5", "setup.exe /S");
    clickButton(t13, "Command6");
    clickButton(t13, "Command2"); // the folder dialog is answered by the watcher
}

// Runs the flow; the watcher answers its file dialogs and takes the picture.
void startFlow(Wizard& wizard, const std::string& name, const Scene& scene)
{
    if (name == "box-about") {
        clickButton(wizard.startWindow(), "Command3");
    } else if (name == "box-inf-refused") {
        fillInfEditor(wizard, scene);
        clickButton(wizard.infEditor(), "Command2"); // the same folder again
    } else if (name == "box-inf-made" || name == "box-open-folder-failed" || name == "dialog-save" ||
               name == "box-inf-overwrite") {
        fillInfEditor(wizard, scene);
        // Written under the same name the watcher answers the cab save dialog with,
        // MyApp_1.0_Addon.cab, so saving meets an existing file.
        if (name == "box-inf-overwrite")
            std::ofstream(scene.output("MyApp_1.0_Addon.cab")) << "an older pack";
        clickButton(wizard.infEditor(), "Command11");
    } else if (name == "box-inf-failed") {
        fillInfEditor(wizard, scene);
        ::setenv("PACKWRIGHT_DISABLE_TOOLS", "makecab", 1);
        clickButton(wizard.infEditor(), "Command11");
    } else if (name == "box-t13-refused") {
        wizard.openT13Editor();
        clickButton(wizard.t13Editor(), "Command1");
    } else if (name == "box-t13-made" || name == "box-t13-failed") {
        fillT13Editor(wizard);
        if (name == "box-t13-failed")
            ::setenv("PACKWRIGHT_DISABLE_TOOLS", "copy", 1); // the installer is never joined
        clickButton(wizard.t13Editor(), "Command1");
    } else if (name == "box-close") {
        fillInfEditor(wizard, scene);
        wizard.infEditor().close();
    } else if (name == "box-exit") {
        wizard.openT13Editor(); // nothing entered: the plain close confirmation
        wizard.t13Editor().close();
    }
}

// Every 300 ms: a file dialog is answered (or pictured), a message box passed by its
// offer or pictured; after the picture the program ends.
void watch(const BoxFlow& flow, const Scene& scene, const QString& picture)
{
    // Parented to qApp, so the timer lives until the application ends; [=] copies flow, scene,
    // picture, the timer pointer and the counter into the lambda.
    auto* timer = new QTimer(qApp);
    // A shared_ptr because the lambda is not mutable: its captured copies are const, but the int
    // they point to can still count across ticks.
    auto passed = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, qApp, [=] {
        // No modal widget yet, because the flow's run is still going or the box is not shown: wait
        // for the next tick.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        // A file-dialog flow pictures the first QFileDialog; otherwise a QMessageBox is pictured
        // only after boxesBefore boxes have been passed. For box-open-folder-failed, the first box
        // is met with passed 0 < 1 and is passed, leaving passed at 1, and the next box is
        // pictured.
        const bool pictured = flow.fileDialog ? qobject_cast<QFileDialog*>(modal) != nullptr
                                              : qobject_cast<QMessageBox*>(modal) != nullptr && *passed >= flow.boxesBefore;
        if (pictured) {
            // grab() renders only the modal widget, not the screen around it; QPixmap::save
            // chooses the format from the file's extension.
            modal->grab().save(picture);
            timer->stop();
            // Makes app.exec return 0; the aboutToQuit connection made in showBoxForScreenshot
            // then removes the scene folder.
            QCoreApplication::exit(0);
            return;
        }
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // A directory-mode dialog gets the scene's source folder; a save dialog gets a .7z
            // name when its filters mention 7z, and a .cab name otherwise.
            const bool folder = dialog->fileMode() == QFileDialog::Directory;
            const std::string t13 = "MyApp_1.0_Addon.7z";
            const fs::path answer = folder ? scene.source()
                                           : scene.output(dialog->nameFilters().join(' ').contains("7z")
                                                              ? t13.c_str()
                                                              : "MyApp_1.0_Addon.cab");
            // a folder dialog takes the folder it shows
            if (folder)
                dialog->setDirectory(QString::fromStdString(answer.string()));
            else
                dialog->selectFile(QString::fromStdString(answer.string()));
            static_cast<QDialog*>(dialog)->accept(); // its own accept() checks the name
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // Counted before clicking, and once per tick on which the box is seen.
            ++*passed;
            // The button with ActionRole is the box's offer and is preferred; without one, the
            // default button is clicked.
            for (QAbstractButton* button : box->buttons())
                if (box->buttonRole(button) == QMessageBox::ActionRole) {
                    button->click();
                    return;
                }
            if (QPushButton* ok = box->defaultButton())
                ok->click();
        }
    });
    timer->start(300);
}

} // namespace

// Searches kFlows linearly; an unknown name makes no scene and returns false. Without
// PACKWRIGHT_SCREENSHOT the flow still runs, but no watcher answers dialogs, takes a picture or
// ends the program.
bool showBoxForScreenshot(Wizard& wizard, const std::string& name)
{
    const char* picture = std::getenv("PACKWRIGHT_SCREENSHOT");
    for (const BoxFlow& flow : kFlows) {
        if (name != flow.name)
            continue;
        const Scene scene = makeScene();
        // The folder is captured by value, since scene is gone by quit time; the error_code
        // overload keeps a failed removal from throwing while the application quits.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [folder = scene.folder] {
            std::error_code ec;
            fs::remove_all(folder, ec);
        });
        if (picture != nullptr)
            watch(flow, scene, QString::fromLocal8Bit(picture));
        // inside the event loop, as a click would come
        QTimer::singleShot(0, qApp, [&wizard, name, scene] { startFlow(wizard, name, scene); });
        return true;
    }
    return false;
}

} // namespace pw::ui
