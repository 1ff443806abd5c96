/*
 * Turns one source folder into work-list records through a FolderScan that holds the caller's
 * GenerationWorkLists and ScanProgress by reference for the whole walk. run takes folders from the
 * front of a queue and reads each one with listFolder. It gives every subfolder a record at once
 * and queues it, then attaches the current folder's files to that folder's own record by index.
 * Every logged line goes both to the lists' run log and to the progress window, and tick spaces
 * out the status updates.
 */
#include "infgen/SourceScanner.h"

#include "infgen/CaseInsensitiveNames.h"
#include "shell/FileOps.h"
#include "shell/UserError.h"
#include "shell/SystemErrorText.h"
#include "shell/UserText.h"

#include <algorithm>
#include <deque>
#include <system_error>

namespace pw {

namespace fs = std::filesystem;

namespace {

constexpr TextKey kSymlinkToFolder{"scan", "symlink to folder", "未跟随指向文件夹的符号链接：{1}"};
constexpr TextKey kBrokenSymlink{"scan", "broken symlink", "跳过失效的符号链接：{1}"};
constexpr TextKey kNotRegular{"scan", "not regular", "跳过非普通文件：{1}"};
constexpr TextKey kCannotReadFolder{"scan", "cannot read folder", "无法读取文件夹 {1}：{2}"};
constexpr TextKey kLookingIn{"scan", "looking in", "查找 {1}"};
constexpr TextKey kStartMissing{"scan", "start missing", "起始目录不存在：{1}"};
constexpr TextKey kNoRootName{"scan", "no root name", "源文件夹 {1} 没有可用作包内名称的文件夹名。"};
constexpr TextKey kScanDone{"scan", "scan done", "查找完毕，共找到 {1} 个条目其中有{2}个文件"};
constexpr TextKey kFoundSoFar{"scan", "found so far", "已找到 {1} 个：{2}"};

// A folder still to be processed, with its path below the source folder.
struct PendingFolder {
    fs::path path;
    // The folder names from the source folder down to this one; empty for the source folder
    // itself.
    std::vector<std::string> relativeParts;
    std::size_t record; // its entry in the scan's folders
};

struct FolderListing {
    std::vector<std::string> subfolders;
    std::vector<std::string> files;
    std::vector<std::string> skipLines;
};

// Adds one '/' unless the text already ends in one: "C:/src" gives "C:/src/", and an empty text
// gives "/".
std::string withTrailingSlash(std::string text)
{
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

// Separators go only between parts: {"bin", "x"} with "." gives "bin.x", and no parts give an
// empty string.
std::string joined(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += separator;
        out += parts[i];
    }
    return out;
}

// Sorts on folded keys paired with the original names, so names that fold alike are then ordered
// by their own text and the result never depends on listing order.
void sortByName(std::vector<std::string>& names)
{
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    for (auto& name : names)
        keyed.emplace_back(foldCase(name), std::move(name));
    std::sort(keyed.begin(), keyed.end());
    names.clear();
    for (auto& [key, name] : keyed)
        names.push_back(std::move(name));
}

// An error opening the folder or moving to the next entry ends the loop and throws, dropping
// whatever was read. An error reading one entry's type only makes each type test false, so that
// entry is skipped as not regular.
FolderListing listFolder(const fs::path& folder)
{
    FolderListing listing;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    const fs::directory_iterator end;
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path& entry = it->path();
        const std::string name = entry.filename().string();
        std::error_code statusError;
        // The entry's own type comes with the listing, so most entries cost no stat; the
        // entry's symlink_status() would always take one.
        if (it->is_symlink(statusError)) {
            // fs::status follows the link; a dangling link reports a target that does not exist,
            // which is how the broken case is told apart.
            const fs::file_status target = fs::status(entry, statusError);
            if (fs::is_directory(target))
                listing.skipLines.push_back(say(kSymlinkToFolder, {entry.string()}));
            else if (fs::is_regular_file(target))
                listing.files.push_back(name);
            else if (!fs::exists(target))
                listing.skipLines.push_back(say(kBrokenSymlink, {entry.string()}));
            else
                listing.skipLines.push_back(say(kNotRegular, {entry.string()}));
        } else if (it->is_directory(statusError)) {
            listing.subfolders.push_back(name);
        } else if (it->is_regular_file(statusError)) {
            listing.files.push_back(name);
        } else {
            listing.skipLines.push_back(say(kNotRegular, {entry.string()}));
        }
    }
    if (ec)
        throw UserError(say(kCannotReadFolder, {displayPath(folder), systemErrorText(ec)}));
    sortByName(listing.subfolders);
    sortByName(listing.files);
    // Skip messages are sorted by their whole text, not by entry name.
    sortByName(listing.skipLines);
    return listing;
}

class FolderScan {
public:
    // root_ is taken once from the source path; source, lists and progress are held by reference
    // and must outlive run.
    FolderScan(const SourceFolder& source, GenerationWorkLists& lists, ScanProgress& progress)
        : source_(source), root_(sourceRootName(source.path)), lists_(lists), progress_(progress)
    {
    }

    void run()
    {
        const std::string basePath = withTrailingSlash(source_.path.string());
        log(say(kLookingIn, {basePath}));
        std::error_code ec;
        // A missing or unreadable start folder is logged and recorded, not thrown, so
        // scanAllSourceFolders still scans the remaining source folders.
        if (!fs::is_directory(source_.path, ec)) {
            log(say(kStartMissing, {basePath}));
            lists_.missingSourceFolders.push_back(source_.path);
            return;
        }
        // Checked only once the folder is known to exist: an existing root such as "/" has no name
        // to pack under.
        if (root_.empty())
            throw UserError(say(kNoRootName, {displayPath(source_.path)}));

        std::deque<PendingFolder> queue;
        queue.push_back({source_.path, {}, addFolder(source_.path, {})});
        while (!queue.empty()) {
            // Copied out before pop_front destroys the front element.
            const PendingFolder current = std::move(queue.front());
            queue.pop_front();
            const std::string folderText = withTrailingSlash(current.path.string());
            const FolderListing listing = listFolder(current.path);

            // Subfolders get records as they are found, before the queue reaches them, so the
            // records come in breadth-first order.
            for (const auto& name : listing.subfolders) {
                tick(folderText);
                PendingFolder sub{current.path / name, current.relativeParts, 0};
                sub.relativeParts.push_back(name);
                log("■" + withTrailingSlash(sub.path.string()));
                sub.record = addFolder(sub.path, sub.relativeParts);
                queue.push_back(std::move(sub));
            }

            // Example: root "App" and parts {"bin", "x"} give "App_bin_x_", so file "a.dll" is
            // packed as "App_bin_x_a.dll".
            std::string packedPrefix = root_ + "_";
            for (const auto& part : current.relativeParts)
                packedPrefix += part + "_";
            for (const auto& name : listing.files) {
                tick(folderText);
                log(" " + folderText + name);
                lists_.folders[current.record].files.push_back({current.path / name, packedPrefix + name});
            }
            for (const auto& line : listing.skipLines)
                log(line);
        }
        // The first count is the run log's size, which holds every logged line of all source
        // folders scanned into these lists so far, skip lines included.
        progress_.setStatus(
            say(kScanDone, {std::to_string(lists_.runLog.size()), std::to_string(lists_.fileCount())}));
    }

private:
    // Root "App" gives "App.copyfile"; parts {"bin", "x"} give "App.bin.x.copyfile".
    std::string sectionName(const std::vector<std::string>& relativeParts) const
    {
        if (relativeParts.empty())
            return root_ + ".copyfile";
        return root_ + "." + joined(relativeParts, ".") + ".copyfile";
    }

    // A folder is recorded when it is found, so the records keep the breadth-first
    // order in which its files are listed later; returns its index.
    std::size_t addFolder(const fs::path& path, const std::vector<std::string>& relativeParts)
    {
        // For the same parts the target folder is App\bin\x, joined with backslashes.
        std::string targetFolder = root_;
        if (!relativeParts.empty())
            targetFolder += "\\" + joined(relativeParts, "\\");
        lists_.folders.push_back({path, sectionName(relativeParts), source_.code, std::move(targetFolder), {}});
        return lists_.folders.size() - 1;
    }

    void log(const std::string& line)
    {
        lists_.runLog.push_back(line);
        progress_.logLine(line);
    }

    // Counts subfolders and files across the walk. On each kScanTickInterval-th call (the 99th,
    // the 198th and so on), it shows the log count and the current folder, lets the progress
    // object process events, and then starts counting again.
    void tick(const std::string& currentFolder)
    {
        if (++ticks_ < kScanTickInterval)
            return;
        ticks_ = 0;
        progress_.setStatus(say(kFoundSoFar, {std::to_string(lists_.runLog.size()), currentFolder}));
        progress_.processEvents();
    }

    const SourceFolder& source_;
    const std::string root_;
    GenerationWorkLists& lists_;
    ScanProgress& progress_;
    // Starts at zero for each FolderScan, so the count restarts with every source folder.
    int ticks_ = 0;
};

} // namespace

void scanSourceFolder(const SourceFolder& source, GenerationWorkLists& lists, ScanProgress& progress)
{
    FolderScan(source, lists, progress).run();
}

// All rows go into one fresh lists object in project order; a UserError from any row stops the
// whole scan.
GenerationWorkLists scanAllSourceFolders(const InfPackProject& project, ScanProgress& progress)
{
    GenerationWorkLists lists;
    for (const auto& source : project.sourceFolders())
        scanSourceFolder(source, lists, progress);
    return lists;
}

} // namespace pw
