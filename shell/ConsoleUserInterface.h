#pragma once
// The user seam for headless commands: questions are answered by flags given up
// front, messages go to stderr, run-log lines only when asked for, and the status
// text and the run's progress become a one-line display when stderr is a terminal.
#include "shell/UserInterface.h"

#include <optional>
#include <string>

namespace pw {

class ConsoleUserInterface : public UserInterface {
public:
    struct Answers {
        std::optional<std::string> saveFile; // the answer to the save dialog
        bool overwrite = false;              // the answer to every yes/no question
        bool verbose = false;                // run-log lines on stderr
        bool progress = false;               // progress lines even when stderr is no terminal
    };

    explicit ConsoleUserInterface(Answers answers);
    ~ConsoleUserInterface() override;

    void message(const std::string& text, const std::string& title, MessageIcon icon) override;
    bool askYesNo(const std::string& text, const std::string& title) override;
    std::optional<std::string> chooseSaveFile(const std::string& filter, const std::string& defaultName) override;
    void logLine(const std::string& line) override;
    void setStatus(const std::string& text) override;
    // between steps of a run: a cancel (Ctrl-C, SIGTERM) stops it here
    void processEvents() override;
    // On a terminal one line rewritten in place; with --progress elsewhere, a line for
    // each step and each further whole percent.
    void showProgress(const ProgressSnapshot& progress) override;
    void runCancelled() override;

    // Every message shown, in order (the command's exit status may depend on them).
    const std::string& lastMessage() const { return lastMessage_; }

private:
    void clearProgressLine();

    Answers answers_;
    bool progressShown_ = false;
    int lastPercentShown_ = -1;
    RunStep lastStepShown_ = RunStep::Scan;
    bool terminal_ = false;
    std::string lastMessage_;
};

} // namespace pw
