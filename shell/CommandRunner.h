#pragma once
// Runs the Windows command lines that the generators write. The real runner starts
// `packwright cmd <command line>` in the run's work folder; tests substitute their own.
#include "shell/ToolProgress.h"

#include <filesystem>
#include <functional>
#include <string>

namespace pw {

enum class WindowMode { Hidden, MinimizedNoActivate, MinimizedActivate };

class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    // Returns when the command has ended; throws UserError when it cannot be started.
    virtual void runAndWait(const std::string& commandLine, WindowMode mode) = 0;
    // Starts the command and returns at once; throws UserError when it cannot be started.
    virtual void startCommand(const std::string& commandLine, WindowMode mode) = 0;
    // The one path outside the work folder that the run's commands may write (the
    // output the user chose); empty: none. The command host refuses any other.
    virtual void setRunOutput(const std::filesystem::path& output) { (void)output; }
    // The folder the commands run in (see RunWorkFolder); empty: the runner's own.
    virtual void setWorkFolder(const std::filesystem::path& folder) { (void)folder; }
    // Until every command startCommand left running has ended.
    virtual void waitForStartedCommands() {}
    // What the last awaited command and the tools it ran said about their failures, in
    // their own words, reduced to the lines that say something; empty when nothing.
    virtual std::string lastErrorOutput() const { return {}; }
    // Hears what the awaited commands' tools report about their progress; none: the
    // tools are given no channel and report nothing.
    using ProgressListener = std::function<void(const ToolProgress&)>;
    virtual void setProgressListener(ProgressListener listener) { (void)listener; }
};

// A failure's specified text with the cause the tools gave, when they gave one.
inline std::string withCause(const std::string& text, const std::string& cause)
{
    return cause.empty() ? text : text + "\n" + cause;
}

// Allows the run's output for as long as a Generate runs.
class RunOutputPermission {
public:
    RunOutputPermission(CommandRunner& runner, const std::filesystem::path& output) : runner_(runner)
    {
        runner_.setRunOutput(output);
    }
    ~RunOutputPermission() { runner_.setRunOutput({}); }
    RunOutputPermission(const RunOutputPermission&) = delete;
    RunOutputPermission& operator=(const RunOutputPermission&) = delete;

private:
    CommandRunner& runner_;
};

// Listens to the tools for as long as one step of a run lasts.
class ToolProgressListening {
public:
    ToolProgressListening(CommandRunner& runner, CommandRunner::ProgressListener listener) : runner_(runner)
    {
        runner_.setProgressListener(std::move(listener));
    }
    ~ToolProgressListening() { runner_.setProgressListener({}); }
    ToolProgressListening(const ToolProgressListening&) = delete;
    ToolProgressListening& operator=(const ToolProgressListening&) = delete;

private:
    CommandRunner& runner_;
};

// The variable in which the runner names that output to the command host.
inline constexpr const char* kRunOutputVariable = "PACKWRIGHT_RUN_OUTPUT";

} // namespace pw
