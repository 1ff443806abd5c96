/*
 * Runs the packwright inf command as a separate program with code page 936 set in its environment,
 * then checks what it wrote to the output folder and to standard error. Successful runs are
 * compared byte for byte with the fixture's expected texts, converted from UTF-8 to CP936, or
 * searched for exact CR LF line runs. Refused runs are checked for their exit status (2 for usage
 * errors, 1 for refusals) and a fragment of the message, and the output folder must be absent
 * afterwards or keep only what it held before.
 */
#include "shell/CodePage.h"

#include "MyAppFixture.h"
#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using pwtest::TempDir;
namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Passed as the environment of each run so the program writes its text in code page 936; expected
// UTF-8 text is converted with gbk to match.
const std::vector<std::string> kGbk{"PACKWRIGHT_CODEPAGE=936"};

std::string gbk(const std::string& utf8)
{
    // Expected texts are written in UTF-8 in this source, while the program writes CP936, so they
    // are converted before any byte-for-byte comparison.
    return pw::convertText(utf8, "UTF-8", "CP936", "expected text");
}

// Lists the names directly inside the folder and sorts them, so comparisons do not depend on
// directory iteration order; directory_iterator throws if the folder does not exist.
std::vector<std::string> folderContents(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Text-only mode must write exactly the two files; the build date changes from run to run, so only
// its shape is checked and the Entries text after it is compared whole.
TEST(InfCommand, WorkedExampleThroughTheCommandLineInGbkWithCrLf)
{
    TempDir dir;
    const fs::path myApp = pwtest::makeMyApp(dir);
    const fs::path out = dir / "out";
    const auto result = pwtest::runPackwright(
        {"inf", "--name", "MyApp", "--version", "1.0", "--source", myApp.string(), "--text-only", out.string()}, {},
        kGbk);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(folderContents(out), (std::vector<std::string>{"Entries_MyApp.ini", "MyApp.inf"}));
    EXPECT_EQ(pwtest::readFile(out / "MyApp.inf"), gbk(pwtest::expectedMyAppInf()));

    const std::string entries = pwtest::readFile(out / "Entries_MyApp.ini");
    const std::string head = "[general]\r\nbuilddate=";
    ASSERT_EQ(entries.substr(0, head.size()), head);
    // dateEnd is where the CR LF after the date starts, so the remainder of the Entries text
    // begins two bytes later.
    const auto dateEnd = entries.find("\r\n", head.size());
    // The date must be four digits, then a month and a day each of one or two digits with no
    // leading zero, joined by hyphens.
    EXPECT_TRUE(std::regex_match(entries.substr(head.size(), dateEnd - head.size()),
                                 std::regex("[0-9]{4}-[1-9][0-9]?-[1-9][0-9]?")));
    EXPECT_EQ(entries.substr(dateEnd + 2), gbk(pwtest::expectedMyAppEntriesAfterDate()));
}

// --code, --method and --setup-code stay in force for every later item until given again: A
// precedes any --code and gets 16422, B gets 01, and C gets x; one.sys and two.sys share setup
// code 1981, while three.sys gets method 100 and setup code 2.
TEST(InfCommand, CodesMethodsAndSetupCodesApplyToLaterItems)
{
    TempDir dir;
    for (const char* folder : {"A", "B", "C"})
        pwtest::writeFile(dir / folder / "f.txt", folder);
    pwtest::writeFile(dir / "drv" / "one.sys", "1");
    pwtest::writeFile(dir / "drv" / "two.sys", "2");
    pwtest::writeFile(dir / "drv" / "three.sys", "3");
    const fs::path out = dir / "out";
    const auto result = pwtest::runPackwright(
        {"inf", "--name", "P", "--version", "2", "--website", "example.org", "--source", (dir / "A").string(),
         "--code", "01", "--source", (dir / "B").string(), "--code", "x", "--source", (dir / "C").string(),
         "--setup-code", "1981", "--advanced", (dir / "drv" / "one.sys").string(), (dir / "drv" / "two.sys").string(),
         "--method", "100", "--setup-code", "2", "--advanced", (dir / "drv" / "three.sys").string(), "--text-only",
         out.string()},
        {}, kGbk);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string inf = pwtest::readFile(out / "P.inf");
    // Codes are written exactly as given, so 01 is not shortened and the non-numeric x is kept.
    EXPECT_NE(inf.find("A.copyfile = 16422,\"A\"\r\nB.copyfile = 01,\"B\"\r\nC.copyfile = x,\"C\"\r\n"),
              std::string::npos);
    const std::string entries = pwtest::readFile(out / "Entries_P.ini");
    EXPECT_NE(entries.find("website=example.org\r\n"), std::string::npos);
    // Each advanced file gives a line of the form name = method,,,,,,,setup code,0,0; the two
    // files listed before any --method show 1 as their method.
    EXPECT_NE(entries.find("one.sys = 1,,,,,,,1981,0,0\r\ntwo.sys = 1,,,,,,,1981,0,0\r\n"
                           "three.sys = 100,,,,,,,2,0,0\r\n"),
              std::string::npos);
}

// Each case runs inf with its own arguments; its exit status must match, its message must contain
// the given fragment, and the output folder must not exist.
TEST(InfCommand, RefusalsAndUsageErrorsHaveTheirExitStatusAndMessage)
{
    TempDir dir;
    const fs::path myApp = pwtest::makeMyApp(dir);
    pwtest::writeFile(dir / "drv.sys", "d");
    const fs::path out = dir / "out";
    const std::string src = myApp.string();
    struct Case {
        Args args;
        int exitCode;
        std::string inMessage;
    };
    // Exit 2 covers usage errors such as a missing --text-only, an unknown or repeated option, an
    // option without its value, or a refused code; exit 1 covers a missing name or version, no
    // source, --advanced before any --setup-code, a missing file or folder, the root folder as
    // source, and a name holding a path.
    const Case cases[] = {
        {{"--name", "MyApp", "--version", "1.0", "--source", src}, 2, "--text-only"},
        {{"--name", "MyApp", "--bogus"}, 2, "--bogus"},
        {{"--name", "MyApp", "--name", "Other"}, 2, "--name"},
        {{"--name"}, 2, "--name"},
        {{"--method", "5"}, 2, "--method"},
        {{"--code", "99", "--source", src}, 2, "99"},
        {{"--setup-code", "16422"}, 2, "16422"},
        {{"--advanced"}, 2, "--advanced"},
        {{"--version", "1.0", "--source", src, "--text-only", out.string()}, 1, "请输入软件名称信息。"},
        {{"--name", "MyApp", "--source", src, "--text-only", out.string()}, 1, "请输入软件名称及版本信息。"},
        {{"--name", "MyApp", "--version", "1.0", "--text-only", out.string()}, 1, "请在\"软件路径\"选项"},
        {{"--advanced", (dir / "drv.sys").string()}, 1, "请在 --advanced 之前用 --setup-code 选择高级地址代码"},
        {{"--setup-code", "2", "--advanced", (dir / "none.sys").string()}, 1, (dir / "none.sys").string()},
        {{"--name", "MyApp", "--version", "1.0", "--source", (dir / "gone").string(), "--text-only", out.string()},
         1, (dir / "gone").string()},
        {{"--name", "MyApp", "--version", "1.0", "--source", "/", "--text-only", out.string()}, 1, "根目录"},
        {{"--name", "../MyApp", "--version", "1.0", "--source", src, "--text-only", out.string()}, 1, "软件名"},
    };
    for (const auto& c : cases) {
        Args args{"inf"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto result = pwtest::runPackwright(args, {}, kGbk);
        // The case's arguments joined with spaces, used only in failure output to tell the cases
        // apart.
        std::string shown;
        for (const auto& a : c.args)
            shown += a + " ";
        EXPECT_EQ(result.exitCode, c.exitCode) << shown << "\n" << result.err;
        EXPECT_NE(result.err.find(c.inMessage), std::string::npos) << shown << "\n" << result.err;
        // No case may create out; if one did, the check would also fail for every case after it.
        EXPECT_FALSE(fs::exists(out)) << shown;
    }
}

// App.exe differs from the fixture's app.exe only in case, so the run is refused with a message
// naming it, and the existing output folder must keep its one file with its old content.
TEST(InfCommand, RefusedRunLeavesAnExistingOutputUntouched)
{
    TempDir dir;
    const fs::path myApp = pwtest::makeMyApp(dir);
    pwtest::writeFile(myApp / "App.exe", "clashes with app.exe");
    const fs::path out = dir / "out";
    pwtest::writeFile(out / "MyApp.inf", "earlier pack");
    const auto result = pwtest::runPackwright(
        {"inf", "--name", "MyApp", "--version", "1.0", "--source", myApp.string(), "--text-only", out.string()}, {},
        kGbk);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find((myApp / "App.exe").string()), std::string::npos) << result.err;
    EXPECT_EQ(folderContents(out), (std::vector<std::string>{"MyApp.inf"}));
    EXPECT_EQ(pwtest::readFile(out / "MyApp.inf"), "earlier pack");
}

// Options after a --shortcut belong to it. A target inside a source folder is rewritten through
// that folder's destination, so app.exe becomes %11%\MyApp\app.exe because --code 11 precedes the
// source; a target already starting with %16422% is kept as given.
TEST(InfCommand, ShortcutsArePlacedThroughTheSourceFolders)
{
    TempDir dir;
    const fs::path myApp = pwtest::makeMyApp(dir);
    const fs::path out = dir / "out";
    const auto result = pwtest::runPackwright(
        {"inf", "--name", "MyApp", "--version", "1.0", "--code", "11", "--source", myApp.string(),   //
         "--shortcut", "我的程序=" + (myApp / "app.exe").string(), "--shortcut-args", "/min",      //
         "--shortcut-place", "programs:My Group",                                                  //
         "--shortcut", "Helper=%16422%\\Tools\\helper.exe", "--shortcut-place", "quicklaunch",     //
         "--shortcut-description", "The helper",                                                   //
         "--shortcut", "X=" + (myApp / "bin" / "x.dll").string(), "--shortcut-start-in", "%11%", //
         "--text-only", out.string()},
        {}, kGbk);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string inf = pwtest::readFile(out / "MyApp.inf");
    // Quotes are doubled at each level of nesting. Without --shortcut-place, a shortcut goes to
    // %16409%. The start-in folder defaults to the target's folder, and the description defaults
    // to the target's file name without its extension (app, x). A shortcut without arguments still
    // has a space after its quoted target.
    EXPECT_NE(inf.find(gbk("[AddLink1]\r\n"
                           "setup.ini, progman.groups,, \"group1=\"\"My Group\"\"\"\r\n"
                           "setup.ini, group1,,\"\"\"我的程序\"\",\"\"\"\"\"\"%11%\\MyApp\\app.exe\"\"\"\" /min\"\",,,,"
                           "\"\"%11%\\MyApp\"\",\"\"app\"\"\"\r\n"
                           "\r\n[AddLink2]\r\n"
                           "setup.ini, progman.groups,, \"group2=\"\"%16410%\\Microsoft\\Internet Explorer\\Quick Launch\"\"\"\r\n"
                           "setup.ini, group2,,\"\"\"Helper\"\",\"\"\"\"\"\"%16422%\\Tools\\helper.exe\"\"\"\" \"\",,,,"
                           "\"\"%16422%\\Tools\"\",\"\"The helper\"\"\"\r\n"
                           "\r\n[AddLink3]\r\n"
                           "setup.ini, progman.groups,, \"group3=\"\"%16409%\"\"\"\r\n"
                           "setup.ini, group3,,\"\"\"X\"\",\"\"\"\"\"\"%11%\\MyApp\\bin\\x.dll\"\"\"\" \"\",,,,"
                           "\"\"%11%\"\",\"\"x\"\"\"\r\n")),
              std::string::npos)
        << inf;
    // UpdateInis lists the sections in lower case, in the order the shortcuts were given.
    EXPECT_NE(inf.find("UpdateInis      = addlink1,addlink2,addlink3\r\n"), std::string::npos) << inf;
}

// Each case is inserted between the base arguments and --text-only; bad shortcut contents (a
// target outside every source folder, no name, no target) exit 1, and malformed or misplaced
// options exit 2.
TEST(InfCommand, RefusedShortcutsSayWhy)
{
    TempDir dir;
    const fs::path myApp = pwtest::makeMyApp(dir);
    pwtest::writeFile(dir / "elsewhere" / "tool.exe", "MZ");
    const fs::path out = dir / "out";
    const Args base{"inf", "--name", "MyApp", "--version", "1.0", "--source", myApp.string()};
    const struct {
        Args args;
        int exitCode;
        std::string inMessage;
    } cases[] = {
        {{"--shortcut", "T=" + (dir / "elsewhere" / "tool.exe").string()}, 1, "不在整合包的任何源文件夹内"},
        {{"--shortcut", "=" + (myApp / "app.exe").string()}, 1, "没有名称"},
        {{"--shortcut", "T="}, 1, "没有目标"},
        {{"--shortcut", "T"}, 2, "NAME=TARGET"},
        {{"--shortcut-args", "/min"}, 2, "属于在它之前给出的 --shortcut"},
        {{"--shortcut", "T=C:\\t.exe", "--shortcut-place", "programs:"}, 2, "--shortcut-place"},
        {{"--shortcut", "T=C:\\t.exe", "--shortcut-place", "startup"}, 2, "--shortcut-place"},
        {{"--shortcut", "T=C:\\t.exe", "--shortcut-args", "a", "--shortcut-args", "b"}, 2, "给了两次"},
    };
    for (const auto& c : cases) {
        Args args = base;
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--text-only", out.string()});
        const auto result = pwtest::runPackwright(args, {}, kGbk);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.args.front() << "\n" << result.err;
        EXPECT_NE(result.err.find(c.inMessage), std::string::npos) << c.args.front() << "\n" << result.err;
        // A refused shortcut must leave no output folder, whatever its exit status.
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST(InfCommand, HelpPrintsTheUsage)
{
    // Both forms of the help flag must exit 0 and print the usage on standard output, naming the
    // main option forms.
    for (const char* flag : {"--help", "-h"}) {
        const auto result = pwtest::runPackwright({"inf", flag});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_NE(result.out.find("--text-only OUTDIR"), std::string::npos);
        EXPECT_NE(result.out.find("--setup-code CODE"), std::string::npos);
        EXPECT_NE(result.out.find("--shortcut NAME=TARGET"), std::string::npos);
    }
}

} // namespace
