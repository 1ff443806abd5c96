#pragma once
// The core's user seam inside the wizard: questions and messages go through the dialog
// seam, log and status lines to the editor that runs the command, and the busy state
// disables that editor and shows the busy window with the run's progress and its Cancel. A busy state still on when this
// object ends (an error escaped the generator) is ended, so the editor never stays
// disabled.
#include "shell/UserInterface.h"

#include <functional>
#include <string>

class QWidget;

namespace pw::ui {

class BusyWindow;
class Dialogs;

struct EditorOutputs {
    std::function<void()> clearLog;                       // at the start of the busy state
    std::function<void(const std::string&)> logLine;      // RunLog
    std::function<void(const std::string&)> status;       // RunStatusLabel
    std::function<void()> registryConverted;               // the INF editor shows it
    std::string outputFolder;                              // where the save choice starts
    std::function<void(const std::string&)> outputChosen;  // the pack's path, once chosen
};

class QtUserInterface : public UserInterface {
public:
    QtUserInterface(QWidget& editor, Dialogs& dialogs, BusyWindow& busyWindow, EditorOutputs outputs = {});
    ~QtUserInterface() override;
    QtUserInterface(const QtUserInterface&) = delete;
    QtUserInterface& operator=(const QtUserInterface&) = delete;

    void message(const std::string& text, const std::string& title, MessageIcon icon) override;
    void fileMade(const std::string& text, const std::string& title, const std::filesystem::path& file) override;
    bool askYesNo(const std::string& text, const std::string& title) override;
    std::optional<std::string> chooseSaveFile(const std::string& filter, const std::string& defaultName) override;
    void logLine(const std::string& line) override;
    void setStatus(const std::string& text) override;
    void registryConverted() override;
    void processEvents() override;
    void setBusy(bool busy) override;
    void showProgress(const ProgressSnapshot& progress) override;
    void runCancelled() override;

private:
    QWidget* dialogOwner() const;

    QWidget& editor_;
    Dialogs& dialogs_;
    BusyWindow& busyWindow_;
    EditorOutputs outputs_;
    bool busy_ = false;
};

} // namespace pw::ui
