/*
 * Makes each run's private work folder under $TMPDIR or /tmp and removes it again. The constructor
 * first sweeps out folders left by ended runs. It then creates a new 0700 folder whose name
 * carries this process's owner suffix and hands it to the CommandRunner. The destructor waits for
 * the runner's started commands, clears the runner's folder and removes the tree. Work folders are
 * recognised by the "packwright.pwtmp-" prefix together with an owner that temporaryNameOwner can
 * read from the name.
 */
#include "shell/RunWorkFolder.h"

#include "shell/FileOps.h"
#include "shell/SystemErrorText.h"
#include "shell/UserError.h"
#include "shell/UserText.h"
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

constexpr TextKey kBaseMissing{"work folder", "base missing", "Packwright 建立运行工作文件夹的文件夹 {1} 不存在。"};
constexpr TextKey kBaseNotWritable{"work folder", "base not writable", "无法写入 Packwright 建立运行工作文件夹的文件夹 {1}。请把 TMPDIR 设为一个你可以写入的文件夹。"};
constexpr TextKey kCannotMake{"work folder", "cannot make", "无法在 {1} 中建立工作文件夹：{2}。"};

constexpr std::string_view kWorkFolderPrefix = "packwright";

bool isFolder(const char* path)
{
    struct stat st {};
    // Null, empty, missing and non-folder paths all count as no folder; stat follows links, so a
    // link to a folder passes.
    return path != nullptr && *path != '\0' && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool isWorkFolderName(const std::string& name)
{
    // Both the prefix and a readable owner are needed, so a similar name that is not a run folder
    // is never taken for one.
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
        return say(kBaseMissing, {displayPath(base)});
    // X_OK as well as W_OK, since nothing can be made inside a folder without search permission.
    if (::access(base.c_str(), W_OK | X_OK) != 0)
        return say(kBaseNotWritable, {displayPath(base)});
    return std::nullopt;
}

void removeDeadRunWorkFolders(const fs::path& base) noexcept
{
    try {
        std::error_code ec;
        std::vector<fs::path> dead;
        for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // A folder whose owner still runs, with the same pid and start time, is kept.
            if (!isWorkFolderName(name) || isOwnerAlive(*temporaryNameOwner(name)))
                continue;
            struct stat st {};
            // lstat does not follow links, so a link bearing a run's name, or a folder of another
            // user, is left alone.
            if (::lstat(it->path().c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid())
                dead.push_back(it->path());
        }
        // The folders are collected first and removed afterwards, so the directory is not changed
        // while it is being iterated.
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
    // Loops until mkdir succeeds; EEXIST tries again with the next ownedTemporarySuffix() result,
    // and any other error throws.
    for (;;) {
        const fs::path candidate = under / (std::string(kWorkFolderPrefix) + ownedTemporarySuffix());
        if (::mkdir(candidate.c_str(), 0700) == 0) {
            path_ = candidate;
            break;
        }
        if (errno != EEXIST) // someone else's name: take the next number
            throw UserError(say(kCannotMake, {displayPath(under), systemErrorText(errno)}));
    }
    // the umask may only take bits away, but a base with default ACLs could add some
    ::chmod(path_.c_str(), 0700);
    runner_.setWorkFolder(path_);
}

RunWorkFolder::~RunWorkFolder()
{
    try {
        // Commands the run left running may still use the folder, so it is removed only after they
        // end; a failure while waiting still lets the removal go ahead.
        runner_.waitForStartedCommands();
    } catch (...) {
        // the folder goes all the same
    }
    // The runner is told there is no folder before the folder is removed.
    runner_.setWorkFolder({});
    std::error_code ec;
    removeFolderTree(path_, ec);
}

} // namespace pw
