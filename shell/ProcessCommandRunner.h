#pragma once
// The real CommandRunner: each Windows command line is handed, as one argument, to
// `packwright cmd`, started in the run's work folder. Window modes mean nothing here; the
// tools' own chatter on standard output is dropped (their windows were hidden or
// minimised), their error messages pass through. Each child leads its own process
// group and dies with this process; it learns which run started it and which output
// that run may write through its environment, and, when someone listens, a pipe on which
// its tools report their progress (read while the wait goes on).
#include "shell/CommandRunner.h"
#include "shell/ProgramFolder.h"

#include <functional>
#include <thread>
#include <vector>

namespace pw {

class ProcessCommandRunner : public CommandRunner {
public:
    // `keepAlive` runs repeatedly while runAndWait waits (the wizard's event
    // processing); without it the wait simply blocks. `executable` is the packwright
    // program that hosts `cmd`.
    // `folder` is where commands run while no run's work folder is set.
    explicit ProcessCommandRunner(std::filesystem::path folder,
                                  std::function<void()> keepAlive = {},
                                  std::filesystem::path executable = programExecutable(),
                                  bool passToolOutput = false);
    // Waits for the commands startCommand left running, so their work (removing the
    // extraction folder) is done before the program ends.
    ~ProcessCommandRunner() override;
    ProcessCommandRunner(ProcessCommandRunner&&) = default;

    void runAndWait(const std::string& commandLine, WindowMode mode) override;
    void startCommand(const std::string& commandLine, WindowMode mode) override;
    void setRunOutput(const std::filesystem::path& output) override { runOutput_ = output; }
    void setWorkFolder(const std::filesystem::path& folder) override { workFolder_ = folder; }
    std::string lastErrorOutput() const override { return lastErrorOutput_; }
    void setProgressListener(ProgressListener listener) override { progressListener_ = std::move(listener); }

    void waitForStartedCommands() override;

    // runAndWait that also gives the command's exit status.
    int runAndWaitForStatus(const std::string& commandLine);

private:
    pid_t start(const std::string& commandLine, int errorOutput = -1, int progressChannel = -1) const;
    int waitKeepingAlive(pid_t pid, int progressChannel) const;

    std::filesystem::path folder_;
    std::filesystem::path workFolder_;
    std::function<void()> keepAlive_;
    std::filesystem::path executable_;
    bool passToolOutput_;
    std::filesystem::path runOutput_;
    std::string lastErrorOutput_;
    ProgressListener progressListener_;
    std::vector<std::thread> reapers_;
};

} // namespace pw
