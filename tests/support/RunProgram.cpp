/*
 * Runs a program as a child process and returns its exit code and everything it wrote. runProgram
 * builds argv, and an environment made of this process's variables overridden by the extra ones.
 * It forks, points stdout and stderr at two temporary files, changes directory, and execs with a
 * PATH search. It then blocks until the child ends, reads both files back with slurp, and deletes
 * them.
 */
#include "support/RunProgram.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace pwtest {

namespace {

// Reads the whole file in binary; a file that cannot be opened gives an empty string.
std::string slurp(const std::string& path)
{
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

} // namespace

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workDir, const std::vector<std::string>& extraEnv)
{
    // Output goes to files, not pipes: no deadlock on large output, no threads.
    char outName[] = "/tmp/pwtest-out-XXXXXX";
    char errName[] = "/tmp/pwtest-err-XXXXXX";
    int outFd = ::mkstemp(outName);
    int errFd = ::mkstemp(errName);

    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // An addition replaces a variable of the same name (the C library reads the first).
    std::vector<std::string> envStore;
    for (char** e = environ; *e != nullptr; ++e)
        envStore.emplace_back(*e);
    for (const std::string& addition : extraEnv) {
        // The prefix keeps the '=', so an override of PATH leaves PATHEXT alone. An addition
        // without '=' gives an empty prefix, which removes every inherited variable.
        const std::string name = addition.substr(0, addition.find('=') + 1);
        std::erase_if(envStore, [&](const std::string& e) { return e.starts_with(name); });
        envStore.push_back(addition);
    }
    std::vector<char*> envp;
    for (auto& e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    ProgramResult result;
    // An empty workDir means the child runs in this process's current directory.
    const std::string cwd = workDir.empty() ? std::filesystem::current_path().string() : workDir.string();
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(outFd, 1);
        ::dup2(errFd, 2);
        // The child exits with 126 when it cannot change directory, and with 127 when exec fails.
        if (::chdir(cwd.c_str()) != 0)
            ::_exit(126);
        ::execvpe(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal reports 128 plus the signal number; SIGKILL, for example, gives
    // 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    ::close(outFd);
    ::close(errFd);
    result.out = slurp(outName);
    result.err = slurp(errName);
    ::unlink(outName);
    ::unlink(errName);
    return result;
}

} // namespace pwtest
