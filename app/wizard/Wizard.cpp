/*
 * Owns one instance of each wizard window and moves between them. The window accessors make a
 * window on first use and keep it until the Wizard is destroyed, so the references they return
 * stay valid. Each open and return method shows the next window centred on the current one and
 * then hides the current one. The list of recent projects is read from an INI file in the
 * constructor and written back whole on each rememberProject.
 */
#include "app/wizard/Wizard.h"

#include "infpack/ui/InfEditorWindow.h"
#include "shell/ProjectDocument.h"
#include "shell/RecentProjects.h"
#include "shell/UserError.h"
#include "shell/ui/Dialogs.h"
#include "shell/LanguageFiles.h"
#include "shell/ui/BusyWindow.h"
#include "shell/ui/Captions.h"
#include "shell/ui/StartWindow.h"
#include "shell/ui/TranslatedText.h"
#include "shell/ui/WindowPlacement.h"
#include "shortcuts/ui/ShortcutEditorWindow.h"
#include "t13/ui/T13EditorWindow.h"

#include <QSettings>
#include <QStringList>

#include <exception>

namespace pw::ui {

namespace {

constexpr const char* kRecentKey = "recent/projects";

} // namespace

// language_ is declared after setup_, so it is built from setup_ once the parameter has been moved
// in; the parameter itself is moved-from by then.
Wizard::Wizard(WizardSetup setup)
    : setup_(std::move(setup)),
      language_(LanguageState::atStartup(languageFolder(setup_.programFolder), setup_.systemLanguageId))
{
    // An empty settingsFile keeps the recent list in memory only; a missing key gives an empty
    // list.
    if (!setup_.settingsFile.empty()) {
        const QSettings settings(QString::fromStdString(setup_.settingsFile.string()), QSettings::IniFormat);
        for (const QString& file : settings.value(kRecentKey).toStringList())
            recentProjects_.emplace_back(file.toStdString());
    }
    // Made after the recent list is loaded; it is built here but not shown.
    startWindow_ = std::make_unique<StartWindow>(*this);
}

Wizard::~Wizard() = default;

InfEditorWindow& Wizard::infEditor()
{
    if (!infEditor_)
        infEditor_ = std::make_unique<InfEditorWindow>(*this, infPackProject_);
    return *infEditor_;
}

T13EditorWindow& Wizard::t13Editor()
{
    if (!t13Editor_)
        t13Editor_ = std::make_unique<T13EditorWindow>(*this);
    return *t13Editor_;
}

ShortcutEditorWindow& Wizard::shortcutEditor()
{
    if (!shortcutEditor_)
        shortcutEditor_ = std::make_unique<ShortcutEditorWindow>(*this, infPackProject_.shortcuts(),
                                                                [this] { return installedFolders(infPackProject_); });
    return *shortcutEditor_;
}

BusyWindow& Wizard::busyWindow()
{
    // Built from language_ and the dialogs, so setup_.dialogs must be set before the first call.
    if (!busyWindow_)
        busyWindow_ = std::make_unique<BusyWindow>(language_, *setup_.dialogs);
    return *busyWindow_;
}

// The editor is shown before the start window is hidden, and texts and captions are redone on
// every opening, so a language picked on the start window since the editor was made reaches it.
void Wizard::openInfEditor()
{
    InfEditorWindow& editor = infEditor();
    showCentredOn(editor, *startWindow_);
    startWindow_->hide();
    retranslateTexts(editor);
    applyCaptions(editor, language_.infEditorCaptions());
}

void Wizard::openT13Editor()
{
    T13EditorWindow& editor = t13Editor();
    showCentredOn(editor, *startWindow_);
    startWindow_->hide();
    retranslateTexts(editor);
    applyCaptions(editor, language_.t13EditorCaptions());
}

// Showing a window from itself does nothing; a move from the start window goes through
// openInfEditor or openT13Editor so that texts and captions are refreshed, and any editor other
// than the INF editor is taken as the T-13 editor.
void Wizard::showEditor(QWidget& editor, QWidget& from)
{
    if (&editor == &from)
        return;
    if (&from == startWindow_.get()) {
        if (&editor == infEditor_.get())
            openInfEditor();
        else
            openT13Editor();
        return;
    }
    showCentredOn(editor, from);
    from.hide();
}

// A document that cannot be read is reported as a critical message over `from`, and no window
// moves. When an editor's openProjectFile returns false, `from` stays shown.
void Wizard::openProject(const std::filesystem::path& file, QWidget& from)
{
    ProjectKind kind = ProjectKind::Inf;
    try {
        kind = readProjectDocument(file).kind;
    } catch (const std::exception& e) {
        dialogs().message(&from, QString::fromStdString(e.what()), QString(), MessageIcon::Critical);
        return;
    }
    if (kind == ProjectKind::Inf) {
        // Both editors are made on first use here, even if the file turns out to be refused.
        if (infEditor().openProjectFile(file))
            showEditor(infEditor(), from);
    } else if (t13Editor().openProjectFile(file)) {
        showEditor(t13Editor(), from);
    }
}

// The whole list is written on each call, replacing the stored value; the start window is then
// refreshed from recentProjects_.
void Wizard::rememberProject(const std::filesystem::path& file)
{
    recentProjects_ = withRecentProject(std::move(recentProjects_), file);
    if (!setup_.settingsFile.empty()) {
        QStringList files;
        for (const std::filesystem::path& recent : recentProjects_)
            files << QString::fromStdString(recent.string());
        QSettings settings(QString::fromStdString(setup_.settingsFile.string()), QSettings::IniFormat);
        settings.setValue(kRecentKey, files);
    }
    startWindow_->showRecentProjects();
}

std::vector<std::filesystem::path> Wizard::recentProjects() const
{
    return recentProjects_;
}

void Wizard::returnToStart(QWidget& editor)
{
    showCentredOn(*startWindow_, editor);
    editor.hide();
}

void Wizard::openShortcutEditor()
{
    ShortcutEditorWindow& editor = shortcutEditor();
    // a language picked since it was made reaches it too
    retranslateTexts(editor);
    applyCaptions(editor, language_.shortcutEditorCaptions());
    showCentredOn(editor, infEditor());
    infEditor().hide();
}

// Without a shortcut editor there is nothing to centre on, so the INF editor is only shown.
void Wizard::returnToInfEditor()
{
    if (shortcutEditor_) {
        showCentredOn(infEditor(), *shortcutEditor_);
        shortcutEditor_->hide();
    } else {
        infEditor().show();
    }
}

void Wizard::endProgram()
{
    // With no endProgram set up, the call does nothing.
    if (setup_.endProgram)
        setup_.endProgram();
}

} // namespace pw::ui
