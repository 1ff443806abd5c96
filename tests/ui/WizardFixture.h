/*
 * Builds a Wizard for a UI test that is wired to scripted dialogs, a hooked real command runner
 * and a counter in place of program exit, then gives helpers that find widgets by object name.
 * WizardFixture owns the temp program folder. The runner is built against that folder in the
 * initializer list. The wizard is built last, after the constructor body has copied the language
 * files in. HookedRunner forwards every call to ProcessCommandRunner, but records the work folder
 * and first calls beforeRunAndWait, so a test can look at files before a blocking command runs.
 */
#pragma once
// One wizard per test in a program folder of its own, holding copies of the shipped
// language files (or none). Dialogs are scripted; commands run through the real
// packwright cmd. Ending the program is only counted.
#include "ScriptedDialogs.h"
#include "support/TempDir.h"

#include "shell/ProcessCommandRunner.h"
#include "app/wizard/Wizard.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

namespace pwtest {

enum class Languages { Shipped, None };

// The real runner, with a look at the run's work folder before each awaited command.
class HookedRunner : public pw::CommandRunner {
public:
    explicit HookedRunner(const std::filesystem::path& folder)
        : real_(folder, [] { QCoreApplication::processEvents(); }, commandHost())
    {
    }
    // the install test points this at an installed packwright
    static std::filesystem::path commandHost()
    {
        const char* installed = std::getenv("PW_TEST_PACKWRIGHT");
        // An unset or empty variable falls back to the build-time PACKWRIGHT_EXE, so
        // PW_TEST_PACKWRIGHT="" still runs the built packwright.
        return installed != nullptr && *installed != '\0' ? installed : PACKWRIGHT_EXE;
    }
    void runAndWait(const std::string& commandLine, pw::WindowMode mode) override
    {
        // An empty hook is skipped. When set, it runs before the command, so it sees the work
        // folder as the command will find it.
        if (beforeRunAndWait)
            beforeRunAndWait(commandLine);
        real_.runAndWait(commandLine, mode);
    }
    void startCommand(const std::string& commandLine, pw::WindowMode mode) override
    {
        real_.startCommand(commandLine, mode);
    }
    void setRunOutput(const std::filesystem::path& output) override { real_.setRunOutput(output); }
    void setWorkFolder(const std::filesystem::path& folder) override
    {
        // The folder is kept here before it is forwarded, so tests can read the same path the real
        // runner was given.
        workFolder = folder;
        real_.setWorkFolder(folder);
    }
    void waitForStartedCommands() override { real_.waitForStartedCommands(); }
    std::string lastErrorOutput() const override { return real_.lastErrorOutput(); }
    void setProgressListener(ProgressListener listener) override { real_.setProgressListener(std::move(listener)); }

    std::function<void(const std::string&)> beforeRunAndWait;
    std::filesystem::path workFolder; // the run's, while it lasts

private:
    pw::ProcessCommandRunner real_;
};

class WizardFixture {
    TempDir folder_;
    TempDir scratch_;

public:
    explicit WizardFixture(std::string systemLanguageId = "0804", Languages languages = Languages::Shipped,
                           std::filesystem::path settingsFile = {})
        : runner(folder_.path())
    {
        if (languages == Languages::Shipped) {
            // With Languages::None no lng folder is created at all.
            std::filesystem::create_directories(folder_ / "lng");
            // Copies every entry of the source lng folder except its CMakeLists.txt.
            for (const auto& entry : std::filesystem::directory_iterator(PW_SOURCE_LNG_DIR))
                if (entry.path().filename() != "CMakeLists.txt")
                    std::filesystem::copy_file(entry.path(), folder_ / "lng" / entry.path().filename());
        }
        pw::ui::WizardSetup setup;
        setup.programFolder = folder_.path();
        setup.systemLanguageId = std::move(systemLanguageId);
        setup.dialogs = &dialogs;
        setup.runner = &runner;
        // Ending the program only bumps the counter, so the test keeps running and can assert on
        // it.
        setup.endProgram = [this] { ++endProgramCalls; };
        setup.settingsFile = std::move(settingsFile);
        wizard = std::make_unique<pw::ui::Wizard>(std::move(setup));
    }

    const std::filesystem::path& programFolder() const { return folder_.path(); }
    TempDir& scratch() { return scratch_; }

    ScriptedDialogs dialogs;
    HookedRunner runner;
    std::unique_ptr<pw::ui::Wizard> wizard;
    int endProgramCalls = 0;

};

// A control of a window by its design name.
template <typename Control>
Control& control(QWidget& window, const char* name)
{
    // findChild searches all descendants, not just direct children, and matches the object name.
    auto* found = window.findChild<Control*>(name);
    if (found == nullptr)
        qFatal("%s has no %s", qPrintable(window.objectName()), name);
    return *found;
}

inline void click(QWidget& window, const char* button)
{
    control<QAbstractButton>(window, button).click();
}

inline QStringList rows(QWidget& window, const char* list)
{
    QStringList out;
    auto& widget = control<QListWidget>(window, list);
    for (int i = 0; i < widget.count(); ++i)
        out << widget.item(i)->text();
    return out;
}

inline void selectRow(QWidget& window, const char* list, int row)
{
    control<QListWidget>(window, list).setCurrentRow(row);
}

inline QString caption(QWidget& window, const char* name)
{
    QWidget& c = control<QWidget>(window, name);
    // The text comes from the widget's kind: button text, label text or group box title. Any other
    // widget gives an empty string.
    if (auto* b = qobject_cast<QAbstractButton*>(&c))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(&c))
        return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(&c))
        return g->title();
    return {};
}

} // namespace pwtest
