#pragma once
// The real CommandRunner: each Windows command line is handed, as one argument, to
// `packwright cmd`, started in the program folder. Window modes mean nothing here; the
// tools' own chatter on standard output is dropped (their windows were hidden or
// minimised), their error messages pass through.
#include "shell/CommandRunner.h"
#include "shell/ProgramFolder.h"

#include <functional>

namespace pw {

class ProcessCommandRunner : public CommandRunner {
public:
    // `keepAlive` runs repeatedly while runAndWait waits (the wizard's event
    // processing); without it the wait simply blocks. `executable` is the packwright
    // program that hosts `cmd`.
    explicit ProcessCommandRunner(std::filesystem::path programFolder,
                                  std::function<void()> keepAlive = {},
                                  std::filesystem::path executable = programExecutable(),
                                  bool passToolOutput = false);

    void runAndWait(const std::string& commandLine, WindowMode mode) override;
    void startCommand(const std::string& commandLine, WindowMode mode) override;

    // runAndWait that also gives the command's exit status.
    int runAndWaitForStatus(const std::string& commandLine);

private:
    pid_t start(const std::string& commandLine) const;
    int waitKeepingAlive(pid_t pid) const;

    std::filesystem::path programFolder_;
    std::function<void()> keepAlive_;
    std::filesystem::path executable_;
    bool passToolOutput_;
};

} // namespace pw
