#pragma once
// The wizard's one instance of each window and the state they share: the language of
// the run, the dialog seam, the command runner and the INF pack project, which the INF
// editor and the shortcut editor both edit (the latter only its shortcut list). Windows are made when first shown
// and afterwards only hidden and shown; this object also does the moves between them,
// which is why it alone knows every window.
#include "infpack/InfPackProject.h"
#include "shell/ui/WizardServices.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace pw::ui {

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
    std::filesystem::path settingsFile; // the recent projects; empty: kept for this run only
};

class Wizard final : public WizardServices {
public:
    // Reads the language of the run and makes the start window (not yet shown).
    explicit Wizard(WizardSetup setup);
    ~Wizard();
    Wizard(const Wizard&) = delete;
    Wizard& operator=(const Wizard&) = delete;

    const std::filesystem::path& programFolder() const override { return setup_.programFolder; }
    LanguageState& language() override { return language_; }
    Dialogs& dialogs() override { return *setup_.dialogs; }
    CommandRunner& runner() override { return *setup_.runner; }
    BusyWindow& busyWindow() override;

    StartWindow& startWindow() { return *startWindow_; }
    InfEditorWindow& infEditor();
    T13EditorWindow& t13Editor();
    ShortcutEditorWindow& shortcutEditor();
    bool shortcutEditorLoaded() const { return shortcutEditor_ != nullptr; }

    void openInfEditor() override;
    void openT13Editor() override;
    void returnToStart(QWidget& editor) override;
    void openShortcutEditor() override;
    void returnToInfEditor() override;
    void openProject(const std::filesystem::path& file, QWidget& from) override;
    void rememberProject(const std::filesystem::path& file) override;
    std::vector<std::filesystem::path> recentProjects() const override;
    void endProgram() override;

private:
    void showEditor(QWidget& editor, QWidget& from);

    WizardSetup setup_;
    LanguageState language_;
    InfPackProject infPackProject_; // before the windows, which keep references to it
    std::unique_ptr<StartWindow> startWindow_;
    std::unique_ptr<InfEditorWindow> infEditor_;
    std::unique_ptr<T13EditorWindow> t13Editor_;
    std::unique_ptr<ShortcutEditorWindow> shortcutEditor_;
    std::unique_ptr<BusyWindow> busyWindow_;
    std::vector<std::filesystem::path> recentProjects_;
};

} // namespace pw::ui
