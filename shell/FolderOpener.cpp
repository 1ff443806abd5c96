/*
 * Finds xdg-open on a search path unless this process has switched it off, builds the command that
 * shows a made file's folder, and turns the opener's exit status or start failure into a message
 * naming that folder. Call openingFolderOf first, since both message functions read the folder it
 * records.
 */
#include "shell/FolderOpener.h"

#include "shell/ProcessSearchPath.h"
#include "shell/Tools.h"
#include "shell/UserText.h"

#include <cstdlib>

namespace pw {

namespace fs = std::filesystem;

namespace {

constexpr TextKey kNotOpened{"open folder", "not opened", "无法打开文件夹 {1}：{2}"};
constexpr TextKey kNoSuchFolder{"open folder", "no such folder", "文件夹已不存在。"};
constexpr TextKey kNoFileManager{"open folder", "no file manager", "没有找到能显示文件夹的程序。"};
constexpr TextKey kOpenerEnded{"open folder", "opener ended", "xdg-open 以状态 {1} 结束。"};

} // namespace

std::optional<fs::path> findFolderOpener(const std::string& searchPath)
{
    // The disabled-tools check comes before any search, so a switched-off opener counts as absent
    // even when it is on PATH.
    if (disabledToolsOfThisProcess().count(kFolderOpenerProgram) != 0)
        return std::nullopt;
    return findOnSearchPath(kFolderOpenerProgram, searchPath);
}

std::optional<fs::path> findFolderOpener()
{
    const char* path = std::getenv("PATH");
    // An unset PATH is searched as an empty path instead of passing on a null pointer.
    return findFolderOpener(path != nullptr ? path : "");
}

FolderOpening openingFolderOf(const fs::path& opener, const fs::path& madeFile)
{
    // absolute() comes before parent_path() because a bare name like "out.inf" has an empty
    // parent; made absolute, its parent is the current directory.
    const fs::path folder = fs::absolute(madeFile).parent_path();
    return {opener, {folder.string()}, folder};
}

std::optional<std::string> folderOpeningProblem(const FolderOpening& opening, int exitCode)
{
    // xdg-open's documented exit codes: 2 a named file is missing, 3 no tool for it
    switch (exitCode) {
    case 0:
        return std::nullopt;
    case 2:
        return say(kNotOpened, {opening.folder.string(), say(kNoSuchFolder)});
    case 3:
        return say(kNotOpened, {opening.folder.string(), say(kNoFileManager)});
    // Any other status is shown as its number, e.g. status 4 fills {1} of the opener-ended text
    // with "4".
    default:
        return say(kNotOpened, {opening.folder.string(), say(kOpenerEnded, {std::to_string(exitCode)})});
    }
}

std::string folderOpenerFailed(const FolderOpening& opening, const std::string& cause)
{
    // A start failure uses the same outer text as a bad status, with the cause passed through as
    // given.
    return say(kNotOpened, {opening.folder.string(), cause});
}

} // namespace pw
