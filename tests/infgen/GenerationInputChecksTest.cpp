/*
 * Checks the refusals raised before anything is packed: project checks on name, version and source
 * folders, pack input checks on the website and advanced files, checks on scan results, and the
 * cabinet's file count. Each check throws pw::UserError, and refusal turns that into its message,
 * so every case asserts either an empty message or that it holds a key phrase and each offending
 * path. Scan checks run on the lists scanAllSourceFolders returns for folders made in a TempDir.
 */
#include "infgen/GenerationInputChecks.h"
#include "infgen/SourceScanner.h"
#include "shell/UserError.h"

#include "MyAppFixture.h"
#include "RecordingProgress.h"

#include <gtest/gtest.h>

namespace {

using pwtest::TempDir;
namespace fs = std::filesystem;

// The message of the UserError `action` throws, or "" when it passes.
template <typename Action>
std::string refusal(Action&& action)
{
    // Only pw::UserError is caught; any other exception leaves the test and fails it.
    try {
        action();
    } catch (const pw::UserError& e) {
        return e.what();
    }
    return {};
}

bool mentions(const std::string& message, const std::string& part)
{
    return message.find(part) != std::string::npos;
}

// Folders are appended in list order, each with its destination code.
pw::InfPackProject projectWith(std::initializer_list<std::pair<fs::path, std::string>> folders)
{
    pw::InfPackProject project;
    project.softwareName = "MyApp";
    project.softwareVersion = "1.0";
    for (const auto& [path, code] : folders)
        project.appendSourceFolder(path, code);
    return project;
}

// The scan itself is not wrapped, so only checkScanResults is expected to refuse.
std::string scanRefusal(const pw::InfPackProject& project)
{
    pwtest::RecordingProgress progress;
    const auto lists = pw::scanAllSourceFolders(project, progress);
    return refusal([&] { pw::checkScanResults(lists); });
}

TEST(ScanChecks, MissingSourceFoldersStopTheGenerationNamingEachOne)
{
    TempDir dir;
    const fs::path good = pwtest::makeMyApp(dir);
    // A good folder between the two missing ones must not stop the second from being named as
    // well.
    const auto message = scanRefusal(projectWith({{dir / "gone1", "16422"}, {good, "16422"}, {dir / "gone2", "10"}}));
    EXPECT_TRUE(mentions(message, "不存在")) << message;
    EXPECT_TRUE(mentions(message, (dir / "gone1").string())) << message;
    EXPECT_TRUE(mentions(message, (dir / "gone2").string())) << message;
}

TEST(ScanChecks, DifferentFilesWithOnePackedNameAreRefusedNamingBoth)
{
    struct Case {
        const char* title;
        std::vector<const char*> files;
    };
    // Three ways for two different files to end up with one packed name: letters differing only in
    // case, also outside ASCII, and folder separators and underscores both flattening to
    // R_a_b_c.txt.
    const Case cases[] = {
        {"letter case", {"R/A.txt", "R/a.txt"}},
        {"flattened folders", {"R/a_b/c.txt", "R/a/b_c.txt"}},
        {"non-ASCII letter case", {"R/Ω.txt", "R/ω.txt"}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        // Each file holds its own relative path, so the two files differ in content.
        for (const char* file : c.files)
            pwtest::writeFile(dir / file, file);
        const auto message = scanRefusal(projectWith({{dir / "R", "16422"}}));
        for (const char* file : c.files)
            EXPECT_TRUE(mentions(message, (dir / file).string())) << c.title << ": " << message;
    }
}

TEST(ScanChecks, SameRootNameWithAnotherCodeIsRefusedNamingBothFolders)
{
    TempDir dir;
    pwtest::writeFile(dir / "one" / "MyApp" / "a.txt", "a");
    pwtest::writeFile(dir / "two" / "MyApp" / "b.txt", "b");
    // Both folders end in MyApp but carry different destination codes.
    const auto message =
        scanRefusal(projectWith({{dir / "one" / "MyApp", "16422"}, {dir / "two" / "MyApp", "10"}}));
    EXPECT_TRUE(mentions(message, (dir / "one" / "MyApp").string())) << message;
    EXPECT_TRUE(mentions(message, (dir / "two" / "MyApp").string())) << message;
}

TEST(ScanChecks, RepeatedOrMergeableFoldersStayAllowed)
{
    TempDir dir;
    const fs::path myApp = pwtest::makeMyApp(dir);
    pwtest::writeFile(dir / "other" / "MyApp" / "extra.txt", "e");
    // The same folder twice, and two MyApp folders with the same code and no clashing file, both
    // pass.
    EXPECT_EQ(scanRefusal(projectWith({{myApp, "16422"}, {myApp, "16422"}})), "");
    EXPECT_EQ(scanRefusal(projectWith({{myApp, "16422"}, {dir / "other" / "MyApp", "16422"}})), "");
}

TEST(ScanChecks, SameRootNameSameCodeButCollidingFileIsRefused)
{
    TempDir dir;
    const fs::path myApp = pwtest::makeMyApp(dir);
    // APP.exe differs from the fixture's app.exe only in case, so the two would share a packed
    // name.
    pwtest::writeFile(dir / "other" / "MyApp" / "APP.exe", "another program");
    const auto message = scanRefusal(projectWith({{myApp, "16422"}, {dir / "other" / "MyApp", "16422"}}));
    EXPECT_TRUE(mentions(message, (myApp / "app.exe").string())) << message;
    EXPECT_TRUE(mentions(message, (dir / "other" / "MyApp" / "APP.exe").string())) << message;
}

TEST(ScanChecks, NamesTheInfOrCodePageCannotCarryAreRefusedNamingThePath)
{
    // Characters the INF syntax uses, leading or trailing spaces, a character outside the code
    // page, device names in any case or with an extension, and a final dot.
    const char* badNames[] = {"a;b.txt", "a,b.txt", "a\"b.txt", "50%.txt", "[x].txt", "a]b", "tab\tx", " lead.txt",
                              "trail.txt ", "a=b.txt", "back\\slash", "a:b", "smile\xF0\x9F\x98\x80.txt",
                              // Windows cannot make these: a device name, a final dot
                              "CON", "nul.txt", "Com1.log", "LPT9", "dot."};
    for (const char* name : badNames) {
        // Each name is tried as a file and as a folder holding inner.txt; the message must name
        // the bad path itself, not the inner file.
        for (bool asFolder : {false, true}) {
            TempDir dir;
            const fs::path bad = dir / "R" / "sub" / name;
            pwtest::writeFile(asFolder ? bad / "inner.txt" : bad, "x");
            const auto message = scanRefusal(projectWith({{dir / "R", "16422"}}));
            EXPECT_TRUE(mentions(message, bad.string())) << "'" << name << "': " << message;
        }
    }
    // A bad character in the source folder's own name is refused as well.
    TempDir dir;
    pwtest::writeFile(dir / "My;App" / "a.txt", "x");
    EXPECT_TRUE(mentions(scanRefusal(projectWith({{dir / "My;App", "16422"}})), (dir / "My;App").string()));
}

TEST(ScanChecks, OrdinaryChineseAndDottedNamesPass)
{
    TempDir dir;
    pwtest::writeFile(dir / "软件" / "说明 文件.txt", "x");
    pwtest::writeFile(dir / "软件" / ".config" / "a-b_c(1).ini", "x");
    // CONSOLE and COM0 are not device names, and a folder starting with a dot is allowed.
    pwtest::writeFile(dir / "软件" / "CONSOLE.txt", "x");
    pwtest::writeFile(dir / "软件" / "COM0", "x");
    EXPECT_EQ(scanRefusal(projectWith({{dir / "软件", "16422"}})), "");
}

TEST(PackChecks, NameAndVersionCharactersWindowsOrTheInfCannotTake)
{
    struct Case {
        std::string name;
        std::string version;
        bool refused;
    };
    // The version may hold , ; [ ] and %, which the name refuses; a blank name or version, a slash
    // or colon in either, and a line break in the version are refused.
    const Case cases[] = {
        {"MyApp", "1.0", false},
        {"My App", " V2", false},
        {"MyApp", "1,0;beta[2]%", false},
        {"My/App", "1.0", true},
        {"..\\x", "1.0", true},
        {"a:b", "1.0", true},
        {"a*b", "1.0", true},
        {"a?b", "1.0", true},
        {"a\"b", "1.0", true},
        {"a<b", "1.0", true},
        {"a>b", "1.0", true},
        {"a|b", "1.0", true},
        {"a;b", "1.0", true},
        {"a,b", "1.0", true},
        {"a[b", "1.0", true},
        {"a]b", "1.0", true},
        {"a%b", "1.0", true},
        {"a=b", "1.0", true},
        {"   ", "1.0", true},
        {"\xE3\x80\x80", "1.0", true},
        {"MyApp", "  ", true},
        {"MyApp", "1/0", true},
        {"MyApp", "1:0", true},
        {"MyApp", "1.0\r\n[x]", true},
    };
    for (const auto& c : cases) {
        // Only project checks run here, so the source folder need not exist.
        pw::InfPackProject project = projectWith({{"/home/u/MyApp", "16422"}});
        project.softwareName = c.name;
        project.softwareVersion = c.version;
        const auto message = refusal([&] { pw::checkProjectForGeneration(project); });
        EXPECT_EQ(!message.empty(), c.refused) << "'" << c.name << "' '" << c.version << "': " << message;
    }
}

TEST(PackChecks, WebsiteIsFreeTextOnOneLineInTheCodePage)
{
    pw::InfPackProject project = projectWith({{"/home/u/MyApp", "16422"}});
    // Free text with ; , % and spaces passes as typed; a line break or a character outside the
    // code page is refused with 网站 in the message.
    project.website = "  http://例子.cn/a;b,c%20 ";
    EXPECT_EQ(refusal([&] { pw::checkPackInputs(project); }), "");
    for (const char* bad : {"a\r\n[general]", "smile\xF0\x9F\x98\x80"}) {
        project.website = bad;
        EXPECT_TRUE(mentions(refusal([&] { pw::checkPackInputs(project); }), "网站")) << bad;
    }
}

TEST(PackChecks, TheProjectChecksComeFirst)
{
    // The project has no source folder and a bad name; the source folder message wins, so that
    // check runs first.
    pw::InfPackProject project;
    project.softwareName = "a/b";
    EXPECT_EQ(refusal([&] { pw::checkProjectForGeneration(project); }), pw::say(pw::kNoSourceFolderMessage));
}

TEST(PackChecks, FileSystemRootIsRefusedAsSourceFolder)
{
    // "//" counts as the root as well as "/".
    for (const char* root : {"/", "//"}) {
        const auto message =
            refusal([&] { pw::checkProjectForGeneration(projectWith({{"/home/u/MyApp", "16422"}, {root, "16422"}})); });
        EXPECT_TRUE(mentions(message, "根目录")) << root << ": " << message;
    }
}

TEST(PackChecks, AdvancedFileNamesMustNotClash)
{
    pw::InfPackProject project = projectWith({{"/home/u/MyApp", "16422"}});
    project.appendAdvancedFile("/drv", "a.sys", "2");
    // The same folder and name twice stay allowed; another folder with the name in other case
    // clashes, a name matching the INF name in any case is refused, and so is a name with a
    // semicolon.
    project.appendAdvancedFile("/drv", "a.sys", "2"); // the same file twice stays allowed
    EXPECT_EQ(refusal([&] { pw::checkPackInputs(project); }), "");

    project.appendAdvancedFile("/other", "A.SYS", "2");
    auto message = refusal([&] { pw::checkPackInputs(project); });
    EXPECT_TRUE(mentions(message, "/drv/a.sys") && mentions(message, "/other/A.SYS")) << message;

    // Drops the third entry (index 2) so that each later case holds only one bad row.
    project.removeAdvancedFile(2);
    project.appendAdvancedFile("/drv", "myapp.INF", "2");
    message = refusal([&] { pw::checkPackInputs(project); });
    EXPECT_TRUE(mentions(message, "/drv/myapp.INF")) << message;

    project.removeAdvancedFile(2);
    project.appendAdvancedFile("/drv", "x;y.sys", "2");
    message = refusal([&] { pw::checkPackInputs(project); });
    EXPECT_TRUE(mentions(message, "/drv/x;y.sys")) << message;
}

} // namespace

namespace {

// The inner cabinet needs a file, and a cabinet folder counts its files in 16 bits.
TEST(CabinetChecks, APackHoldsOneTo65535Files)
{
    TempDir dir;
    // Empty holds only an empty subfolder, so no files are found; the scan still yields two folder
    // records, used below.
    fs::create_directories(dir / "Empty" / "sub");
    const auto project = projectWith({{dir / "Empty", "16422"}});
    pwtest::RecordingProgress progress;
    pw::GenerationWorkLists lists = pw::scanAllSourceFolders(project, progress);
    const std::string empty = refusal([&] { pw::checkCabinetFileCount(project, lists); });
    EXPECT_TRUE(mentions(empty, "源文件夹中没有文件")) << empty;
    EXPECT_TRUE(mentions(empty, (dir / "Empty").string())) << empty;

    // spread over two folders: the limit counts the files of the whole cabinet
    lists.folders.at(0).files.assign(65000, {dir / "Empty" / "a.txt", "Empty_a.txt"});
    lists.folders.at(1).files.assign(535, {dir / "Empty" / "sub" / "b.txt", "Empty_sub_b.txt"});
    EXPECT_EQ(refusal([&] { pw::checkCabinetFileCount(project, lists); }), "");
    lists.folders.at(1).files.push_back({dir / "Empty" / "sub" / "c.txt", "Empty_sub_c.txt"});
    const std::string tooMany = refusal([&] { pw::checkCabinetFileCount(project, lists); });
    EXPECT_TRUE(mentions(tooMany, "共有 65536 个文件，超过一个 CAB 文件最多能容纳的 65535 个")) << tooMany;
}

} // namespace
