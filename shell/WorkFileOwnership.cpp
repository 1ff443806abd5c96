/*
 * Marks work files with the process that made them. Temporary names carry a suffix, and fixed-name
 * folders carry a marker file that is made before the folder appears under its name. Cleanup
 * parses these marks back and acts only when isOwnerAlive says the owner is gone. removeFolderTree
 * renames before deleting, so a half-finished removal still carries a mark.
 */
#include "shell/WorkFileOwnership.h"

#include "shell/FileOps.h"
#include "shell/UserError.h"
#include "shell/UserText.h"
#include "shell/SystemErrorText.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace pw {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryMark = ".pwtmp-";

constexpr TextKey kCannotCreateWorkFolder{"work folder", "cannot create", "无法建立工作文件夹 {1}：{2}。"};
constexpr TextKey kNameTaken{"work folder", "name taken", "已有同名的文件夹"};
constexpr std::string_view kOwnerMarkerPrefix = ".pwowner-";

std::optional<RunOwner> markerOwner(const std::string& fileName)
{
    if (!fileName.starts_with(kOwnerMarkerPrefix))
        return std::nullopt;
    return parseRunOwner(std::string_view(fileName).substr(kOwnerMarkerPrefix.size()));
}

// rename(2) would quietly replace an empty folder of the same name.
bool renameWithoutReplacing(const fs::path& from, const fs::path& to, int& error)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    error = errno;
    return false;
}

} // namespace

std::string ownedTemporarySuffix()
{
    // The counter is atomic, so two threads of one process never get the same number.
    static std::atomic<unsigned long> counter{0};
    return std::string(kTemporaryMark) + thisProcessOwner().text() + "-" + std::to_string(++counter);
}

std::optional<RunOwner> temporaryNameOwner(const std::string& fileName)
{
    const size_t mark = fileName.rfind(kTemporaryMark);
    // A name that begins with the mark is not counted as a temporary.
    if (mark == std::string::npos || mark == 0)
        return std::nullopt;
    const std::string_view rest = std::string_view(fileName).substr(mark + kTemporaryMark.size());
    // The part after the last dash must be all digits (the counter). In "a.txt.pwtmp-P-S-7" the
    // owner is read from "P-S".
    const size_t lastDash = rest.rfind('-');
    if (lastDash == std::string_view::npos || lastDash + 1 >= rest.size() ||
        rest.substr(lastDash + 1).find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return parseRunOwner(rest.substr(0, lastDash));
}

void removeDeadRunTemporaries(const fs::path& folder) noexcept
{
    try {
        std::error_code ec;
        std::vector<fs::path> dead;
        // Dead names are gathered first and removed afterwards, so the folder does not change
        // during the scan; an error ends the scan quietly.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const auto owner = temporaryNameOwner(it->path().filename().string());
            if (owner && !isOwnerAlive(*owner))
                dead.push_back(it->path());
        }
        for (const fs::path& path : dead)
            fs::remove_all(path, ec); // a link is removed as a link
    } catch (...) {
        // Clean-up of old leftovers never stops a run.
    }
}

bool createOwnedFolder(const fs::path& folder)
{
    const fs::path staging = fs::path(folder.string() + ownedTemporarySuffix());
    std::error_code ec;
    // create_directory returns false without an error when the name exists, and that case is
    // reported as the name being taken.
    if (!fs::create_directory(staging, ec) || ec)
        throw UserError(say(kCannotCreateWorkFolder,
                            {displayPath(folder), ec ? systemErrorText(ec) : say(kNameTaken)}));
    const fs::path marker = staging / (std::string(kOwnerMarkerPrefix) + thisProcessOwner().text());
    const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    int error = fd < 0 ? errno : 0;
    if (fd >= 0)
        ::close(fd);
    if (error == 0 && renameWithoutReplacing(staging, folder, error))
        return true;
    fs::remove_all(staging, ec);
    // By this point the staging folder is gone after any failure. EEXIST and ENOTEMPTY mean the
    // name is taken and give false; any other error, including one from the marker, throws.
    if (error == EEXIST || error == ENOTEMPTY)
        return false;
    throw UserError(say(kCannotCreateWorkFolder, {displayPath(folder), systemErrorText(error)}));
}

bool isDeadRunFolder(const fs::path& folder)
{
    std::error_code ec;
    // Uses symlink_status, so a link to a folder gives false.
    if (!fs::is_directory(fs::symlink_status(folder, ec)))
        return false;
    bool marked = false;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const auto owner = markerOwner(it->path().filename().string());
        if (!owner)
            continue;
        if (isOwnerAlive(*owner))
            return false;
        marked = true;
    }
    // A folder with no markers, or a scan cut short by an error, gives false.
    return marked && !ec;
}

void removeFolderTree(const fs::path& folder, std::error_code& ec) noexcept
{
    try {
        fs::path target = folder;
        const fs::path doomed = fs::path(folder.string() + ownedTemporarySuffix());
        // If the rename fails, the status check below overwrites its error. A missing folder then
        // returns with that check's result, and an existing one is removed in place.
        fs::rename(folder, doomed, ec);
        if (!ec)
            target = doomed;
        else if (!fs::exists(fs::symlink_status(folder, ec)))
            return; // nothing there
        fs::remove_all(target, ec);
    } catch (const std::exception&) {
        // Any exception, such as a failed allocation, is reported as not_enough_memory.
        ec = std::make_error_code(std::errc::not_enough_memory);
    }
}

} // namespace pw
