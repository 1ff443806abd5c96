/*
 * Runs 7-Zip directly through posix_spawn, captures its standard output through a pipe and parses
 * the technical listing into the archive's paths. captureOutput forces a UTF-8 locale and reports
 * the child's exit status. listArchiveEntries turns a non-zero status into a UserError and keeps
 * the value of each "Path = " line.
 */
#include "t13/SevenZipTool.h"

#include "shell/FileOps.h"
#include "shell/UserError.h"
#include "shell/UserText.h"
#include "shell/SystemErrorText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace pw::t13 {

namespace fs = std::filesystem;

namespace {

constexpr TextKey kCannotStart{"process messages", "cannot start", "无法启动 {1}：{2}。"};
constexpr TextKey kCannotList{"t13 messages", "cannot list", "7-Zip 无法读取压缩包 {1}。"};

// Runs a program without a shell and returns its standard output; stderr is dropped.
std::string captureOutput(const std::vector<std::string>& argv, int& exitStatus)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        throw UserError(say(kCannotStart, {argv[0], systemErrorText(errno)}));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    // stderr goes to /dev/null so only the listing reaches the pipe; both original pipe ends are
    // closed in the child once stdout holds the write end.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);

    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // 7-Zip prints names in the locale's charset; UTF-8 keeps Chinese names intact.
    std::vector<std::string> envStore;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "LC_ALL=", 7) != 0)
            envStore.emplace_back(*e);
    envStore.emplace_back("LC_ALL=C.UTF-8");
    std::vector<char*> env;
    for (std::string& e : envStore)
        env.push_back(e.data());
    env.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawn does not search PATH, so args[0] must itself name the 7-Zip program.
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    // The parent closes its write end right after the spawn; otherwise the read loop below would
    // never see end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        throw UserError(say(kCannotStart, {argv[0], systemErrorText(rc)}));
    }

    std::string output;
    char buffer[65536];
    for (;;) {
        // A read interrupted by a signal is retried; end of file or any other error ends the
        // capture.
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0)
            output.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(pipeFds[0]);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal reports 128 plus the signal number, as shells do, e.g. SIGKILL
    // (9) gives 137.
    exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return output;
}

} // namespace

std::vector<std::string> listArchiveEntries(const fs::path& sevenZip, const fs::path& archive)
{
    int status = 0;
    // -ba drops the banner and headers, and -slt prints each entry's properties as "key = value"
    // lines, with one Path line per entry.
    const std::string output =
        captureOutput({sevenZip.string(), "l", "-ba", "-slt", "-t7z", fs::absolute(archive).string()}, status);
    if (status != 0)
        throw UserError(say(kCannotList, {displayPath(archive)}));

    std::vector<std::string> entries;
    constexpr std::string_view key = "Path = ";
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        const std::string_view line(output.data() + start, end - start);
        if (line.starts_with(key))
            entries.emplace_back(line.substr(key.size()));
        start = end + 1;
    }
    return entries;
}

} // namespace pw::t13
