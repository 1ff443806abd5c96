#pragma once
// Owners for work-file tests: a process that still runs, and one that has ended.
#include "shell/RunOwner.h"

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace pwtest {

// A child that sleeps until the object goes.
class LiveProcess {
public:
    LiveProcess()
    {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    ~LiveProcess()
    {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    LiveProcess(const LiveProcess&) = delete;
    LiveProcess& operator=(const LiveProcess&) = delete;

    pw::RunOwner owner() const { return {pid_, pw::processStartTime(pid_).value_or(0)}; }

private:
    pid_t pid_;
};

// The owner of a child that has ended and been reaped.
inline pw::RunOwner endedOwner()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    const unsigned long long start = pw::processStartTime(pid).value_or(1);
    ::waitpid(pid, nullptr, 0);
    return {pid, start};
}

// Processes working in a folder under `base`: a command host and the tools it started.
inline std::vector<pid_t> processesWorkingUnder(const std::filesystem::path& base)
{
    std::vector<pid_t> found;
    const std::string prefix = base.string() + "/";
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = e.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code linkError;
        const std::filesystem::path cwd = std::filesystem::read_symlink(e.path() / "cwd", linkError);
        if (!linkError && cwd.string().starts_with(prefix))
            found.push_back(static_cast<pid_t>(std::stoi(name)));
    }
    return found;
}

} // namespace pwtest
