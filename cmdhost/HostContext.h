#pragma once
// What every command of the host sees: the folder it runs in, the tools switched off
// for tests, where its output and messages go, and the one path outside the folder the
// run may write (its output, named by the runner; empty: none).
#include <filesystem>
#include <ostream>
#include <set>
#include <string>

namespace pw::cmd {

struct HostContext {
    std::filesystem::path currentFolder;
    std::set<std::string> disabledTools; // tool names, see toolName()
    std::ostream& out;
    std::ostream& err;
    int batchDepth = 0; // batch files started from batch files, against endless loops
    std::filesystem::path allowedOutput = {};
};

// Exit statuses of the host itself (a tool's own status is passed through).
inline constexpr int kCommandFailed = 1;
inline constexpr int kCommandNotFound = 127;

} // namespace pw::cmd
