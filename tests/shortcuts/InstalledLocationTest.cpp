// Get's placing of a program file on the installed system, and the shortcuts Add
// refuses because setup could never make them work.
#include "shortcuts/InstalledLocation.h"
#include "shortcuts/ShortcutList.h"

#include "shell/UserError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using pwtest::TempDir;

// Calls installedProgramFileFields and returns the UserError text it throws. An accepted file
// gives an empty string, so the callers' find yields npos and their check fails. Any other
// exception passes through to the test.
std::string refusal(const fs::path& file, std::span<const pw::InstalledFolder> folders)
{
    try {
        pw::installedProgramFileFields(file, folders);
    } catch (const pw::UserError& e) {
        return e.what();
    }
    return {};
}

// Each row is traced from its source folder. For example, Soft/MyTool/bin/deep/x.exe lies under
// the folder with key 16422 and name MyTool. Its rest, bin/deep/x.exe, follows %16422%\MyTool with
// backslashes. The start folder drops the file name, the description is the stem x, and the name
// is the file's own folder, deep.
TEST(InstalledLocation, FilesInsideSourceFoldersArePlacedWhereSetupPutsThem)
{
    TempDir dir;
    // Every file is written to disk, so the link and ".." rows name files that really exist. Those
    // rows expect the same placement as the plain path.
    for (const char* file : {"Soft/MyTool/mytool.exe", "Soft/MyTool/bin/deep/x.exe", "Other/软件/程序.exe",
                             "Soft/MyTool/plugins/p.exe"})
        pwtest::writeFile(dir / file, "MZ");
    // The link row expects the same fields as the path through Soft/MyTool, so a file reached
    // through a link is placed by the folder it really lies in.
    fs::create_directory_symlink(dir / "Soft" / "MyTool", dir / "link");
    // Each entry gives a source path, a key and the folder's name. A placed target reads
    // %key%\name\rest.
    const std::vector<pw::InstalledFolder> folders{
        {dir / "Soft" / "MyTool", "16422", "MyTool"},
        {dir / "Other" / "软件/", "11", "软件"},                   // listed with a trailing separator
        {dir / "Soft" / "MyTool" / "plugins", "16427", "plugins"}, // inside another: the inner one wins
    };
    // This is one expected result per file; every row checks all four fields.
    const struct {
        const char* file;
        const char* target;
        const char* startIn;
        const char* description;
        const char* name;
    } rows[] = {
        {"Soft/MyTool/mytool.exe", "%16422%\\MyTool\\mytool.exe", "%16422%\\MyTool", "mytool", "MyTool"},
        {"Soft/MyTool/bin/deep/x.exe", "%16422%\\MyTool\\bin\\deep\\x.exe", "%16422%\\MyTool\\bin\\deep", "x", "deep"},
        {"Other/软件/程序.exe", "%11%\\软件\\程序.exe", "%11%\\软件", "程序", "软件"},
        {"Soft/MyTool/plugins/p.exe", "%16427%\\plugins\\p.exe", "%16427%\\plugins", "p", "plugins"},
        {"link/bin/deep/x.exe", "%16422%\\MyTool\\bin\\deep\\x.exe", "%16422%\\MyTool\\bin\\deep", "x", "deep"},
        {"Soft/MyTool/../MyTool/mytool.exe", "%16422%\\MyTool\\mytool.exe", "%16422%\\MyTool", "mytool", "MyTool"},
    };
    // Each expectation streams r.file, so a failure names its row.
    for (const auto& r : rows) {
        const pw::ProgramFileFields got = pw::installedProgramFileFields(dir / r.file, folders);
        EXPECT_EQ(got.target, r.target) << r.file;
        EXPECT_EQ(got.startIn, r.startIn) << r.file;
        EXPECT_EQ(got.description, r.description) << r.file;
        EXPECT_EQ(got.name, r.name) << r.file;
    }
}

// The rows check four kinds of refusal: a sibling whose name only starts with the source folder's
// name, the source folder itself, a path outside the temp folder, and a source folder whose key is
// -1. Each one must carry its own message fragment.
TEST(InstalledLocation, FilesOutsideEverySourceOrInAFolderWithoutPlaceAreRefused)
{
    TempDir dir;
    // Soft/MyTool/a.exe is used only by the last check, which passes no source folders at all.
    for (const char* file : {"Soft/MyTool/a.exe", "Soft/MyToolExtra/a.exe", "Soft/a.exe", "Full/b.exe"})
        pwtest::writeFile(dir / file, "MZ");
    const std::vector<pw::InstalledFolder> folders{{dir / "Soft" / "MyTool", "16422", "MyTool"},
                                                   {dir / "Full", "-1", "Full"}};
    const struct {
        fs::path file;
        const char* says;
    } rows[] = {
        {dir / "Soft" / "MyToolExtra" / "a.exe", "不在整合包的任何源文件夹内"}, // a longer name is not inside
        {dir / "Soft" / "a.exe", "不在整合包的任何源文件夹内"},
        {dir / "Soft" / "MyTool", "不在整合包的任何源文件夹内"}, // the folder itself is no file in it
        {"/tmp/soft/MyTool/mytool.exe", "本机的路径在安装后的 Windows 上没有意义"},
        {dir / "Full" / "b.exe", "地址代码 -1"},
    };
    // The message is printed with the row's path, so a missing fragment shows what was said
    // instead.
    for (const auto& r : rows) {
        const std::string message = refusal(r.file, folders);
        EXPECT_NE(message.find(r.says), std::string::npos) << r.file << ": " << message;
    }
    // With an empty folder list, even a file inside what was a source folder above is refused.
    EXPECT_NE(refusal(dir / "Soft" / "MyTool" / "a.exe", {}).find("不在整合包"), std::string::npos);
}

// A target placed by installedProgramFileFields goes through Add unchanged. Its %16422% reaches
// the INF text with a single percent sign, while the user's own words are checked elsewhere.
TEST(InstalledLocation, APlacedTargetGivesLinkLinesSetupExpands)
{
    TempDir dir;
    pwtest::writeFile(dir / "Soft" / "MyTool" / "bin" / "mytool.exe", "MZ");
    const std::vector<pw::InstalledFolder> folders{{dir / "Soft" / "MyTool", "16422", "MyTool"}};
    const pw::ProgramFileFields got = pw::installedProgramFileFields(dir / "Soft/MyTool/bin/mytool.exe", folders);

    pw::ShortcutList list;
    // StartMenu makes Add take "MyTool", the folder argument, as the link group. The Desktop place
    // would ignore it.
    list.choosePlace(pw::LinkPlace::StartMenu);
    // The fields go in the order target, start folder, arguments, description, name.
    const pw::Shortcut& added = list.add({got.target, got.startIn, "/min", got.description, "My Tool"}, "MyTool");
    // Inside the INF string every quote is doubled. The target is quoted once more, so it ends up
    // as four quotes on each side, and it is followed by a space and the arguments. Four empty
    // fields come before the start folder and the description.
    EXPECT_EQ(added.texts.sectionText,
              "[AddLink1]\r\n"
              "setup.ini, progman.groups,, \"group1=\"\"MyTool\"\"\"\r\n"
              "setup.ini, group1,,\"\"\"My Tool\"\",\"\"\"\"\"\"%16422%\\MyTool\\bin\\mytool.exe\"\"\"\" /min\"\",,,,"
              "\"\"%16422%\\MyTool\\bin\"\",\"\"mytool\"\"\"\r\n");
    // The removal line is the group line plus the link line cut after the shortcut's name.
    EXPECT_EQ(added.texts.removalLine, "setup.ini, progman.groups,, \"group1=\"\"MyTool\"\"\"\r\n"
                                       "setup.ini, group1,,\"\"\"My Tool\"\"");
    EXPECT_EQ(added.fields.name, "My Tool");
    EXPECT_EQ(added.place, pw::LinkPlace::StartMenu);
    EXPECT_EQ(added.linkGroup, "MyTool");
}

// Accepted paths start with a %key%, a drive letter, a drive letter without a separator, or a
// double backslash. A POSIX path, a relative path, a tilde path, an empty path and a digit before
// the colon are all refused.
TEST(InstalledLocation, PathsOfTheInstalledSystemAreRecognised)
{
    for (const char* path : {"%16422%\\MyApp\\a.exe", "C:\\Program Files\\a.exe", "d:a.exe", "\\\\server\\share\\a.exe"})
        EXPECT_TRUE(pw::isInstalledSystemPath(path)) << path;
    for (const char* path : {"/home/u/a.exe", "a.exe", "bin/a.exe", "~/a.exe", "", "1:\\a.exe"})
        EXPECT_FALSE(pw::isInstalledSystemPath(path)) << path;
}

// Each row gets a fresh list. After the refusal, the size and linkNumber stay 0, so a refused Add
// uses up no number. A name of spaces only counts as missing, and a local path is refused as a
// start folder as well as a target.
TEST(ShortcutList, AddRefusesShortcutsSetupCouldNotMakeWork)
{
    const struct {
        pw::ShortcutFields fields;
        const char* says;
    } rows[] = {
        {{"%16422%\\A\\a.exe", "", "", "", ""}, "没有名称"},
        {{"%16422%\\A\\a.exe", "", "", "", "   "}, "没有名称"},
        {{"", "%16422%\\A", "", "a", "A"}, "没有目标"},
        {{"/tmp/soft/MyTool/mytool.exe", "", "", "", "A"}, "目标“/tmp/soft/MyTool/mytool.exe”是本机的路径"},
        {{"%16422%\\A\\a.exe", "/tmp/soft/MyTool/", "", "", "A"}, "起始位置"},
        {{"%16422%\\A\\a.exe", "~/soft", "", "", "A"}, "起始位置"},
    };
    for (const auto& r : rows) {
        pw::ShortcutList list;
        try {
            list.add(r.fields, "");
            ADD_FAILURE() << "accepted: " << r.says;
        } catch (const pw::UserError& e) {
            EXPECT_NE(std::string(e.what()).find(r.says), std::string::npos) << e.what();
        }
        EXPECT_EQ(list.size(), 0u);
        EXPECT_EQ(list.linkNumber(), 0);
    }
}

} // namespace
