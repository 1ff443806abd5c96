#pragma once
// Starting a program directly (never through a shell) and collecting its exit status.
// The command runner and the command host's 7-Zip step both use it.
//
// A child never outlives the process that started it: it asks the kernel for SIGKILL
// when its parent ends (PR_SET_PDEATHSIG, kept across exec) and, because the parent may
// have ended before that request, checks right after it that its parent is still the
// one that forked it. With `ownProcessGroup` the child leads a group of its own, so that
// it and everything it starts can be ended at once.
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
    bool ownProcessGroup = false;        // lead a new process group
    std::vector<std::string> extraEnvironment; // "NAME=value", replacing NAME if set
    int errorOutput = -1;                      // the child's standard error; -1: inherited
    int standardOutput = -1;                   // the child's standard output; -1: as discardOutput says
    std::vector<int> inheritedFds;             // kept open across exec under their own numbers
};

// Throws UserError naming the program and the cause when it cannot be started.
pid_t spawnProcess(const SpawnRequest& request);

// Blocks until the child ends. Exit code, or 128 + signal number when it was killed.
int waitForExit(pid_t pid);

// Non-blocking: the exit status once the child has ended, -1 while it still runs.
int exitStatusIfEnded(pid_t pid);

// Kills the process group a child of `ownProcessGroup` leads, then reaps the child.
void endProcessGroup(pid_t leader);

} // namespace pw
