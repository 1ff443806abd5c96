#pragma once
// The wizard's one instance of each window and the state they share: the language of
// the run, the dialog seam and the command runner. Windows are made when first shown
// and afterwards only hidden and shown; this object also does the moves between them.
#include "infgen/ComponentInfWriter.h"
#include "shell/CommandRunner.h"
#include "shell/LanguageState.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace pw::ui {

class BusyWindow;
class Dialogs;
class InfEditorWindow;
class ShortcutEditorWindow;
class StartWindow;
class T13EditorWindow;

struct WizardSetup {
    std::filesystem::path programFolder;
    std::string systemLanguageId;
    Dialogs* dialogs = nullptr;
    CommandRunner* runner = nullptr;
    std::function<void()> endProgram; // Exit, an accepted close
};

class Wizard {
public:
    // Reads the language of the run and makes the start window (not yet shown).
    explicit Wizard(WizardSetup setup);
    ~Wizard();
    Wizard(const Wizard&) = delete;
    Wizard& operator=(const Wizard&) = delete;

    const std::filesystem::path& programFolder() const { return setup_.programFolder; }
    LanguageState& language() { return language_; }
    Dialogs& dialogs() { return *setup_.dialogs; }
    CommandRunner& runner() { return *setup_.runner; }

    StartWindow& startWindow() { return *startWindow_; }
    InfEditorWindow& infEditor();
    T13EditorWindow& t13Editor();
    ShortcutEditorWindow& shortcutEditor();
    BusyWindow& busyWindow();
    bool shortcutEditorLoaded() const { return shortcutEditor_ != nullptr; }

    // Next of the start window: the editor is shown, the start window hidden, then the
    // editor takes the language captions.
    void openInfEditor();
    void openT13Editor();
    // Back of an editor.
    void returnToStart(QWidget& editor);
    // The INF editor's Shortcut button and the shortcut editor's way back.
    void openShortcutEditor();
    void returnToInfEditor();

    // The shortcuts as Generate writes them; none while the shortcut editor was never opened.
    ShortcutInfTexts shortcutInfTexts() const;

    void endProgram();

private:
    WizardSetup setup_;
    LanguageState language_;
    std::unique_ptr<StartWindow> startWindow_;
    std::unique_ptr<InfEditorWindow> infEditor_;
    std::unique_ptr<T13EditorWindow> t13Editor_;
    std::unique_ptr<ShortcutEditorWindow> shortcutEditor_;
    std::unique_ptr<BusyWindow> busyWindow_;
};

} // namespace pw::ui
