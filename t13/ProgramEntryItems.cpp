#include "t13/ProgramEntryItems.h"

#include "shell/FileOps.h"
#include "shell/UserError.h"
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
            return std::move(items_);
        }
        walk(entry_, "", st);
        return std::move(items_);
    }

private:
    [[noreturn]] void refuse(const fs::path& item, const std::string& problem) const
    {
        const std::string which = item == entry_ ? "The program entry " + displayPath(entry_)
                                                 : "In the program entry " + displayPath(entry_) + ", " +
                                                       displayPath(item);
        throw UserError(which + " " + problem + "; 7-Zip would leave it out of the installer.");
    }

    // The item a path names, through any links; a link to nothing is refused by name.
    struct stat statOf(const fs::path& path) const
    {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0)
            return st;
        const int error = errno;
        struct stat own {};
        if (::lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode)) {
            std::error_code ec;
            const fs::path target = fs::read_symlink(path, ec);
            refuse(path, "is a link to nothing (" + displayPath(target) + ": " + systemErrorText(error) + ")");
        }
        refuse(path, std::string("cannot be read (") + systemErrorText(error) + ")");
    }

    void checkKind(const fs::path& path, const struct stat& st) const
    {
        if (S_ISDIR(st.st_mode))
            return;
        if (!S_ISREG(st.st_mode))
            refuse(path, "is neither a file nor a folder (a FIFO, a socket or a device)");
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            refuse(path, std::string("cannot be read (") + systemErrorText(errno) + ")");
        ::close(fd);
    }

    void walk(const fs::path& folder, const std::string& prefix, const struct stat& st)
    {
        const FolderIdentity id{st.st_dev, st.st_ino};
        if (std::find(open_.begin(), open_.end(), id) != open_.end())
            refuse(folder, "is a link back to a folder that holds it");
        if (::access(folder.c_str(), R_OK | X_OK) != 0)
            refuse(folder, std::string("cannot be read (") + systemErrorText(errno) + ")");
        open_.push_back(id);

        std::error_code ec;
        fs::directory_iterator it(folder, ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            const fs::path& path = it->path();
            const std::string archivePath = prefix + path.filename().string();
            const struct stat item = statOf(path);
            checkKind(path, item);
            items_.push_back({archivePath, path.string()});
            if (S_ISDIR(item.st_mode))
                walk(path, archivePath + "/", item);
        }
        if (ec)
            refuse(folder, "cannot be read (" + systemErrorText(ec) + ")");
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
