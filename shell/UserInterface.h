#pragma once
// The one way the core talks to the user. The wizard answers with Qt dialogs, the CLI
// with its flags and the terminal, the tests with scripted answers. The core never
// pops a dialog itself.
#include "shell/ProgressSnapshot.h"

#include <filesystem>
#include <optional>
#include <string>

namespace pw {

enum class MessageIcon { None, Information, Critical };

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // A modal message with an OK button.
    virtual void message(const std::string& text, const std::string& title = {},
                         MessageIcon icon = MessageIcon::None) = 0;
    // A run wrote `file`; `text` says so and names it. The wizard also offers to show
    // the file's folder.
    virtual void fileMade(const std::string& text, const std::string& title, const std::filesystem::path& file)
    {
        (void)file;
        message(text, title);
    }
    // A Yes/No question; true for Yes.
    virtual bool askYesNo(const std::string& text, const std::string& title = {}) = 0;
    // A save-file choice; empty when cancelled. `filter` is in the Windows form
    // "label (*.ext)|*.ext|".
    virtual std::optional<std::string> chooseSaveFile(const std::string& filter,
                                                      const std::string& defaultName) = 0;
    // A line appended to the run log (RunLog).
    virtual void logLine(const std::string& line) = 0;
    // The status label text (RunStatusLabel).
    virtual void setStatus(const std::string& text) = 0;
    // The registry file was converted (the INF editor says so on a label of its own).
    virtual void registryConverted() {}
    // Lets the interface repaint and handle pending events during long work.
    virtual void processEvents() {}
    // The busy-window protocol: the caller's window disabled and the busy window shown
    // while `busy` is true.
    virtual void setBusy(bool busy) { (void)busy; }
    // The run was cancelled and everything it made is gone (the run log says so).
    virtual void runCancelled() {}
    // Where a run stands (the busy window's bar, the command line's progress line).
    virtual void showProgress(const ProgressSnapshot& progress) { (void)progress; }
};

} // namespace pw
