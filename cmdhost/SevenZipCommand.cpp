/*
 * Runs 7-Zip on a restricted command line and turns its messages into readable output.
 * runSevenZipCommand first calls checkSevenZipArguments, which allows only a, l, t and a few
 * switches and, for a, checks the archive with checkWriteTarget. It then finds 7-Zip on PATH,
 * settles the times of the files to be packed, and spawns 7-Zip with its messages written into an
 * in-memory file. When this process's progress channel is open, runReportingProgress also asks for
 * progress on a pipe and forwards the percentages. Afterwards the collected messages go to
 * ctx.out, and after a failure sevenZipFailureLines condenses them into "7-Zip: file: cause" lines
 * on ctx.err.
 */
#include "cmdhost/SevenZipCommand.h"

#include "cmdhost/HostTexts.h"

#include "cmdhost/CommandLine.h"
#include "cmdhost/SevenZipProgress.h"
#include "cmdhost/SevenZipMessages.h"
#include "cmdhost/WorkFileTimes.h"
#include "cmdhost/WriteTargets.h"
#include "shell/Tools.h"
#include "shell/ProcessSearchPath.h"
#include "shell/ProcessSpawn.h"
#include "shell/ProgressChannel.h"
#include "shell/UserError.h"
#include "shell/WindowsPath.h"

#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace pw::cmd {

namespace {

// Apart from -t7z, only -mx followed by exactly one digit passes: "-mx5" has size 4 and is
// accepted, while "-mx10" fails the size test.
bool isAllowedSwitch(const std::string& word)
{
    const std::string s = toolName(word);
    if (s == "-t7z")
        return true;
    return s.size() == 4 && s.starts_with("-mx") && s[3] >= '0' && s[3] <= '9';
}

// 7-Zip's progress goes to the channel, its ordinary output where the host's goes.
int runReportingProgress(SpawnRequest request, ProgressChannel& channel, HostContext& ctx)
{
    // If the pipe cannot be made, 7-Zip still runs, only without progress reports.
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return waitForExit(spawnProcess(request));
    // The progress switch is added only on this path, so its reports go to the pipe that is read
    // below.
    request.arguments.push_back("-bsp1");
    request.standardOutput = out[1];
    pid_t pid;
    // If spawning throws, both pipe ends are closed before the exception moves on, so no
    // descriptor is left open.
    try {
        pid = spawnProcess(request);
    } catch (...) {
        ::close(out[0]);
        ::close(out[1]);
        throw;
    }
    ::close(out[1]);
    channel.begin("7z");
    SevenZipProgressReader reader(
        [&channel](std::uint64_t percent, std::string_view file) { channel.bytes(percent, 100, file); },
        [&ctx](std::string_view text) { ctx.out << text; });
    char chunk[4096];
    // Interrupted reads are retried; end-of-file or any other read error ends the loop.
    for (;;) {
        const ssize_t got = ::read(out[0], chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        reader.feed(std::string_view(chunk, static_cast<std::size_t>(got)));
    }
    reader.finish();
    ::close(out[0]);
    const int status = waitForExit(pid);
    // Only after success is the channel moved to 100%, since 7-Zip's last report can be below
    // that.
    if (status == 0)
        channel.bytes(100, 100, {});
    return status;
}

// pread with its own offset reads from the start whatever the descriptor's shared position is,
// which 7-Zip's writes leave at the end; a negative fd, from a failed memfd_create, yields empty
// text.
std::string readAll(int fd)
{
    std::string text;
    if (fd < 0)
        return text;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got <= 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
}

} // namespace

std::vector<std::string> sevenZipArguments(const std::vector<std::string>& args)
{
    std::vector<std::string> out = args;
    for (std::string& word : out)
        if (!word.empty() && word.front() != '/' && word.front() != '-')
            word = withNativeSeparators(word);
    return out;
}

// Every word starting with '-' must be an allowed switch; the remaining words are operands, and
// the first operand is the command.
void checkSevenZipArguments(const std::vector<std::string>& args, const HostContext& ctx)
{
    std::vector<std::string> operands;
    for (const std::string& word : args) {
        if (!word.empty() && word.front() == '-') {
            if (!isAllowedSwitch(word))
                throw UserError(say(text::kSevenZipSwitch, {word}));
            continue;
        }
        operands.push_back(word);
    }
    if (operands.empty())
        throw UserError(say(text::kSevenZipNoCommand));
    const std::string command = toolName(operands.front());
    // l and t only read, so they need no write-target check.
    if (command == "l" || command == "t")
        return;
    if (command != "a")
        throw UserError(say(text::kSevenZipCommand, {operands.front()}));
    if (operands.size() < 2)
        throw UserError(say(text::kSevenZipNoArchive));
    // Appending ".7z" before the check makes the checked path the one 7-Zip will actually write:
    // "out" is checked as "out.7z", while "out.zip" is checked as it is.
    std::filesystem::path archive = hostPath(operands[1]);
    // 7-Zip adds ".7z" to an archive name without an extension.
    if (!archive.has_extension())
        archive += ".7z";
    checkWriteTarget(archive, ctx, "7z");
}

int runSevenZipCommand(const std::vector<std::string>& args, HostContext& ctx)
{
    checkSevenZipArguments(args, ctx);
    // With PATH unset, the search gets an empty string.
    const char* path = std::getenv("PATH");
    const auto program = findSevenZip(path != nullptr ? path : "");
    // If 7-Zip is missing, nothing is spawned and the caller gets kCommandNotFound.
    if (!program) {
        ctx.err << say(text::kSevenZipMissing) << "\n";
        return kCommandNotFound;
    }
    std::vector<std::string> operands;
    for (const std::string& word : args)
        if (!word.empty() && word.front() != '-')
            operands.push_back(word);
    // Times are settled only for a, and only when at least one operand follows the archive name.
    if (operands.size() > 2 && toolName(operands[0]) == "a")
        settleWorkFileTimes({operands.begin() + 2, operands.end()}, ctx);
    // All of 7-Zip's messages into one file, so that a failure's file and cause, which
    // it spreads over both outputs, can be put together.
    const int messages = static_cast<int>(::memfd_create("packwright-7z-messages", MFD_CLOEXEC));
    SpawnRequest request;
    request.program = *program;
    request.arguments = sevenZipArguments(args);
    // Inserting at position 1 is valid because checkSevenZipArguments has already required at
    // least one operand word.
    request.arguments.insert(request.arguments.begin() + 1, "-bso2");
    request.workingFolder = ctx.currentFolder;
    request.errorOutput = messages;
    // Flushing first makes text the host has already buffered come out before anything 7-Zip
    // writes itself.
    ctx.out.flush();
    int status = 0;
    try {
        ProgressChannel& channel = ProgressChannel::ofThisProcess();
        status = channel.isOpen() ? runReportingProgress(request, channel, ctx) : waitForExit(spawnProcess(request));
    } catch (...) {
        // The in-memory file is closed before the exception moves on, so it does not stay open.
        if (messages >= 0)
            ::close(messages);
        throw;
    }
    const std::string text = readAll(messages);
    if (messages >= 0)
        ::close(messages);
    // The full message text is always passed on; after a failure, the condensed lines are added on
    // ctx.err.
    ctx.out << text;
    if (status != 0)
        for (const std::string& line : sevenZipFailureLines(text))
            ctx.err << "7-Zip: " << line << "\n";
    return status;
}

} // namespace pw::cmd
