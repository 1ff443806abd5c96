#pragma once
// What a window of the wizard may ask of the wizard: the run's shared state and the
// moves between windows. Windows see only this; the wizard (app/wizard) owns them all,
// so no window needs to know another.
#include "shell/CommandRunner.h"
#include "shell/LanguageState.h"

#include <filesystem>
#include <vector>

class QWidget;

namespace pw::ui {

class BusyWindow;
class Dialogs;

class WizardServices {
public:
    virtual ~WizardServices() = default;

    virtual const std::filesystem::path& programFolder() const = 0;
    virtual LanguageState& language() = 0;
    virtual Dialogs& dialogs() = 0;
    virtual CommandRunner& runner() = 0;
    virtual BusyWindow& busyWindow() = 0;

    // Next of the start window: the editor is shown, the start window hidden, then the
    // editor takes the language captions.
    virtual void openInfEditor() = 0;
    virtual void openT13Editor() = 0;
    // Back of an editor.
    virtual void returnToStart(QWidget& editor) = 0;
    // The INF editor's Shortcut button and the shortcut editor's way back.
    virtual void openShortcutEditor() = 0;
    virtual void returnToInfEditor() = 0;

    // Opens a project file in the editor of its kind and shows that editor instead of
    // `from`; a refused file is reported and nothing changes.
    virtual void openProject(const std::filesystem::path& file, QWidget& from) = 0;
    // The projects opened or saved lately, newest first, kept in the user's settings.
    virtual void rememberProject(const std::filesystem::path& file) = 0;
    virtual std::vector<std::filesystem::path> recentProjects() const = 0;

    virtual void endProgram() = 0;
};

} // namespace pw::ui
