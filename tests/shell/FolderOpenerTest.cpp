// Showing a made file's folder: xdg-open is offered only where it is installed and
// allowed, it is given the file's folder, and each way it can fail names the folder
// and a cause the user can act on.
#include "shell/FolderOpener.h"
#include "shell/MadeFileText.h"
#include "shell/UserText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Writes a shell script that exits 0 and then sets exactly the given permission bits, so the
// caller decides whether it can be executed.
void writeProgram(const fs::path& file, fs::perms mode)
{
    pwtest::writeFile(file, "#!/bin/sh\nexit 0\n");
    fs::permissions(file, mode);
}

} // namespace

TEST(FolderOpener, IsFoundOnlyWhereAnExecutableXdgOpenIsAndNotSwitchedOff)
{
    pwtest::TempDir dir;
    const auto runnable = dir / "bin";
    const auto notRunnable = dir / "plain";
    const auto empty = dir / "empty";
    fs::create_directories(empty);
    writeProgram(runnable / "xdg-open", fs::perms::owner_all);
    writeProgram(notRunnable / "xdg-open", fs::perms::owner_read | fs::perms::owner_write);

    // The argument is a colon-separated search list. The first folder holding an executable
    // xdg-open wins, after skipping an empty folder and a copy without execute bits.
    EXPECT_EQ(pw::findFolderOpener(runnable.string()), runnable / "xdg-open");
    EXPECT_EQ(pw::findFolderOpener(empty.string() + ":" + notRunnable.string() + ":" + runnable.string()),
              runnable / "xdg-open");
    EXPECT_EQ(pw::findFolderOpener(notRunnable.string()), std::nullopt);
    EXPECT_EQ(pw::findFolderOpener(empty.string()), std::nullopt);
    // An empty search list finds nothing.
    EXPECT_EQ(pw::findFolderOpener(""), std::nullopt);

    ::setenv("PACKWRIGHT_DISABLE_TOOLS", "7z,xdg-open", 1);
    // Naming xdg-open in the comma-separated PACKWRIGHT_DISABLE_TOOLS hides it even where it is
    // installed. The variable is removed afterwards so later tests are not affected.
    EXPECT_EQ(pw::findFolderOpener(runnable.string()), std::nullopt);
    ::unsetenv("PACKWRIGHT_DISABLE_TOOLS");
}

TEST(FolderOpener, OpensTheFolderThatHoldsTheMadeFile)
{
    // The folder is the made file's parent, and it is also the program's only argument.
    const auto opening = pw::openingFolderOf("/usr/bin/xdg-open", "/home/u/packs/MyApp_1.0_Addon.cab");
    EXPECT_EQ(opening.program, "/usr/bin/xdg-open");
    EXPECT_EQ(opening.arguments, std::vector<std::string>{"/home/u/packs"});
    EXPECT_EQ(opening.folder, "/home/u/packs");

    // a relative output (the command line's) still opens an absolute folder
    const auto relative = pw::openingFolderOf("/usr/bin/xdg-open", "out/pack.cab");
    // A relative output is resolved against the current directory.
    EXPECT_EQ(relative.folder, fs::current_path() / "out");
}

TEST(FolderOpener, EachFailureNamesTheFolderAndItsCause)
{
    // The expected messages are the built-in Chinese texts.
    pw::useBuiltInTexts();
    const auto opening = pw::openingFolderOf("/usr/bin/xdg-open", "/srv/out/pack.7z");
    // Exit status 0 means there is no problem to report.
    EXPECT_EQ(pw::folderOpeningProblem(opening, 0), std::nullopt);
    // Only statuses 2 and 3 get a cause of their own. Any other status, including 1, 4 and 137, is
    // reported with its number.
    const struct {
        int exitCode;
        std::string expected;
    } cases[] = {
        {2, "无法打开文件夹 /srv/out：文件夹已不存在。"},
        {3, "无法打开文件夹 /srv/out：没有找到能显示文件夹的程序。"},
        {4, "无法打开文件夹 /srv/out：xdg-open 以状态 4 结束。"},
        {1, "无法打开文件夹 /srv/out：xdg-open 以状态 1 结束。"},
        {137, "无法打开文件夹 /srv/out：xdg-open 以状态 137 结束。"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pw::folderOpeningProblem(opening, c.exitCode), c.expected) << c.exitCode;
    // The given failure reason is placed after the folder unchanged.
    EXPECT_EQ(pw::folderOpenerFailed(opening, "Process crashed"), "无法打开文件夹 /srv/out：Process crashed");
}

TEST(MadeFileText, TheSuccessTextNamesTheWrittenFileOnALineOfItsOwn)
{
    pw::useBuiltInTexts();
    // The path goes on a second line after the success text.
    EXPECT_EQ(pw::madeFileText("恭喜！整合包生成成功！", "/srv/out/MyApp_1.0_Addon.cab"),
              "恭喜！整合包生成成功！\n已保存为 /srv/out/MyApp_1.0_Addon.cab");
}
