/*
 * Walks one program entry the way 7-Zip packs it, following links, and collects each file and
 * folder with its archive path and source path. run records a file entry by its name, or walks a
 * folder entry recursively and builds archive paths relative to it. Anything 7-Zip would leave out
 * makes refuse throw a UserError that names the entry and the item. open_ lists the folders being
 * walked, so a link back into one of them is caught.
 */
#include "t13/ProgramEntryItems.h"

#include "shell/FileOps.h"
#include "shell/UserError.h"
#include "shell/UserText.h"
#include "shell/SystemErrorText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace pw::t13 {

namespace fs = std::filesystem;

namespace {

constexpr TextKey kEntry{"t13 checks", "entry item", "程序条目 {1}"};
constexpr TextKey kInEntry{"t13 checks", "item in entry", "程序条目 {1} 中的 {2}"};
constexpr TextKey kLeftOut{"t13 checks", "item left out", "{1} {2}；7-Zip 会把它排除在安装程序之外。"};
constexpr TextKey kLinkToNothing{"t13 checks", "item link to nothing", "是指向不存在之处的链接（{1}：{2}）"};
constexpr TextKey kUnreadable{"t13 checks", "item unreadable", "无法读取（{1}）"};
constexpr TextKey kNotFileOrFolder{"t13 checks", "item not file or folder", "既不是文件也不是文件夹（而是管道、套接字或设备）"};
constexpr TextKey kLinkBack{"t13 checks", "item link back", "是指回包含它的文件夹的链接"};

// Device and inode together identify a folder however it is reached, so a link and its target
// compare equal.
struct FolderIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FolderIdentity&) const = default;
};

class EntryWalk {
public:
    explicit EntryWalk(const fs::path& entry) : entry_(entry) {}

    std::vector<ExpectedItem> run(bool isFolder)
    {
        const struct stat st = statOf(entry_);
        if (!isFolder) {
            checkKind(entry_, st);
            items_.push_back({entry_.filename().string(), entry_.string()});
            // A file entry goes in at the archive root under its own name, e.g. /src/app.exe
            // becomes app.exe.
            return std::move(items_);
        }
        walk(entry_, "", st);
        return std::move(items_);
    }

private:
    [[noreturn]] void refuse(const fs::path& item, const std::string& problem) const
    {
        const std::string which = item == entry_ ? say(kEntry, {displayPath(entry_)})
                                                 : say(kInEntry, {displayPath(entry_), displayPath(item)});
        throw UserError(say(kLeftOut, {which, problem}));
    }

    // The item a path names, through any links; a link to nothing is refused by name.
    struct stat statOf(const fs::path& path) const
    {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0)
            return st;
        // errno is saved before lstat can overwrite it, so the message reports why stat itself
        // failed.
        const int error = errno;
        struct stat own {};
        if (::lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode)) {
            std::error_code ec;
            const fs::path target = fs::read_symlink(path, ec);
            refuse(path, say(kLinkToNothing, {displayPath(target), systemErrorText(error)}));
        }
        refuse(path, say(kUnreadable, {systemErrorText(error)}));
    }

    void checkKind(const fs::path& path, const struct stat& st) const
    {
        if (S_ISDIR(st.st_mode))
            return;
        if (!S_ISREG(st.st_mode))
            refuse(path, say(kNotFileOrFolder));
        // Opening the file proves it can be read; O_NONBLOCK keeps the open from waiting, and the
        // descriptor is closed at once.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            refuse(path, say(kUnreadable, {systemErrorText(errno)}));
        ::close(fd);
    }

    void walk(const fs::path& folder, const std::string& prefix, const struct stat& st)
    {
        const FolderIdentity id{st.st_dev, st.st_ino};
        // This folder is already among the open ones, so it encloses itself through a link, which
        // 7-Zip would follow without end.
        if (std::find(open_.begin(), open_.end(), id) != open_.end())
            refuse(folder, say(kLinkBack));
        if (::access(folder.c_str(), R_OK | X_OK) != 0)
            refuse(folder, say(kUnreadable, {systemErrorText(errno)}));
        open_.push_back(id);

        std::error_code ec;
        fs::directory_iterator it(folder, ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            const fs::path& path = it->path();
            // e.g. prefix "bin/" and file "a.dll" give "bin/a.dll", matching 7-Zip's '/'-separated
            // listing.
            const std::string archivePath = prefix + path.filename().string();
            const struct stat item = statOf(path);
            checkKind(path, item);
            items_.push_back({archivePath, path.string()});
            if (S_ISDIR(item.st_mode))
                walk(path, archivePath + "/", item);
        }
        if (ec)
            refuse(folder, say(kUnreadable, {systemErrorText(ec)}));
        // The folder is popped only after its whole subtree is done, so sibling links to the same
        // folder are not refused; only a true cycle is.
        open_.pop_back();
    }

    fs::path entry_;
    std::vector<ExpectedItem> items_;
    std::vector<FolderIdentity> open_; // the folders the walk is inside, outermost first
};

} // namespace

std::vector<ExpectedItem> programEntryItems(const ProgramSource& source)
{
    return EntryWalk(source.path).run(source.isFolder);
}

} // namespace pw::t13
