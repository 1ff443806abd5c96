/*
 * Sets files that are about to be packed to the SOURCE_DATE_EPOCH moment, but only when they are
 * newer than it. settleWorkFileTimes resolves each operand against the current folder and skips
 * any outside it. It walks a folder recursively, calling settleTime on each entry, and then on the
 * operand itself.
 */
#include "cmdhost/WorkFileTimes.h"

#include "shell/FileOps.h"
#include "shell/SourceDateEpoch.h"
#include "shell/WindowsPath.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace pw::cmd {

namespace fs = std::filesystem;

namespace {

void settleTime(const fs::path& path, std::time_t moment)
{
    struct stat st {};
    // Files already at or before the moment are left alone; lstat together with
    // AT_SYMLINK_NOFOLLOW changes a link's own times, never its target's.
    if (::lstat(path.c_str(), &st) != 0 || st.st_mtime <= moment)
        return;
    const struct timespec times[2] = {{moment, 0}, {moment, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

} // namespace

void settleWorkFileTimes(const std::vector<std::string>& operands, const HostContext& ctx)
{
    const auto moment = sourceDateEpoch();
    if (!moment)
        return;
    for (const std::string& operand : operands) {
        if (operand.empty() || operand.front() == '-')
            continue;
        std::string native = withNativeSeparators(operand);
        // "SVCPACK\*" packs a folder's contents; the folder itself is stored too
        while (!native.empty() && (native.back() == '*' || native.back() == '/'))
            native.pop_back();
        // An operand that is only "*" becomes empty and is skipped here.
        const fs::path path = fs::path(native).is_absolute() ? fs::path(native) : ctx.currentFolder / native;
        if (native.empty() || !isSameOrWithin(path, ctx.currentFolder))
            continue;
        std::error_code ec;
        // symlink_status means a link to a folder is not walked; an iteration error ends the walk
        // without a report.
        if (fs::is_directory(fs::symlink_status(path, ec)))
            for (fs::recursive_directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
                settleTime(it->path(), *moment);
        settleTime(path, *moment);
    }
}

} // namespace pw::cmd
