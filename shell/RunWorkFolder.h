#pragma once
// Each Generate works in a private folder of its own, so that an installed program
// (whose folder is read-only) can run and two runs never meet. The folder is made under
// $TMPDIR, else /tmp, with mode 0700, and its name carries the
// run's owner mark ("packwright.pwtmp-<pid>-<start>-<n>"); a run removes the folders of
// dead runs before it makes its own. The generated batch files run there unchanged.
#include "shell/CommandRunner.h"

#include <filesystem>
#include <optional>
#include <string>

namespace pw {

// Where work folders are made: $TMPDIR when it names a folder, else /tmp.
std::filesystem::path defaultWorkFolderBase();

// Refuses a base that is no folder or that cannot be written; nothing when it will do.
std::optional<std::string> workFolderBaseProblem(const std::filesystem::path& base);

// Removes the work folders of ended runs directly under `base` (only this user's, never
// through a link). Errors are ignored: a leftover is tried again next time.
void removeDeadRunWorkFolders(const std::filesystem::path& base) noexcept;

// The one place that makes and removes a run's work folder. While it lives, the
// runner's commands run in it; its end waits for the commands the run left running
// (the extraction folder's removal) and then removes the folder with all it holds.
class RunWorkFolder {
public:
    // Throws UserError when the folder cannot be made. An empty `base` is the default.
    RunWorkFolder(CommandRunner& runner, const std::filesystem::path& base);
    ~RunWorkFolder();
    RunWorkFolder(const RunWorkFolder&) = delete;
    RunWorkFolder& operator=(const RunWorkFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    CommandRunner& runner_;
    std::filesystem::path path_;
};

} // namespace pw
