#pragma once
// Runs the Windows command lines that the generators write. The real runner starts
// `packwright cmd <command line>` in the program folder; tests substitute their own.
#include <filesystem>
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
};

} // namespace pw
