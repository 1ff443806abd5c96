// What Generate refuses before it writes anything, and with which message.
#include "support/EnglishTexts.h"
#include "t13/T13Checks.h"
#include "t13/T13Messages.h"
#include "t13/SfxModulePlaces.h"

#include "shell/ProgramFolder.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// the refusals below are quoted in English
const auto* const kEnglish = ::testing::AddGlobalTestEnvironment(new pwtest::EnglishTexts);


namespace fs = std::filesystem;
using pw::t13::Package;

// Each test gets a fresh folder with src/App holding a.txt and src/setup.exe starting with MZ;
// valid() builds a package from those two entries that passes every check, and the cases break
// copies of it.
struct T13ChecksTest : ::testing::Test {
    pwtest::TempDir dir;
    fs::path app = dir / "src/App";
    fs::path setup = dir / "src/setup.exe";

    void SetUp() override
    {
        pwtest::writeFile(app / "a.txt", "a");
        pwtest::writeFile(setup, "MZ");
    }
    Package valid() const
    {
        Package p;
        p.name = "App";
        p.version = "1.0";
        p.programs = {app.string(), setup.string()};
        return p;
    }
};

TEST_F(T13ChecksTest, AValidPackagePassesAndKnowsFoldersFromFiles)
{
    // The second argument is where the run makes its work files; an entry that holds it is
    // refused, as a case below shows.
    EXPECT_EQ(pw::t13::packageProblem(valid(), dir.path()), std::nullopt);
    // programSources gives one source per entry in order, telling folders from files by what is on
    // disk.
    const auto sources = pw::t13::programSources(valid());
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_TRUE(sources[0].isFolder);
    EXPECT_FALSE(sources[1].isFolder);
}

TEST_F(T13ChecksTest, RefusalsInTheEditorsOrder)
{
    struct Case {
        const char* what;
        std::function<void(Package&)> change;
        std::string message; // the whole message, or a part of it
    };
    // Some changes break two fields at once so that the expected message shows which check comes
    // first: with name and version both cleared only the name is reported, and clearing version
    // and programs reports the version; appended entries follow the two valid ones, so only the
    // added entry can cause the refusal.
    const std::vector<Case> cases = {
        {"no name", [](Package& p) { p.name.clear(); p.version.clear(); }, pw::say(pw::t13::text::kNameMissing)},
        {"no version", [](Package& p) { p.version.clear(); p.programs.clear(); },
         pw::say(pw::t13::text::kVersionMissing)},
        {"no programs", [](Package& p) { p.programs.clear(); }, pw::say(pw::t13::text::kProgramsMissing)},
        {"empty entry", [](Package& p) { p.programs.push_back(""); }, "whole file system"},
        {"missing entry", [&](Package& p) { p.programs.push_back((dir / "gone").string()); },
         "is neither a folder nor a file"},
        {"entry holding the folder of the work folders",
         [&](Package& p) { p.programs.push_back(dir.path().string() + "/"); }, "where the run makes its work files"},
        {"relative entry", [](Package& p) { p.programs.push_back("-r"); }, "is not a full path"},
        {"wildcard in entry", [&](Package& p) { p.programs.push_back((dir / "src/*").string()); }, "wildcard"},
        {"quote in entry", [&](Package& p) { p.programs.push_back((dir / "a\"b").string()); }, "double quote"},
        {"line break in version", [](Package& p) { p.version = "1\r\n[x]"; }, "line break"},
        {"line break in run command", [](Package& p) { p.runCommands = {"a.exe\nGUIMode=\"2\""}; }, "line break"},
        {"quote in extract path", [](Package& p) { p.extractPath = "C:\\a\"b"; }, "double quote"},
        {"character outside the code page", [](Package& p) { p.runCommands = {"setup ✓"}; }, "code page"},
    };
    for (const Case& c : cases) {
        Package p = valid();
        c.change(p);
        const auto problem = pw::t13::packageProblem(p, dir.path());
        // ASSERT ends the test at the first case that is wrongly accepted, because the line below
        // dereferences the optional.
        ASSERT_TRUE(problem.has_value()) << c.what;
        EXPECT_NE(problem->find(c.message), std::string::npos) << c.what << ": " << *problem;
    }
}

// 7-Zip follows links and packs their targets; what it would leave out with only a
// warning is refused before it runs, naming the entry and the item.
TEST_F(T13ChecksTest, LinksCountAsTheirTargetsAndWhatCannotBePackedIsRefused)
{
    // Accepted links: an absolute link to a file and a relative link to a folder inside App, plus
    // the same kinds as entries of their own; the relative target ../../outside/lib, read from
    // src/App, reaches dir/outside/lib.
    pwtest::writeFile(dir / "outside/real.exe", "MZ real");
    pwtest::writeFile(dir / "outside/lib/x.dll", "x");
    fs::create_symlink(dir / "outside/real.exe", app / "tool.exe");
    fs::create_symlink("../../outside/lib", app / "lib");
    fs::create_symlink(dir / "outside/real.exe", dir / "src/top.exe");
    fs::create_symlink(dir / "outside/lib", dir / "src/toplib");
    Package linked = valid();
    linked.programs.push_back((dir / "src/top.exe").string());
    linked.programs.push_back((dir / "src/toplib").string());
    // With dir/prog as the place for work files, none of these entries holds it.
    EXPECT_EQ(pw::t13::packageProblem(linked, dir / "prog"), std::nullopt);

    struct Case {
        const char* what;
        std::function<fs::path()> arrange; // returns the item the message must name
        const char* message;
    };
    const std::vector<Case> cases = {
        {"link to nothing inside a folder",
         [&] {
             fs::create_symlink(dir / "nowhere", app / "broken");
             return app / "broken";
         },
         "is a link to nothing"},
        {"link to nothing as the entry",
         [&] {
             fs::create_symlink(dir / "nowhere", dir / "src/broken.exe");
             return dir / "src/broken.exe";
         },
         "is a link to nothing"},
        {"FIFO inside a folder",
         [&] {
             ::mkfifo((app / "pipe").c_str(), 0600);
             return app / "pipe";
         },
         "is neither a file nor a folder"},
        {"link back to a folder that holds it",
         [&] {
             fs::create_directories(app / "sub");
             // app/sub/up points back at App, so walking App would loop through it without end.
             fs::create_symlink(app, app / "sub/up");
             return app / "sub/up";
         },
         "is a link back to a folder that holds it"},
    };
    // Rebuilding src from scratch drops the previous case's odd item; an item made directly in src
    // is added as an entry of its own, while one inside App is reached by walking the App entry.
    for (const Case& c : cases) {
        fs::remove_all(dir / "src");
        SetUp();
        const fs::path item = c.arrange();
        Package p = valid();
        if (item.parent_path() == dir / "src")
            p.programs.push_back(item.string());
        const auto problem = pw::t13::packageProblem(p, dir / "prog");
        ASSERT_TRUE(problem.has_value()) << c.what;
        // The message must hold the item's full path, then a space and the expected text.
        EXPECT_NE(problem->find(item.string() + " " + c.message), std::string::npos) << c.what << ": " << *problem;
    }
}

TEST_F(T13ChecksTest, UnreadableItemsAreRefusedByName)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    pwtest::writeFile(app / "secret.dat", "s");
    // No permission bits at all make the file unreadable to its owner.
    fs::permissions(app / "secret.dat", fs::perms::none);
    const auto problem = pw::t13::packageProblem(valid(), dir / "prog");
    // Permissions come back before any ASSERT can end the test early, so the file is never left
    // without them.
    fs::permissions(app / "secret.dat", fs::perms::owner_all);
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find((app / "secret.dat").string() + " cannot be read"), std::string::npos) << *problem;
}

// Refused: spaces, tabs, characters that cmd or Windows paths treat specially, and device names
// whatever their case (nul, Com1); accepted: non-ASCII letters, dots, dashes, parentheses and
// plus, a name that only begins like a device name (CONSOLE) and COM0.
TEST(T13InstallerName, NamesThatCannotBeAnUnquotedWindowsFileName)
{
    for (const char* name : {"a b", "a&b", "a^b", "a/b", "a\\b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b",
                             "a%b", "a,b", "a;b", "a=b", "a\tb", "CON", "nul", "Com1", "LPT9"})
        EXPECT_TRUE(pw::t13::installerNameProblem(name).has_value()) << name;
    for (const char* name : {"DemoTool", "QQ2008", "暴风影音", "a.b", "a-b_(x86)", "CONSOLE", "COM0", "a+b"})
        EXPECT_EQ(pw::t13::installerNameProblem(name), std::nullopt) << name;
}

TEST(T13InstallerName, TheMessageNamesTheCharacter)
{
    // The message quotes the whole name and then the offending character.
    const auto problem = pw::t13::installerNameProblem("Demo&Tool");
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("\"Demo&Tool\" holds \"&\""), std::string::npos) << *problem;
}

// outputProblem refuses a missing parent folder, an existing folder as the output, a double quote
// and the wildcards * and ?.
TEST_F(T13ChecksTest, OutputProblems)
{
    fs::create_directories(dir / "out");
    EXPECT_EQ(pw::t13::outputProblem(dir / "out/App_1.0_Addon.7z"), std::nullopt);
    EXPECT_NE(pw::t13::outputProblem(dir / "nowhere/a.7z")->find("does not exist"), std::string::npos);
    EXPECT_NE(pw::t13::outputProblem(dir / "out")->find("is a folder"), std::string::npos);
    EXPECT_NE(pw::t13::outputProblem(dir / "out/a\"b.7z")->find("double quote"), std::string::npos);
    EXPECT_NE(pw::t13::outputProblem(dir / "out/a*.7z")->find("* or ?"), std::string::npos);
    // The work files live in a work folder of their own, so their names are free here.
    for (const char* workFile : {"temp.7z", "Entries.ini", "config.txt"})
        EXPECT_EQ(pw::t13::outputProblem(dir / "out" / workFile), std::nullopt) << workFile;
}

// 7-Zip would meet the package being written among the programs and fail long after,
// naming a temporary file.
TEST_F(T13ChecksTest, AProgramFolderMayNotHoldTheOutput)
{
    // soft is a folder entry and setup.exe a file entry lying beside it directly in dir.
    fs::create_directories(dir / "soft" / "out");
    pwtest::writeFile(dir / "setup.exe", "installer");
    pw::t13::Package package;
    package.programs = {(dir / "setup.exe").string(), (dir / "soft").string()};
    // The output is refused when it lies anywhere under a program folder, even through a . step;
    // the folder of a file entry does not count.
    const struct {
        fs::path output;
        bool refused;
    } cases[] = {
        {dir / "soft" / "a.7z", true},
        {dir / "soft" / "out" / "a.7z", true},
        {dir / "soft" / "." / "a.7z", true},
        {dir / "a.7z", false}, // beside a program file, outside the program folder
        {dir / "elsewhere" / "a.7z", false},
    };
    for (const auto& c : cases) {
        const auto problem = pw::t13::outputInsideProgramsProblem(package, c.output);
        EXPECT_EQ(problem.has_value(), c.refused) << c.output;
        // The message quotes the program folder that holds the output.
        if (problem)
            EXPECT_NE(problem->find("\"" + (dir / "soft").string() + "\" holds the output folder"), std::string::npos)
                << *problem;
    }
}

// Spells ASCII text as UTF-16LE by putting a zero byte after each character: "Go" gives G, 0, o,
// 0.
std::string utf16le(std::string_view ascii)
{
    std::string out;
    for (char c : ascii)
        out += std::string{c, '\0'};
    return out;
}

// A module is accepted when it starts with MZ and holds both InstallPath and GUIMode, spelled in
// UTF-16 or ASCII; every refusal names 7z SFX Modified, whatever its cause.
TEST_F(T13ChecksTest, OnlyAModuleThatReadsTheConfigurationIsAccepted)
{
    struct Case {
        const char* what;
        std::string bytes; // empty: no file
        const char* message; // part of the refusal; null: accepted
    };
    // The ASCII cases give their length because the bytes hold zeros: the four leading bytes,
    // InstallPath (11), a zero and GUIMode (7) make 23.
    const std::vector<Case> cases = {
        {"modified module, keys in UTF-16", "MZ\x90\0" + utf16le("InstallPath") + "\0\0" + utf16le("GUIMode"), nullptr},
        {"modified module, keys in ASCII", std::string("MZ\x90\0InstallPath\0GUIMode", 23), nullptr},
        {"7-Zip's own installer module", std::string("MZ\x90\0RunProgram\0ExecuteFile\0BeginPrompt", 38), "7zS.sfx"},
        {"one key only", "MZ" + utf16le("GUIMode"), "cannot read the installer's configuration"},
        {"not a Windows program", "\x7f" "ELF InstallPath GUIMode", "not a Windows program"},
        {"missing", "", "is missing"},
    };
    for (const Case& c : cases) {
        // Each case has a file named after it; the missing case writes none, so its path does not
        // exist.
        const fs::path module = dir / "modules" / (std::string(c.what) + ".sfx");
        if (!c.bytes.empty())
            pwtest::writeFile(module, c.bytes);
        const auto problem = pw::t13::sfxModuleProblem({module});
        if (c.message == nullptr) {
            EXPECT_EQ(problem, std::nullopt) << c.what;
            continue;
        }
        ASSERT_TRUE(problem.has_value()) << c.what;
        EXPECT_NE(problem->find(c.message), std::string::npos) << c.what << ": " << *problem;
        EXPECT_NE(problem->find("7z SFX Modified"), std::string::npos) << c.what << ": " << *problem;
    }
    EXPECT_TRUE(pw::t13::sfxModuleProblem({app}).has_value()); // a folder
}

TEST_F(T13ChecksTest, TheFirstPlaceHoldingAModuleIsTakenAndAMissingOneNamesEveryPlace)
{
    // Nothing exists at first, so the refusal lists all three places, each on its own line
    // indented by two spaces.
    const std::vector<fs::path> places = {dir / "beside/7zs.sfx", dir / "data/7zs.sfx", dir / "share/7zs.sfx"};
    const auto missing = pw::t13::sfxModuleProblem(places);
    ASSERT_TRUE(missing.has_value());
    for (const fs::path& place : places)
        EXPECT_NE(missing->find("\n  " + place.string() + "\n"), std::string::npos) << *missing;

    // Only the middle place holds a usable module: the last is not a Windows program and the first
    // is a folder, so the search passes the first and stops at the second.
    pwtest::writeFile(places[2], "\x7f" "ELF");
    fs::create_directories(places[0]); // a folder of that name is no module
    pwtest::writeFile(places[1], std::string("MZ\x90\0InstallPath\0GUIMode", 23));
    EXPECT_EQ(pw::t13::firstSfxModule(places), places[1]);
    EXPECT_EQ(pw::t13::sfxModuleProblem(places), std::nullopt);
}

TEST(T13SfxModulePlaces, BesideTheProgramThenTheUsersThenTheInstalledDataFolder)
{
    // The old value is copied before setenv, which may invalidate the pointer getenv returned, and
    // it is put back right after the call.
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string kept = saved != nullptr ? saved : "";
    ::setenv("XDG_DATA_HOME", "/home/u/.data", 1);
    const auto places = pw::t13::defaultSfxModulePlaces("/opt/pw/bin");
    if (saved != nullptr)
        ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    // Order: the program's own folder, then $XDG_DATA_HOME/packwright, then the installed data
    // folder.
    EXPECT_EQ(places, (std::vector<fs::path>{"/opt/pw/bin/7zs.sfx", "/home/u/.data/packwright/7zs.sfx",
                                             pw::installedDataFolder() / "7zs.sfx"}));
}

// With no extract path and nothing to run, the module looks for setup.exe at the
// archive root and, finding none, stops Windows setup with a question.
TEST_F(T13ChecksTest, APackageThatWouldWaitForAClickIsRefused)
{
    // SETUP.EXE in upper case directly in WithSetup counts as setup.exe; Nested holds one only a
    // folder further down.
    pwtest::writeFile(dir / "src/WithSetup/SETUP.EXE", "MZ");
    pwtest::writeFile(dir / "src/Nested/bin/setup.exe", "MZ");
    struct Case {
        const char* what;
        std::vector<std::string> programs;
        std::string extractPath;
        std::vector<std::string> runCommands;
        bool refused;
    };
    // Refused only with no extract path, no run command with text and no setup.exe at an entry's
    // top: blank run commands count as none, and an extract path alone or one real run command is
    // enough.
    const std::vector<Case> cases = {
        {"setup.exe as a file entry", {app.string(), setup.string()}, "", {}, false},
        {"setup.exe directly inside a folder entry", {(dir / "src/WithSetup").string()}, "", {}, false},
        {"setup.exe only deeper down", {(dir / "src/Nested").string()}, "", {}, true},
        {"nothing to run", {app.string()}, "", {}, true},
        {"only empty run commands", {app.string()}, "", {"", "  "}, true},
        {"extract only", {app.string()}, "%TEMP%\\App", {}, false},
        {"a run command", {app.string()}, "", {"", "cmd /c echo done"}, false},
    };
    for (const Case& c : cases) {
        Package p = valid();
        p.programs = c.programs;
        p.extractPath = c.extractPath;
        p.runCommands = c.runCommands;
        const auto problem = pw::t13::packageProblem(p, dir.path());
        // value_or prints an empty text when the case was not refused.
        EXPECT_EQ(problem.has_value(), c.refused) << c.what << ": " << problem.value_or("");
        if (problem) {
            EXPECT_NE(problem->find("no setup.exe"), std::string::npos) << *problem;
        }
    }
}

} // namespace
