/*
 * Gives an editor widget a project menu together with file handling. The constructor builds the
 * menu, puts its actions on the editor window, and takes the first saved text and base title. load
 * and saveTo are the only places that change file_ and savedText_. Both call the hooks, report an
 * exception in a critical message, then remember the project and redraw the title. "Unsaved"
 * compares hooks_.text(file_) with savedText_. The title is "name[*] - base", and the event filter
 * tells the editor's own title changes from outside ones.
 */
#include "shell/ui/EditorProjectFile.h"

#include "shell/ProjectDocument.h"
#include "shell/UserError.h"
#include "shell/ui/Captions.h"
#include "shell/ui/Dialogs.h"
#include "shell/ui/ProjectTexts.h"
#include "shell/ui/TranslatedText.h"
#include "shell/ui/WizardServices.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <exception>
#include <system_error>

namespace pw::ui {

namespace fs = std::filesystem;

namespace {

// The object name lets the constructor find the action again. The window shortcut context makes
// its keys work anywhere in the editor's window.
QAction* addCommand(QMenu& menu, const char* name, const TextKey& text, const QKeySequence& keys)
{
    QAction* action = translated(menu.addAction(QString()), text);
    action->setObjectName(name);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

} // namespace

EditorProjectFile::EditorProjectFile(QWidget& editor, WizardServices& wizard, ProjectFileHooks hooks)
    : QObject(&editor), editor_(editor), wizard_(wizard), hooks_(std::move(hooks))
{
    menuBar_ = new QMenuBar(&editor);
    menuBar_->setObjectName("ProjectMenu");
    // A non-native bar stays inside the editor instead of moving to a platform-wide menu bar, so
    // menuHeight matches what the editor shows.
    menuBar_->setNativeMenuBar(false);
    QMenu* menu = translated(menuBar_->addMenu(QString()), projecttext::kMenu);
    menu->setObjectName("ProjectMenuItems");
    // the window, not the menu, holds the actions, so their keys work with the menu closed
    for (QAction* action : {addCommand(*menu, "OpenProject", projecttext::kOpen, QKeySequence::Open),
                            addCommand(*menu, "SaveProject", projecttext::kSave, QKeySequence::Save),
                            addCommand(*menu, "SaveProjectAs", projecttext::kSaveAs, QKeySequence::SaveAs)})
        editor.addAction(action);
    // QMenu::addAction parents the action to the menu, which lies under the editor, so a search of
    // the editor's descendants finds it.
    connect(editor.findChild<QAction*>("OpenProject"), &QAction::triggered, this, [this] { open(); });
    connect(editor.findChild<QAction*>("SaveProject"), &QAction::triggered, this, [this] { save(); });
    connect(editor.findChild<QAction*>("SaveProjectAs"), &QAction::triggered, this, [this] { saveAs(); });
    menuBar_->adjustSize();
    menuBar_->setGeometry(0, 0, editor.width(), menuBar_->sizeHint().height());
    // The baseline is taken with no file yet, so a new editor counts as unsaved only once its
    // contents differ.
    savedText_ = hooks_.text(file_);
    baseTitle_ = editor.windowTitle();
    showTitle();
    // The filter is installed after showTitle, so the title the constructor set is not taken for
    // an outside one.
    editor.installEventFilter(this);
}

int EditorProjectFile::menuHeight() const
{
    return menuBar_->sizeHint().height();
}

bool EditorProjectFile::unsaved() const
{
    return hooks_.text(file_) != savedText_;
}

void EditorProjectFile::contentsChanged()
{
    // an editor without a file keeps its own title, mark and all
    if (!file_.empty())
        editor_.setWindowModified(unsaved());
}

bool EditorProjectFile::eventFilter(QObject* watched, QEvent* event)
{
    // Titles this object set equal shownTitle_ and are ignored. Example: with file "demo" and base
    // "Editor", the shown title is "demo[*] - Editor". If a language sets "编辑器", that becomes the
    // base, giving "demo[*] - 编辑器".
    if (watched == &editor_ && event->type() == QEvent::WindowTitleChange && editor_.windowTitle() != shownTitle_) {
        baseTitle_ = editor_.windowTitle();
        showTitle();
    }
    return QObject::eventFilter(watched, event);
}

void EditorProjectFile::showTitle()
{
    // "[*]" is where Qt puts the mark of unsaved changes
    const QString name = file_.empty() ? QString() : QString::fromStdString(file_.filename().string());
    // Without a file there is no "[*]", so the title carries no modified mark.
    shownTitle_ = name.isEmpty() ? baseTitle_ : name + QStringLiteral("[*] - ") + baseTitle_;
    editor_.setWindowTitle(shownTitle_);
    contentsChanged();
}

bool EditorProjectFile::mayDiscardChanges()
{
    if (!unsaved())
        return true;
    return wizard_.dialogs().askOkCancel(&editor_, qs(say(projecttext::kDiscardChanges)), editor_.windowTitle());
}

bool EditorProjectFile::open()
{
    if (!mayDiscardChanges())
        return false;
    const auto chosen = wizard_.dialogs().openFile(&editor_, qs(say(projecttext::kOpen)), qs(say(projecttext::kFilter)));
    // A cancelled dialog gives false and loads nothing. The discard question always comes before
    // the dialog.
    return chosen && load(chosen->toStdString());
}

bool EditorProjectFile::openFile(const fs::path& file)
{
    return mayDiscardChanges() && load(file);
}

bool EditorProjectFile::load(const fs::path& file)
{
    // The path is made absolute and normalised, so that saveAs's comparison with file_ and the
    // remembered project both use the same spelling.
    const fs::path absolute = fs::absolute(file).lexically_normal();
    try {
        // If the load throws, file_, savedText_ and the title stay as they were.
        hooks_.load(absolute);
    } catch (const std::exception& e) {
        wizard_.dialogs().message(&editor_, qs(e.what()), QString(), MessageIcon::Critical);
        return false;
    }
    file_ = absolute;
    savedText_ = hooks_.text(file_);
    wizard_.rememberProject(file_);
    showTitle();
    return true;
}

bool EditorProjectFile::save()
{
    // Until a file exists, Save behaves as Save As.
    return file_.empty() ? saveAs() : saveTo(file_);
}

bool EditorProjectFile::saveAs()
{
    const std::string suggested =
        file_.empty() ? hooks_.suggestedName() + std::string(kProjectExtension) : file_.string();
    const auto chosen = wizard_.dialogs().saveFile(&editor_, qs(say(projecttext::kFilter)), qs(suggested));
    if (!chosen)
        return false;
    fs::path file = chosen->toStdString();
    // The extension is appended unless it is already exactly kProjectExtension. Example: "plan"
    // gets it, and so does "plan.txt", which becomes "plan.txt" followed by the extension.
    if (file.extension() != kProjectExtension)
        file += std::string(kProjectExtension);
    file = fs::absolute(file).lexically_normal();
    std::error_code ec;
    // the file dialog does not ask, and Save to the open file needs no question
    if (file != file_ && fs::exists(file, ec) &&
        !wizard_.dialogs().askYesNo(&editor_, qs(say(projecttext::kReplace, {file.filename().string()})), editor_.windowTitle()))
        return false;
    return saveTo(file);
}

bool EditorProjectFile::saveTo(const fs::path& file)
{
    try {
        // A failed save leaves file_, savedText_ and the title unchanged, so the project still
        // counts as unsaved.
        hooks_.save(file);
    } catch (const std::exception& e) {
        wizard_.dialogs().message(&editor_, qs(e.what()), QString(), MessageIcon::Critical);
        return false;
    }
    file_ = file;
    savedText_ = hooks_.text(file_);
    wizard_.rememberProject(file_);
    showTitle();
    return true;
}

} // namespace pw::ui
