/*
 * Unit tests for the helpers behind the host: splitCommandLine's word splitting, hostPath's
 * mapping of Windows-style relative paths to native ones, toolName and parseDisabledTools making
 * tool names uniform, and sevenZipArguments rewriting relative paths. The tables print the input
 * on a failure.
 */
#include "cmdhost/CommandLine.h"
#include "shell/Tools.h"
#include "cmdhost/SevenZipCommand.h"
#include "shell/UserError.h"

#include <gtest/gtest.h>

using Words = std::vector<std::string>;

TEST(CommandLine, SplitsWordsTheWayTheGeneratedLinesNeed)
{
    const struct {
        std::string line;
        Words words;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"copy /b 7zs.sfx + config.txt + temp.7z SVCPACK\\Demo.exe",
         {"copy", "/b", "7zs.sfx", "+", "config.txt", "+", "temp.7z", "SVCPACK\\Demo.exe"}},
        {"reg2inf.exe -w -t \"/home/u/My Files/app.reg\" reg.bak",
         {"reg2inf.exe", "-w", "-t", "/home/u/My Files/app.reg", "reg.bak"}},
        // quotes in the middle of a word are dropped, the word stays one
        {"/d diskdirectorytemplate= /d cabinetnametemplate=\"/out/My App_1.0_Addon.cab\"",
         {"/d", "diskdirectorytemplate=", "/d", "cabinetnametemplate=/out/My App_1.0_Addon.cab"}},
        {"7z a -t7z \"temp.7z\" \"/soft/Demo Tool/*\" -mx9", {"7z", "a", "-t7z", "temp.7z", "/soft/Demo Tool/*", "-mx9"}},
        {"cmd /c rd /s /q .\\提取文件(1)", {"cmd", "/c", "rd", "/s", "/q", ".\\提取文件(1)"}},
        {"a \"\" b", {"a", "", "b"}},
        {"\"unterminated quote runs on", {"unterminated quote runs on"}},
        {"trailing CR\r", {"trailing", "CR"}},
        // shell characters are plain text: nothing reaches a shell
        {"copy /b a&b + $(x) `y` c;d", {"copy", "/b", "a&b", "+", "$(x)", "`y`", "c;d"}},
    };
    // An empty pair of quotes stays an empty word, an unclosed quote runs to the end of the line,
    // and a trailing CR is dropped.
    for (const auto& c : cases)
        EXPECT_EQ(pw::cmd::splitCommandLine(c.line), c.words) << c.line;
}

TEST(CommandLine, HostPathTurnsRelativeWindowsPathsNative)
{
    const struct {
        std::string word;
        std::string path;
    } cases[] = {
        {".\\提取文件", "./提取文件"},
        {"SVCPACK\\Demo.exe", "SVCPACK/Demo.exe"},
        {"plain.txt", "plain.txt"},
        {"/abs/with\\backslash", "/abs/with\\backslash"}, // native names may hold '\'
    };
    // Backslashes become '/' only in relative paths; a path starting with '/' is already native
    // and passes unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(pw::cmd::hostPath(c.word).string(), c.path) << c.word;

    // A drive letter, a path rooted with a backslash, a UNC name and the empty word all throw
    // UserError.
    for (const char* bad : {"C:\\dir\\x", "d:x", "\\root\\x", "\\\\server\\share", ""})
        EXPECT_THROW(pw::cmd::hostPath(bad), pw::UserError) << bad;
}

TEST(CommandLine, ToolNamesIgnoreCaseAndExe)
{
    // Case is folded and a trailing .exe is dropped, but ".exe" on its own is kept as it is.
    EXPECT_EQ(pw::toolName("MAKECAB.EXE"), "makecab");
    EXPECT_EQ(pw::toolName("7z"), "7z");
    EXPECT_EQ(pw::toolName(".exe"), ".exe");
    // Blanks around items are trimmed, empty items are dropped, and each name is made uniform like
    // toolName.
    EXPECT_EQ(pw::parseDisabledTools("makecab.exe, 7Z,,reg2inf"), (std::set<std::string>{"makecab", "7z", "reg2inf"}));
    EXPECT_TRUE(pw::parseDisabledTools("").empty());
}

TEST(CommandLine, SevenZipGetsSlashesOnlyInRelativePaths)
{
    const Words given{"a", "-t7z", "temp.7z", "/soft/odd\\name/*", "SVCPACK\\*", ".\\a\\b", "-mx0"};
    const Words passed{"a", "-t7z", "temp.7z", "/soft/odd\\name/*", "SVCPACK/*", "./a/b", "-mx0"};
    // The absolute argument keeps its backslash, while both relative ones get '/'.
    EXPECT_EQ(pw::cmd::sevenZipArguments(given), passed);
}
