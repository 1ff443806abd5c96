#include "shell/ProcessSpawn.h"

#include "shell/FileOps.h"
#include "shell/UserError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace pw {

namespace {

class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

int decodeStatus(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return 1;
}

} // namespace

pid_t spawnProcess(const SpawnRequest& request)
{
    const std::string program = request.program.string();
    std::vector<std::string> store{program};
    store.insert(store.end(), request.arguments.begin(), request.arguments.end());
    std::vector<char*> argv;
    for (auto& a : store)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    FileActions actions;
    const std::string folder = request.workingFolder.string();
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(actions.get(), folder.c_str());
    if (request.discardOutput)
        posix_spawn_file_actions_addopen(actions.get(), 1, "/dev/null", O_WRONLY, 0);

    pid_t pid = 0;
    // glibc reports a failed chdir or exec here, so nothing half-started is left behind.
    const int rc = posix_spawn(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ);
    if (rc != 0) {
        std::string where = folder.empty() ? std::string() : " in " + displayPath(request.workingFolder);
        throw UserError("Cannot start " + program + where + ": " + std::strerror(rc) + ".");
    }
    return pid;
}

int waitForExit(pid_t pid)
{
    int status = 0;
    for (;;) {
        if (waitpid(pid, &status, 0) == pid)
            return decodeStatus(status);
        if (errno != EINTR)
            return 1;
    }
}

int exitStatusIfEnded(pid_t pid)
{
    int status = 0;
    for (;;) {
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == 0)
            return -1;
        if (r == pid)
            return decodeStatus(status);
        if (errno != EINTR)
            return 1; // not our child any more: nothing left to wait for
    }
}

} // namespace pw
