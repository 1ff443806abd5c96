/*
 * Starts a program with fork and execve and collects its status with waitpid. spawnProcess builds
 * argv, the merged environment and the folder before forking. In the child, any failing setup step
 * writes its errno into a close-on-exec pipe, and the parent reads that pipe to tell a failed
 * start from a good exec. waitForExit, exitStatusIfEnded and endProcessGroup all turn raw wait
 * statuses into one exit code through decodeStatus.
 */
#include "shell/ProcessSpawn.h"

#include "shell/FileOps.h"
#include "shell/UserError.h"
#include "shell/UserText.h"
#include "shell/SystemErrorText.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace pw {

namespace {

constexpr TextKey kCannotStart{"process messages", "cannot start", "无法启动 {1}：{2}。"};
constexpr TextKey kCannotStartIn{"process messages", "cannot start in", "无法在 {2} 中启动 {1}：{3}。"};

// A normal exit gives its code as is. A child killed by a signal gives 128 plus the signal, so
// SIGKILL (9) gives 137. Any other status gives 1.
int decodeStatus(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return 1;
}

// The environment with the request's additions; each addition replaces its name.
std::vector<std::string> childEnvironment(const std::vector<std::string>& extra)
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry(*e);
        bool replaced = false;
        for (const std::string& add : extra) {
            const size_t eq = add.find('=');
            // An entry is replaced when its text up to and including '=' matches the addition's.
            // With the addition "LANG=C", "LANG=en" is dropped but "LANGUAGE=x" stays. An addition
            // with no '=' makes eq npos, so it replaces nothing.
            if (entry.size() > eq && entry.substr(0, eq + 1) == std::string_view(add).substr(0, eq + 1))
                replaced = true;
        }
        if (!replaced)
            env.emplace_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// The pointers point into `strings`, which must stay alive and unresized until execve. The final
// null ends the array, as execve requires.
std::vector<char*> pointersTo(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (auto& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Between fork and exec only async-signal-safe calls: the report of a failed step goes
// to the parent through a close-on-exec pipe, which closes unread on a good exec.
[[noreturn]] void failInChild(int reportFd, int error)
{
    ssize_t ignored = ::write(reportFd, &error, sizeof error);
    (void)ignored;
    ::_exit(127);
}

} // namespace

pid_t spawnProcess(const SpawnRequest& request)
{
    // Everything the child needs is built here, because between fork and exec the child may not
    // allocate.
    const std::string program = request.program.string();
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), request.arguments.begin(), request.arguments.end());
    std::vector<char*> argv = pointersTo(argStore);
    std::vector<std::string> envStore = childEnvironment(request.extraEnvironment);
    std::vector<char*> envp = pointersTo(envStore);
    const std::string folder = request.workingFolder.string();
    // Taken before fork so that the child can compare it with getppid.
    const pid_t parent = ::getpid();

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        throw UserError(say(kCannotStart, {program, systemErrorText(errno)}));

    const pid_t pid = ::fork();
    if (pid < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        throw UserError(say(kCannotStart, {program, systemErrorText(error)}));
    }
    if (pid == 0) {
        ::close(report[0]);
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
            failInChild(report[1], errno);
        // The parent may have died before the request above took effect.
        if (::getppid() != parent)
            ::_exit(128 + SIGKILL);
        if (request.ownProcessGroup)
            ::setpgid(0, 0);
        if (!folder.empty() && ::chdir(folder.c_str()) != 0)
            failInChild(report[1], errno);
        if (request.errorOutput >= 0 && ::dup2(request.errorOutput, 2) < 0)
            failInChild(report[1], errno);
        // Clearing the descriptor flags drops close-on-exec, so these descriptors survive execve.
        for (const int fd : request.inheritedFds)
            if (::fcntl(fd, F_SETFD, 0) != 0)
                failInChild(report[1], errno);
        if (request.standardOutput >= 0) {
            if (::dup2(request.standardOutput, 1) < 0)
                failInChild(report[1], errno);
        } else if (request.discardOutput) {
            const int devNull = ::open("/dev/null", O_WRONLY);
            if (devNull < 0 || ::dup2(devNull, 1) < 0)
                failInChild(report[1], errno);
            ::close(devNull);
        }
        ::execve(program.c_str(), argv.data(), envp.data());
        failInChild(report[1], errno);
    }

    ::close(report[1]);
    // Set from both sides, so the group exists whichever runs first.
    if (request.ownProcessGroup)
        ::setpgid(pid, pid);
    int error = 0;
    ssize_t got;
    do
        got = ::read(report[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    ::close(report[0]);
    // A good exec closes the write end unread, so read returns 0 and the pid is returned. A full
    // int is the errno of the failed step.
    if (got == static_cast<ssize_t>(sizeof error)) {
        // The failed child has exited with 127; reaping it here keeps it from remaining a zombie.
        waitForExit(pid);
        throw UserError(folder.empty()
                            ? say(kCannotStart, {program, systemErrorText(error)})
                            : say(kCannotStartIn, {program, displayPath(request.workingFolder), systemErrorText(error)}));
    }
    return pid;
}

int waitForExit(pid_t pid)
{
    int status = 0;
    for (;;) {
        if (::waitpid(pid, &status, 0) == pid)
            return decodeStatus(status);
        // An interrupted wait is retried; any other failure, such as the pid not being a child,
        // gives 1.
        if (errno != EINTR)
            return 1;
    }
}

int exitStatusIfEnded(pid_t pid)
{
    int status = 0;
    for (;;) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == 0)
            return -1;
        if (r == pid)
            return decodeStatus(status);
        if (errno != EINTR)
            return 1; // not our child any more: nothing left to wait for
    }
}

void endProcessGroup(pid_t leader)
{
    // A leader of 0 would make kill(-leader) signal the caller's own process group.
    if (leader <= 0)
        return;
    ::kill(-leader, SIGKILL);
    // The SIGKILL just sent to the group ends the leader too, so this wait returns promptly.
    waitForExit(leader);
}

} // namespace pw
