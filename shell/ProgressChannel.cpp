#include "shell/ProgressChannel.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace pw {

namespace {

// Only a pipe counts: a number that names some other open file must not be written to.
int inheritedChannel()
{
    const char* text = std::getenv(kProgressChannelVariable);
    if (text == nullptr)
        return -1;
    int fd = -1;
    const char* end = text + std::strlen(text);
    if (std::from_chars(text, end, fd).ptr != end || fd < 3)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode))
        return -1;
    // the tools this host starts report through it, never write to it themselves
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    // a report is dropped rather than stall the work when nobody reads
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
}

} // namespace

ProgressChannel& ProgressChannel::ofThisProcess()
{
    static ProgressChannel channel(inheritedChannel());
    return channel;
}

ProgressChannel::ProgressChannel(int fd) : fd_(fd) {}

void ProgressChannel::begin(std::string_view tool)
{
    if (fd_ < 0)
        return;
    ToolProgress progress;
    progress.kind = ToolProgress::Kind::Begin;
    progress.tool = std::string(tool);
    send(progress);
    sentSinceBegin_ = false;
}

void ProgressChannel::bytes(std::uint64_t done, std::uint64_t total, std::string_view file)
{
    if (fd_ < 0)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (sentSinceBegin_ && done < total && now - lastSent_ < kProgressReportInterval)
        return;
    lastSent_ = now;
    sentSinceBegin_ = true;
    send({ToolProgress::Kind::Bytes, {}, done, total, std::string(file)});
}

void ProgressChannel::sourcesOpen()
{
    if (fd_ >= 0)
        send({ToolProgress::Kind::SourcesOpen, {}, 0, 0, {}});
}

void ProgressChannel::send(const ToolProgress& progress)
{
    // one write of less than PIPE_BUF bytes arrives whole
    std::string line = progressLine(progress).substr(0, 1000);
    line += '\n';
    (void)!::write(fd_, line.data(), line.size());
}

} // namespace pw
