/*
 * Carries out `copy`: planCopy reads switches and the `A + B ... DEST` pattern into paths under
 * the current folder. runCopyCommand then checks the destination with checkWriteTarget, makes sure
 * every source is a regular file, sums their sizes for progress, and writes the joined bytes to a
 * temporary path. The temporary is renamed over the destination only after every write and the
 * close succeeded and the starting run is still alive; on any failure it is removed and the error
 * passed on to the caller.
 */
#include "cmdhost/CopyCommand.h"

#include "cmdhost/HostTexts.h"

#include "cmdhost/CommandLine.h"
#include "cmdhost/WriteTargets.h"
#include "shell/Tools.h"
#include "shell/RunOwner.h"
#include "shell/FileOps.h"
#include "shell/ProgressChannel.h"
#include "shell/UserError.h"
#include "shell/SystemErrorText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace pw::cmd {

namespace fs = std::filesystem;

namespace {

// A switch is a slash and one letter; anything longer is a native absolute path.
bool isSwitch(const std::string& word)
{
    // "/b" is a switch, "/tmp/x" and "/1" are path words.
    return word.size() == 2 && word[0] == '/' && std::isalpha(static_cast<unsigned char>(word[1]));
}

struct CopyPlan {
    std::vector<fs::path> sources;
    fs::path destination;
};

CopyPlan planCopy(const std::vector<std::string>& args, const fs::path& folder)
{
    bool binary = false;
    std::vector<std::string> items;
    for (const std::string& word : args) {
        if (!isSwitch(word)) {
            items.push_back(word);
            continue;
        }
        const std::string sw = toolName(word);
        // /y and /v are accepted and have no effect; any other switch is refused.
        if (sw == "/b")
            binary = true;
        else if (sw != "/y" && sw != "/v")
            throw UserError(say(text::kCopySwitch, {word}));
    }

    CopyPlan plan;
    size_t i = 0;
    if (items.empty() || items[0] == "+")
        throw UserError(say(text::kCopyNoSource));
    plan.sources.push_back(folder / hostPath(items[i++]));
    // Trace for items {a, +, b, out}: a is taken and i=1; items[1] is "+", so b is added and i=3;
    // items[3] is the destination and nothing follows it.
    while (i < items.size() && items[i] == "+") {
        if (i + 1 >= items.size() || items[i + 1] == "+")
            throw UserError(say(text::kCopyPlus));
        plan.sources.push_back(folder / hostPath(items[i + 1]));
        i += 2;
    }
    if (i >= items.size())
        throw UserError(say(text::kCopyNoDestination));
    // A word left over after the destination usually means a name with blanks that lacked quotes,
    // which the message says.
    if (i + 1 < items.size())
        throw UserError(say(text::kCopyTwoDestinations, {items[i], items[i + 1]}));
    plan.destination = folder / hostPath(items[i]);
    if (plan.sources.size() > 1 && !binary)
        throw UserError(say(text::kCopyByteWise));

    std::error_code ec;
    // A folder destination gets the first source's file name, e.g. `copy a.bin sub` writes
    // sub/a.bin; this happens before checkWriteTarget, so the check sees the final file path.
    if (fs::is_directory(plan.destination, ec))
        plan.destination /= plan.sources.front().filename();
    return plan;
}

// The bytes joined so far of all, for the progress channel.
struct JoinProgress {
    std::uint64_t done = 0;
    std::uint64_t total = 0;
};

void appendFile(std::ofstream& out, const fs::path& source, JoinProgress& progress)
{
    std::ifstream in(source, std::ios::binary);
    if (!in)
        throw UserError(say(text::kCopyCannotRead, {displayPath(source), systemErrorText(errno)}));
    // One 1 MiB buffer per source file.
    std::vector<char> buffer(1 << 20);
    ProgressChannel& channel = ProgressChannel::ofThisProcess();
    // The last short read sets eof but gcount still holds its bytes, so they are written before
    // the loop ends.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        out.write(buffer.data(), in.gcount());
        // done is capped at total because a file can grow after it was sized, or its size counted
        // as 0 when unreadable.
        progress.done = std::min(progress.done + static_cast<std::uint64_t>(in.gcount()), progress.total);
        channel.bytes(progress.done, progress.total, source.filename().string());
    }
    // End of file also sets failbit, so only bad() means a read error.
    if (in.bad())
        throw UserError(say(text::kCopyReadFailed, {displayPath(source)}));
}

} // namespace

int runCopyCommand(const std::vector<std::string>& args, HostContext& ctx)
{
    const CopyPlan plan = planCopy(args, ctx.currentFolder);
    checkWriteTarget(plan.destination, ctx, "copy");
    for (const fs::path& source : plan.sources) {
        std::error_code ec;
        // All sources are checked before anything is written.
        if (!fs::is_regular_file(source, ec))
            throw UserError(say(text::kCopyNoFile, {displayPath(source)}));
    }
    JoinProgress progress;
    for (const fs::path& source : plan.sources) {
        std::error_code ec;
        const auto size = fs::file_size(source, ec);
        progress.total += ec ? 0 : size;
    }
    ProgressChannel::ofThisProcess().begin("copy");
    // The join goes to a temporary path first, so an existing destination stays untouched until
    // the rename.
    const fs::path temp = temporarySibling(plan.destination);
    try {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            throw UserError(say(text::kCopyCannotCreate, {displayPath(plan.destination), systemErrorText(errno)}));
        for (const fs::path& source : plan.sources)
            appendFile(out, source, progress);
        out.close();
        // close flushes the stream, so write errors such as a full disk show up in its state here.
        if (!out)
            throw UserError(say(text::kCopyDiskFull, {displayPath(plan.destination)}));
        // A run that has ended gets no output put into place on its behalf.
        if (!startingRunIsAlive())
            throw UserError(say(text::kCopyRunEnded, {displayPath(plan.destination)}));
        std::error_code ec;
        fs::rename(temp, plan.destination, ec);
        if (ec)
            throw UserError(say(text::kCopyCannotWrite, {displayPath(plan.destination), systemErrorText(ec)}));
    } catch (...) {
        removeFileIfPresent(temp);
        throw;
    }
    // One line is printed even when several sources were joined, since they form a single file.
    ctx.out << "        1 file(s) copied.\n";
    return 0;
}

} // namespace pw::cmd
