/*
 * Exercises the runner that starts commands through the program named by PACKWRIGHT_EXE in a
 * chosen folder, and the spawnProcess call beneath it, against the real process table. Helpers
 * read /proc to count unreaped children of this process, and poll for conditions that other
 * processes bring about. Batch scripts are converted with utf8ToAnsi before they are written.
 * KilledParent forks a separate parent that starts a command, reports its pid and is then killed,
 * so the tests can check that a command and its host end together with that parent.
 */
#include "shell/CodePage.h"
#include "shell/ProcessCommandRunner.h"
#include "shell/ProcessSpawn.h"
#include "shell/RunOwner.h"
#include "shell/UserError.h"
#include "support/TempDir.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using pwtest::writeFile;

namespace {

// an ended child that is not yet reaped no longer counts
bool isRunning(pid_t pid)
{
    // run.child in the tests below is a grandchild of the test process, so waitpid cannot reap it.
    // Its end can only be seen through processStartTime having no value.
    return pw::processStartTime(pid).has_value();
}

// The keep-alive defaults to an empty function. The first test compares a runner given a counting
// callback with one that has none.
pw::ProcessCommandRunner runnerIn(const fs::path& folder, std::function<void()> keepAlive = {})
{
    return pw::ProcessCommandRunner(folder, std::move(keepAlive), PACKWRIGHT_EXE);
}

// Children of this process that have ended but were never reaped.
int zombieChildren()
{
    int count = 0;
    const std::string self = std::to_string(::getpid());
    // Entries that are not processes, and processes that end during the scan, have no readable
    // stat line, so the getline below fails and they are skipped.
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        if (!std::getline(stat, text))
            continue;
        // The command name in stat is wrapped in parentheses and may itself hold blanks or ')', so
        // the search is for the last ')'.
        const size_t close = text.rfind(')');
        if (close == std::string::npos)
            continue;
        // close + 2 skips the ')' and the blank after it. For example, in "123 (sleep) Z 456 ..."
        // the stream starts at "Z" and ppid reads "456".
        std::istringstream rest(text.substr(close + 2));
        std::string state, ppid;
        rest >> state >> ppid;
        if (state == "Z" && ppid == self)
            ++count;
    }
    return count;
}

// Waits for a condition that another process brings about; gives up after a generous limit.
template <class Condition>
bool eventually(Condition condition)
{
    // 2000 rounds of 10 ms allow about 20 seconds. The extra check after the loop still counts a
    // condition that came true during the last sleep.
    for (int i = 0; i < 2000; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

} // namespace

TEST(ProcessCommandRunner, RunAndWaitReturnsOnlyWhenTheBatchHasFinished)
{
    pwtest::TempDir folder;
    // Each of the 40 copy lines joins the 1 MiB chunk to itself into a 2 MiB file. This makes the
    // batch long enough that a runner returning early would be caught before 完成.txt exists.
    writeFile(folder / "chunk.bin", std::string(1 << 20, 'x'));
    std::string script = "@echo off\r\n";
    for (int i = 0; i < 40; ++i)
        script += "copy /b chunk.bin + chunk.bin big" + std::to_string(i) + ".bin\r\n";
    // The marker file is written last and the status 5 comes from the batch itself, so both checks
    // show that the wait lasted to the batch's end.
    script += "copy /b chunk.bin 完成.txt\r\nexit 5\r\n";
    writeFile(folder / "生成.bat", pw::utf8ToAnsi(script, "batch"));

    int keepAliveCalls = 0;
    auto runner = runnerIn(folder.path(), [&] { ++keepAliveCalls; });
    EXPECT_EQ(runner.runAndWaitForStatus("生成.bat"), 5);
    EXPECT_TRUE(fs::exists(folder / "完成.txt"));
    // The runner calls the keep-alive while it waits, so a wait this long must have called it at
    // least once.
    EXPECT_GT(keepAliveCalls, 0);

    // the CLI form blocks without a keep-alive
    fs::remove(folder / "完成.txt");
    auto plain = runnerIn(folder.path());
    plain.runAndWait("生成.bat", pw::WindowMode::MinimizedNoActivate);
    EXPECT_TRUE(fs::exists(folder / "完成.txt"));
    // After both waited runs, no ended child of this process may remain unreaped.
    EXPECT_EQ(zombieChildren(), 0);
}

TEST(ProcessCommandRunner, StartCommandRunsUnwaitedAndLeavesNoZombie)
{
    pwtest::TempDir folder;
    writeFile(folder / "提取文件" / "a" / "f.txt", "f");
    auto runner = runnerIn(folder.path());
    // The folder is removed by a relative path, so it only disappears if the runner applied its
    // working folder.
    runner.startCommand("cmd /c rd /s /q .\\提取文件", pw::WindowMode::Hidden);
    EXPECT_TRUE(eventually([&] { return !fs::exists(folder / "提取文件"); }));
    // startCommand does not wait, yet the ended host must still get reaped; the zombie count is
    // polled until it reaches zero.
    EXPECT_TRUE(eventually([] { return zombieChildren() == 0; }));
}

TEST(ProcessCommandRunner, CommandThatCannotStartIsAUserError)
{
    pwtest::TempDir folder;
    // A program path that does not exist makes both the waiting and the non-waiting form throw
    // UserError.
    pw::ProcessCommandRunner noProgram(folder.path(), {}, folder / "no-such-packwright");
    EXPECT_THROW(noProgram.runAndWait("exit", pw::WindowMode::Hidden), pw::UserError);
    EXPECT_THROW(noProgram.startCommand("exit", pw::WindowMode::Hidden), pw::UserError);

    // A missing working folder fails as well, and the message must contain the folder's name.
    auto noFolder = runnerIn(folder / "missing");
    try {
        noFolder.runAndWait("exit", pw::WindowMode::Hidden);
        FAIL() << "no error";
    } catch (const pw::UserError& e) {
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos) << e.what();
    }
    // Failed starts must leave no unreaped child behind.
    EXPECT_EQ(zombieChildren(), 0);
}

namespace {

// The parent of a command, as a process of its own that the test can kill: it starts
// the command and reports the child's pid through a pipe, then waits to be killed.
struct KilledParent {
    pid_t parent = -1;
    pid_t child = -1;

    // Runs start in a forked parent and sends the pid it returns through the pipe, then pauses
    // until it is killed. If pipe or fork fails, or fewer bytes than a pid arrive, child stays -1,
    // and the tests' ASSERT_GT(run.child, 0) catches that.
    template <class Start>
    explicit KilledParent(Start start)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        // Each side closes the pipe end it does not use. If the forked parent dies before writing,
        // the read below then sees end of file instead of blocking.
        parent = ::fork();
        if (parent == 0) {
            ::close(fds[0]);
            const pid_t pid = start();
            ssize_t ignored = ::write(fds[1], &pid, sizeof pid);
            (void)ignored;
            ::pause();
            ::_exit(0);
        }
        ::close(fds[1]);
        if (::read(fds[0], &child, sizeof child) != static_cast<ssize_t>(sizeof child))
            child = -1;
        ::close(fds[0]);
    }
    // SIGKILL ends the forked parent without any cleanup. waitpid then reaps it, so it does not
    // stay a zombie of the test.
    void kill()
    {
        ::kill(parent, SIGKILL);
        ::waitpid(parent, nullptr, 0);
    }
};

} // namespace

TEST(ProcessSpawn, ACommandDiesWithItsParentAndLeadsItsOwnGroup)
{
    KilledParent run([] {
        pw::SpawnRequest request;
        request.program = "/bin/sleep";
        request.arguments = {"600"};
        // With ownProcessGroup set, the command leads a new group, which getpgid returning its own
        // pid confirms.
        request.ownProcessGroup = true;
        return pw::spawnProcess(request);
    });
    ASSERT_GT(run.child, 0);
    EXPECT_EQ(::getpgid(run.child), run.child);
    run.kill();
    // The sleep would last 600 s, so ending within the poll limit can only come from its parent's
    // death.
    EXPECT_TRUE(eventually([&] { return !isRunning(run.child); })) << "the command outlived its parent";
    // If the check failed, the sleep is killed here so it does not outlive the test.
    if (isRunning(run.child))
        ::kill(run.child, SIGKILL);
}

TEST(ProcessCommandRunner, AHostWhoseRunWasKilledFinishesNothing)
{
    pwtest::TempDir folder;
    // 400 copy lines, each writing an 8 MiB big.bin from the 4 MiB chunk, keep the batch busy well
    // past the kill. A host that survived would go on to write 完成.txt.
    writeFile(folder / "chunk.bin", std::string(4 << 20, 'x'));
    std::string script = "@echo off\r\n";
    for (int i = 0; i < 400; ++i)
        script += "copy /b chunk.bin + chunk.bin big.bin\r\n";
    script += "copy /b chunk.bin 完成.txt\r\n";
    writeFile(folder / "生成.bat", pw::utf8ToAnsi(script, "batch"));

    KilledParent run([&] {
        // What runAndWait starts, without its wait: the test needs the host's pid.
        pw::SpawnRequest request;
        request.program = PACKWRIGHT_EXE;
        request.arguments = {"cmd", "生成.bat"};
        request.workingFolder = folder.path();
        request.ownProcessGroup = true;
        request.discardOutput = true;
        return pw::spawnProcess(request);
    });
    ASSERT_GT(run.child, 0);
    // Waiting for big.bin makes sure the batch is under way before the parent is killed.
    ASSERT_TRUE(eventually([&] { return fs::exists(folder / "big.bin"); }));
    run.kill();
    EXPECT_TRUE(eventually([&] { return !isRunning(run.child); })) << "the host outlived its run";
    if (isRunning(run.child))
        ::kill(run.child, SIGKILL);
    // After the forced kill, waiting again lets the file check below run only once the host is
    // surely gone.
    EXPECT_TRUE(eventually([&] { return !isRunning(run.child); }));
    // 完成.txt is written after all 400 copies, so its absence shows that the batch stopped together
    // with its host.
    EXPECT_FALSE(fs::exists(folder / "完成.txt"));
}
