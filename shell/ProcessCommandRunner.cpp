#include "shell/ProcessCommandRunner.h"

#include "shell/CommandLineLanguage.h"
#include "shell/ProcessSpawn.h"
#include "shell/RunCancellation.h"
#include "shell/RunOwner.h"
#include "shell/ToolErrorText.h"
#include "shell/UserText.h"
#include "shell/ToolProgress.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace pw {

namespace {

// A pidfd becomes readable when the child ends, so the wait sleeps in poll() between
// rounds of event processing instead of spinning. Kernels without pidfd_open fall back
// to a short sleep between non-blocking checks.
int openPidFd(pid_t pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

constexpr int kKeepAliveIntervalMs = 15;

// A cancelled tool's children die with it but may not be gone yet; the clean-up that
// follows must not race them. Bounded, so that a stuck process cannot hang the run.
void waitForGroupToEnd(pid_t group)
{
    for (int i = 0; i < 500 && ::kill(-group, 0) == 0; ++i) {
        timespec ts{0, 10 * 1000000L};
        ::nanosleep(&ts, nullptr);
    }
}

void sleepOneInterval()
{
    timespec ts{0, kKeepAliveIntervalMs * 1000000L};
    ::nanosleep(&ts, nullptr);
}

// An anonymous file the child writes its error output to; read back once it has ended.
// Only the last part is kept: a tool that writes a great deal says its cause last.
class CapturedOutput {
public:
    CapturedOutput() : fd_(static_cast<int>(::memfd_create("packwright-tool-errors", MFD_CLOEXEC))) {}
    ~CapturedOutput()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    int fd() const { return fd_; }
    std::string text() const
    {
        constexpr off_t kKept = 64 * 1024;
        if (fd_ < 0)
            return {};
        const off_t size = ::lseek(fd_, 0, SEEK_END);
        if (size <= 0)
            return {};
        const off_t from = size > kKept ? size - kKept : 0;
        std::string text(static_cast<std::size_t>(size - from), '\0');
        const ssize_t got = ::pread(fd_, text.data(), text.size(), from);
        text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return text;
    }

private:
    int fd_;
};

// The reading end of the tools' progress reports, split into lines as they come.
class ProgressPipe {
public:
    explicit ProgressPipe(bool wanted)
    {
        if (wanted && ::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0)
            fds_[0] = fds_[1] = -1;
    }
    ~ProgressPipe()
    {
        closeWritingEnd();
        if (fds_[0] >= 0)
            ::close(fds_[0]);
    }
    ProgressPipe(const ProgressPipe&) = delete;
    ProgressPipe& operator=(const ProgressPipe&) = delete;

    int readingEnd() const { return fds_[0]; }
    int writingEnd() const { return fds_[1]; }
    // Once the child has it: only the child's copy may keep the pipe open.
    void closeWritingEnd()
    {
        if (fds_[1] >= 0)
            ::close(fds_[1]);
        fds_[1] = -1;
    }

    template <typename Listener> void drain(const Listener& listener)
    {
        if (fds_[0] < 0)
            return;
        char chunk[4096];
        ssize_t got;
        while ((got = ::read(fds_[0], chunk, sizeof chunk)) > 0) {
            pending_.append(chunk, static_cast<std::size_t>(got));
            std::size_t end;
            while ((end = pending_.find('\n')) != std::string::npos) {
                if (auto progress = parseProgressLine(std::string_view(pending_).substr(0, end)))
                    listener(*progress);
                pending_.erase(0, end + 1);
            }
            // a line never grows this long from our tools; whatever it is, it is not kept
            if (pending_.size() > 64 * 1024)
                pending_.clear();
        }
        if (got == 0) { // every writer is gone: nothing more to wait for on it
            ::close(fds_[0]);
            fds_[0] = -1;
        }
    }

private:
    int fds_[2] = {-1, -1};
    std::string pending_;
};

} // namespace

ProcessCommandRunner::ProcessCommandRunner(std::filesystem::path folder,
                                           std::function<void()> keepAlive,
                                           std::filesystem::path executable, bool passToolOutput)
    : folder_(std::move(folder))
    , keepAlive_(std::move(keepAlive))
    , executable_(std::move(executable))
    , passToolOutput_(passToolOutput)
{
}

pid_t ProcessCommandRunner::start(const std::string& commandLine, int errorOutput, int progressChannel) const
{
    SpawnRequest request;
    request.program = executable_;
    request.arguments = {"cmd", commandLine};
    request.workingFolder = workFolder_.empty() ? folder_ : workFolder_;
    request.discardOutput = !passToolOutput_;
    request.ownProcessGroup = true;
    request.errorOutput = errorOutput;
    request.extraEnvironment = {std::string(kRunOwnerVariable) + "=" + thisProcessOwner().text(),
                                std::string(kRunOutputVariable) + "=" + runOutput_.string()};
    // The tools answer in the run's language, which may not be the locale's.
    request.extraEnvironment.push_back(std::string(kLanguageVariable) + "=" + currentTextLanguage());
    if (progressChannel >= 0) {
        request.inheritedFds = {progressChannel};
        request.extraEnvironment.push_back(std::string(kProgressChannelVariable) + "=" +
                                           std::to_string(progressChannel));
    } else {
        // a channel named by the caller's own environment is not this command's
        request.extraEnvironment.push_back(std::string(kProgressChannelVariable) + "=");
    }
    return spawnProcess(request);
}

int ProcessCommandRunner::waitKeepingAlive(pid_t pid, int progressChannel) const
{
    if (!keepAlive_ && progressChannel < 0)
        return waitForExit(pid);
    const int pidFd = openPidFd(pid);
    struct ClosePidFd {
        int fd;
        ~ClosePidFd()
        {
            if (fd >= 0)
                ::close(fd);
        }
    } closePidFd{pidFd};
    // Without events to keep alive the wait only sleeps until the child ends or reports.
    const int interval = keepAlive_ ? kKeepAliveIntervalMs : 250;
    for (;;) {
        const int status = exitStatusIfEnded(pid);
        if (status >= 0)
            return status;
        try {
            if (keepAlive_)
                keepAlive_();
        } catch (...) {
            // The caller gives up waiting: the command and whatever it started end
            // now, and the child is not left a zombie.
            endProcessGroup(pid);
            throw;
        }
        pollfd p[2] = {{pidFd, POLLIN, 0}, {progressChannel, POLLIN, 0}};
        if (pidFd >= 0 || progressChannel >= 0)
            ::poll(p, 2, pidFd >= 0 ? interval : std::min(interval, kKeepAliveIntervalMs));
        else
            sleepOneInterval();
        if (progressChannel >= 0 && (p[1].revents & (POLLIN | POLLHUP)) != 0)
            return -2; // the caller reads the reports and waits on
    }
}

int ProcessCommandRunner::runAndWaitForStatus(const std::string& commandLine)
{
    stopIfCancelled();
    lastErrorOutput_.clear();
    // the tools' error output is kept for the failure message instead of going to a
    // terminal the user of the windows never sees
    CapturedOutput errors;
    // the benchmark of the reporting's cost runs the same pack without the channel
    ProgressPipe progress(progressListener_ && std::getenv("PACKWRIGHT_NO_PROGRESS_CHANNEL") == nullptr);
    const pid_t pid = start(commandLine, errors.fd(), progress.writingEnd());
    progress.closeWritingEnd();
    setCancellableGroup(pid);
    struct Forget {
        ~Forget() { setCancellableGroup(0); }
    } forget;
    int status;
    while ((status = waitKeepingAlive(pid, progress.readingEnd())) == -2)
        progress.drain(progressListener_);
    progress.drain(progressListener_);
    if (runIsCancelled())
        waitForGroupToEnd(pid);
    const std::string said = errors.text();
    if (passToolOutput_)
        (void)!::write(2, said.data(), said.size());
    lastErrorOutput_ = reducedToolErrorText(said);
    // what a tool ended by the cancel left is not a result to judge
    stopIfCancelled();
    return status;
}

void ProcessCommandRunner::runAndWait(const std::string& commandLine, WindowMode)
{
    runAndWaitForStatus(commandLine);
}

ProcessCommandRunner::~ProcessCommandRunner()
{
    waitForStartedCommands();
}

void ProcessCommandRunner::waitForStartedCommands()
{
    for (std::thread& reaper : reapers_)
        if (reaper.joinable())
            reaper.join();
    reapers_.clear();
}

void ProcessCommandRunner::startCommand(const std::string& commandLine, WindowMode)
{
    const pid_t pid = start(commandLine);
    // Nobody waits for this one, so a thread of its own reaps it; waiting on this pid
    // alone leaves every other child to its owner.
    try {
        reapers_.emplace_back([pid] { waitForExit(pid); });
    } catch (const std::system_error&) {
        // No thread to spare: the child is reaped when the program ends.
    }
}

} // namespace pw
