// The host writes only inside its folder or to the run's own output, whatever the
// command line says; reading stays free. The refusals come before any tool runs, so
// they need no 7zz.
#include "shell/ProcessSearchPath.h"
#include "support/EnglishTexts.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace pwtest;

namespace {

// the expectations quote the English texts
ProgramResult runInEnglish(const std::vector<std::string>& args, const fs::path& dir, std::vector<std::string> env = {})
{
    // The English marker goes after any caller-given variables, so every run in this file prints
    // the texts the expectations quote.
    env.push_back(kEnglishRun);
    return runPackwright(args, dir, env);
}

struct Confined {
    TempDir dir;
    fs::path work = dir / "work";
    fs::path outside = dir / "outside";

    Confined()
    {
        writeFile(work / "a.txt", "inside");
        writeFile(work / "list.txt", "\"a.txt\"\r\n");
        writeFile(work / "in.reg", "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\A]\r\n\"V\"=\"1\"\r\n");
        writeFile(outside / "victim.txt", "keep me");
        // A folder link inside work that points outside. A path written as inside, like link\d.7z,
        // must still be refused because it resolves outside.
        fs::create_directory_symlink(outside, work / "link");
    }
    // Everything outside as it was: the victim kept, nothing new.
    void expectOutsideUntouched(const std::string& line) const
    {
        EXPECT_EQ(readFile(outside / "victim.txt"), "keep me") << line;
        // Exactly one entry remains in outside, the victim, so no output or temporary was created
        // there.
        EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator{}), 1) << line;
    }
};

TEST(WriteConfinement, WritesOutsideTheFolderAreRefusedWithPathAndReason)
{
    Confined c;
    const std::string out = c.outside.string();
    struct Case {
        std::string line;
        std::string says;
    };
    // Each line must fail, name the refused switch, command or path, and leave outside untouched.
    // Paths in the messages come out with forward slashes even when written with backslashes.
    // "..\outside\d" is reported with the .7z that 7-Zip would add.
    const std::vector<Case> cases = {
        {"7z a -sdel d.7z " + out + "/victim.txt", "the switch -sdel is refused"},
        {"7z a -t7z d.7z a.txt -sdel", "the switch -sdel is refused"},
        {"7z x d.7z -o" + out, "the switch -o" + out + " is refused"},
        {"7z d d.7z a.txt", "the command 'd' is refused"},
        {"7z rn d.7z a.txt b.txt", "the command 'rn' is refused"},
        {"7z a " + out + "/d.7z a.txt", out + "/d.7z: it is outside the current folder"},
        {"7z a ..\\outside\\d a.txt", out + "/d.7z: it is outside the current folder"},
        {"7z a link\\d.7z a.txt", "it is outside the current folder"},
        {"copy /b a.txt " + out + "/b.txt", "copy: refused to write " + out + "/b.txt"},
        {"copy /b a.txt + a.txt link\\b.txt", "copy: refused to write"},
        {"copy a.txt ..\\outside\\victim.txt", "copy: refused to write " + out + "/victim.txt"},
        {"makecab.exe /f list.txt /d cabinetnametemplate=" + out + "/x.cab", "makecab: refused to write " + out},
        {"makecab.exe /f list.txt /d diskdirectorytemplate=..\\outside", "makecab: refused to write " + out},
        {"makecab.exe /l " + out + " a.txt", "makecab: refused to write " + out + "/a.tx_"},
        {"reg2inf.exe -w in.reg " + out + "/reg.bak", "reg2inf: refused to write " + out + "/reg.bak"},
        {"cmd /c copy a.txt link", "copy: refused to write"},
    };
    for (const Case& k : cases) {
        // Runs the host's cmd command with the line as one argument and work as the current
        // folder.
        const auto r = runInEnglish({"cmd", k.line}, c.work);
        EXPECT_NE(r.exitCode, 0) << k.line;
        // Only a substring is checked, so entries like "it is outside the current folder" match
        // whatever path the message puts before it.
        EXPECT_NE(r.err.find(k.says), std::string::npos) << k.line << "\n" << r.err;
        c.expectOutsideUntouched(k.line);
    }
}

TEST(WriteConfinement, TheRunsOwnOutputAndTheFolderItselfAreWritable)
{
    Confined c;
    const fs::path cabinet = c.outside / "MyApp_1.0_Addon.cab";
    // PACKWRIGHT_RUN_OUTPUT names the single outside path this run may write.
    const std::string allow = "PACKWRIGHT_RUN_OUTPUT=" + cabinet.string();
    auto r = runInEnglish({"cmd", "makecab.exe /f list.txt /d cabinetnametemplate=\"" + cabinet.string() + "\""},
                           c.work, {allow});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(cabinet));
    // only that one path
    r = runInEnglish({"cmd", "copy /b a.txt " + (c.outside / "other.cab").string()}, c.work, {allow});
    // A copy to a sibling of the allowed path still fails and leaves no file.
    EXPECT_NE(r.exitCode, 0);
    EXPECT_FALSE(fs::exists(c.outside / "other.cab"));

    for (const std::string line : {"copy /b a.txt + a.txt sub\\joined.txt", "reg2inf.exe -w in.reg reg.bak",
                                   "makecab.exe /f list.txt /d cabinetnametemplate=inner.cab"}) {
        // sub is made before each line so the joined copy has a folder to land in.
        // create_directories does nothing once it exists.
        fs::create_directories(c.work / "sub");
        r = runInEnglish({"cmd", line}, c.work);
        EXPECT_EQ(r.exitCode, 0) << line << "\n" << r.err;
    }
    EXPECT_TRUE(fs::exists(c.work / "sub" / "joined.txt"));
    EXPECT_TRUE(fs::exists(c.work / "reg.bak"));
    EXPECT_TRUE(fs::exists(c.work / "inner.cab"));

    // Only this part needs 7zz on the search path; it is skipped without it.
    if (pw::findOnPath("7zz")) {
        const fs::path archive = c.outside / "Demo_1.0_Addon.7z.pwtmp-1-2-3";
        // The allowed output carries a temporary-style suffix, and the input is read from outside.
        // The victim must keep its bytes after being archived.
        r = runInEnglish({"cmd", "7z a -t7z \"" + archive.string() + "\" " + c.outside.string() + "/victim.txt -mx9"},
                          c.work, {"PACKWRIGHT_RUN_OUTPUT=" + archive.string()});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(fs::exists(archive)) << "reading from outside is free";
        EXPECT_EQ(readFile(c.outside / "victim.txt"), "keep me");
    }
}

} // namespace
