#include "shell/RunWorkFolder.h"

#include "shell/FileOps.h"
#include "shell/UserError.h"
#include "shell/WorkFileOwnership.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pw {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kWorkFolderPrefix = "packwright";

bool isFolder(const char* path)
{
    struct stat st {};
    return path != nullptr && *path != '\0' && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool isWorkFolderName(const std::string& name)
{
    return name.starts_with(std::string(kWorkFolderPrefix) + ".pwtmp-") && temporaryNameOwner(name).has_value();
}

} // namespace

fs::path defaultWorkFolderBase()
{
    // Not $XDG_RUNTIME_DIR: it is a small tmpfs meant for sockets, and a run holds a copy of
    // the whole program there.
    if (const char* value = std::getenv("TMPDIR"); isFolder(value))
        return fs::path(value);
    return "/tmp";
}

std::optional<std::string> workFolderBaseProblem(const fs::path& base)
{
    if (!isFolder(base.c_str()))
        return "The folder " + displayPath(base) + ", where Packwright makes the work folder of a run, does not exist.";
    if (::access(base.c_str(), W_OK | X_OK) != 0)
        return "The folder " + displayPath(base) + ", where Packwright makes the work folder of a run, cannot be "
               "written. Set TMPDIR to a folder you may write to.";
    return std::nullopt;
}

void removeDeadRunWorkFolders(const fs::path& base) noexcept
{
    try {
        std::error_code ec;
        std::vector<fs::path> dead;
        for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (!isWorkFolderName(name) || isOwnerAlive(*temporaryNameOwner(name)))
                continue;
            struct stat st {};
            if (::lstat(it->path().c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid())
                dead.push_back(it->path());
        }
        for (const fs::path& folder : dead)
            fs::remove_all(folder, ec);
    } catch (...) {
        // Old leftovers never stop a run.
    }
}

RunWorkFolder::RunWorkFolder(CommandRunner& runner, const fs::path& base) : runner_(runner)
{
    const fs::path under = base.empty() ? defaultWorkFolderBase() : base;
    removeDeadRunWorkFolders(under);
    for (;;) {
        const fs::path candidate = under / (std::string(kWorkFolderPrefix) + ownedTemporarySuffix());
        if (::mkdir(candidate.c_str(), 0700) == 0) {
            path_ = candidate;
            break;
        }
        if (errno != EEXIST) // someone else's name: take the next number
            throw UserError("Cannot make a work folder in " + displayPath(under) + ": " + std::strerror(errno) + ".");
    }
    // the umask may only take bits away, but a base with default ACLs could add some
    ::chmod(path_.c_str(), 0700);
    runner_.setWorkFolder(path_);
}

RunWorkFolder::~RunWorkFolder()
{
    try {
        runner_.waitForStartedCommands();
    } catch (...) {
        // the folder goes all the same
    }
    runner_.setWorkFolder({});
    std::error_code ec;
    removeFolderTree(path_, ec);
}

} // namespace pw
