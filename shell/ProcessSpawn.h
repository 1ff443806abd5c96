#pragma once
// Starting a program directly (posix_spawn, never through a shell) and collecting its
// exit status. The command runner and the command host's 7-Zip step both use it.
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace pw {

struct SpawnRequest {
    std::filesystem::path program;      // a path, not a name to search for
    std::vector<std::string> arguments; // argv[1..]
    std::filesystem::path workingFolder; // empty: the caller's current folder
    bool discardOutput = false;          // standard output to /dev/null
};

// Throws UserError naming the program and the cause when it cannot be started.
pid_t spawnProcess(const SpawnRequest& request);

// Blocks until the child ends. Exit code, or 128 + signal number when it was killed.
int waitForExit(pid_t pid);

// Non-blocking: the exit status once the child has ended, -1 while it still runs.
int exitStatusIfEnded(pid_t pid);

} // namespace pw
