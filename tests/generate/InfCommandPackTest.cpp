// `packwright inf -o`: the same Generate, answered by flags, in a work folder of its own
// under $TMPDIR.
#include "infgen/InfGenerateMessages.h"

#include "infgen/MyAppFixture.h"
#include "support/OtherProcesses.h"
#include "support/RunProgram.h"
#include "support/ScriptedSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace pwtest;

// CommandRun gives each test its own folder holding the MyApp sources, an empty program folder and
// an empty runtime folder. inf() points the packwright process at both through environment
// variables. Every work file of a run therefore lands under runtime, and a test can check that
// runtime is empty once the run has ended.
struct CommandRun {
    TempDir dir;
    fs::path program = dir / "program";
    fs::path runtime = dir / "run";
    fs::path output = dir / "MyApp_1.0_Addon.cab";
    fs::path source;

    // Members are built in declaration order, so dir already exists when makeMyApp(dir) runs here;
    // source is declared last for that reason.
    CommandRun() : source(makeMyApp(dir))
    {
        // Both folders must exist before the first run: TMPDIR names runtime, and some tests
        // compare program's tree before and after a run.
        fs::create_directories(program);
        fs::create_directories(runtime);
    }

    // Builds the fixed MyApp 1.0 command from this run's source and appends the caller's flags
    // after it. It then adds the program-folder and TMPDIR variables to whatever env the caller
    // passed; env is taken by value, so the caller's list stays as it was. For example, inf({"-o",
    // p}) runs `inf --name MyApp --version 1.0 --source <source> -o p` with dir as the working
    // folder.
    ProgramResult inf(std::vector<std::string> extra, std::vector<std::string> env = {})
    {
        std::vector<std::string> args = {"inf", "--name", "MyApp", "--version", "1.0", "--source", source.string()};
        // The extra flags come after the fixed ones, so a second --source in them names the source
        // folder a second time.
        args.insert(args.end(), extra.begin(), extra.end());
        env.push_back("PACKWRIGHT_PROGRAM_FOLDER=" + program.string());
        env.push_back("TMPDIR=" + runtime.string());
        return runPackwright(args, dir.path(), env);
    }
};

// The editor refuses the second Add of a folder; the command line says the same before
// any tool runs (it used to reach makecab, whose box pointed at files in use).
TEST(InfCommandPack, TheSameSourceFolderTwiceIsRefusedWithAddsWords)
{
    CommandRun run;
    // Repeating --source with the same folder gives two rows for one folder.
    const auto refused = run.inf({"--source", run.source.string(), "-o", run.output.string()});
    EXPECT_EQ(refused.exitCode, 1) << refused.err;
    // The refusal must quote the folder in the words the editor's Add uses.
    EXPECT_NE(refused.err.find("文件夹“" + run.source.string() + "”已在列表中"), std::string::npos) << refused.err;
    // The inner-cabinet failure text must be absent, which shows the refusal came before makecab
    // ran.
    EXPECT_EQ(refused.err.find(pw::say(pw::inftext::kInnerCabinetFailed)), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(run.output));
    // An empty runtime shows no work folder was even made before the refusal.
    EXPECT_TRUE(fs::is_empty(run.runtime));
}

TEST(InfCommandPack, MakesThePackAndRefusesToReplaceItWithoutOverwrite)
{
    CommandRun run;
    // A one-value registry export; the INF must later carry it as an HKCU line of type 0x00010001
    // with the value 3.
    writeFile(run.dir / "app.reg", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\MyApp]\r\n\"Level\"=dword:00000003\r\n");
    const auto made = run.inf({"--reg", (run.dir / "app.reg").string(), "-o", run.output.string()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_NE(made.err.find(pw::say(pw::inftext::kPackMade)), std::string::npos);
    fs::create_directories(run.dir / "x");
    ASSERT_EQ(runProgram("cabextract", {"-q", "-d", (run.dir / "x").string(), run.output.string()}).exitCode, 0);
    EXPECT_NE(readFile(run.dir / "x" / "MyApp.inf").find("HKCU,\"Software\\MyApp\",\"Level\",0x00010001,0x00000003"),
              std::string::npos)
        << readFile(run.dir / "x" / "MyApp.inf");

    // The bytes of the first pack are kept so the refused run can be shown to leave them
    // untouched.
    const std::string first = readFile(run.output);
    // The same output path without --overwrite fails with exit 1, and the message names the flag
    // that would allow the replacement.
    const auto refused = run.inf({"-o", run.output.string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("--overwrite"), std::string::npos) << refused.err;
    EXPECT_EQ(readFile(run.output), first);

    // --overwrite replaces the pack; --verbose makes the run print its scan lines, each holding
    // the source path followed by a slash.
    const auto replaced = run.inf({"-o", run.output.string(), "--overwrite", "--verbose"});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_NE(replaced.err.find("查找 " + run.source.string() + "/"), std::string::npos) << replaced.err;
}

// With SOURCE_DATE_EPOCH, the Entries build date and the times of the files the run
// makes stand for that moment: a later run over the same inputs gives the same bytes.
TEST(InfCommandPack, SourceDateEpochMakesTheSamePackTwice)
{
    CommandRun run;
    // A fixed epoch makes both the build date and the file times independent of the clock.
    const std::vector<std::string> env = {"SOURCE_DATE_EPOCH=1210000000"}; // 2008-05-05
    ASSERT_EQ(run.inf({"-o", run.output.string()}, env).exitCode, 0);
    const std::string first = readFile(run.output);
    // cabinets keep times to two seconds: the second run's own files are younger than that
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    // The same environment with --overwrite must give identical bytes, which holds only if no time
    // in the pack comes from the clock.
    const auto again = run.inf({"-o", run.output.string(), "--overwrite"}, env);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_TRUE(readFile(run.output) == first) << "two runs gave different packs";
    fs::create_directories(run.dir / "x");
    ASSERT_EQ(runProgram("cabextract", {"-q", "-d", (run.dir / "x").string(), run.output.string()}).exitCode, 0);
    // The build date in the Entries file comes from the epoch, not from the day of the run.
    EXPECT_NE(readFile(run.dir / "x" / "Entries_MyApp.ini").find("builddate=2008-5-5"), std::string::npos)
        << readFile(run.dir / "x" / "Entries_MyApp.ini");

    // A value that is not a number is refused with exit 1 naming the variable. Because the run
    // fails, the pack from the earlier runs stays byte for byte.
    const auto bad = run.inf({"-o", run.output.string(), "--overwrite"}, {"SOURCE_DATE_EPOCH=yesterday"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("SOURCE_DATE_EPOCH"), std::string::npos) << bad.err;
    EXPECT_TRUE(readFile(run.output) == first);
}

// Extracts a cabinet into `into`, creating the folder first, and returns its tree as name to
// bytes. EXPECT_EQ is used instead of ASSERT_EQ because gtest's ASSERT cannot return a value. A
// failed extraction therefore still returns whatever tree is there.
std::map<std::string, std::string> unpacked(const fs::path& cabinet, const fs::path& into)
{
    fs::create_directories(into);
    EXPECT_EQ(runProgram("cabextract", {"-q", "-d", into.string(), cabinet.string()}).exitCode, 0);
    return treeOf(into);
}

// An installed program's folder cannot be written; the run needs only its work folder.
TEST(InfCommandPack, AReadOnlyProgramFolderIsNoHindrance)
{
    CommandRun run;
    // A file in the program folder makes the before-and-after comparison cover real content, not
    // just an empty folder.
    writeFile(run.program / "lng" / "English.lng", "[x]\r\n");
    const auto before = treeOf(run.program);
    bool mounted = false;
    // For a user other than root, the mode bits alone stop writes.
    if (::geteuid() == 0) {
        // root writes through permissions; a read-only mount stops even root
        mounted = ::mount(run.program.c_str(), run.program.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                  ::mount(nullptr, run.program.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        if (!mounted)
            GTEST_SKIP() << "a read-only bind mount cannot be made here";
    } else {
        // Read and search only: the files inside can still be read, but none can be created.
        fs::permissions(run.program, fs::perms::owner_read | fs::perms::owner_exec);
    }
    const auto made = run.inf({"-o", run.output.string()});
    // The mount and the mode are undone right after the run and before any assertion, so a failed
    // check cannot leave them behind. Restoring owner_all lets TempDir remove the folder.
    if (mounted)
        ::umount2(run.program.c_str(), MNT_DETACH);
    fs::permissions(run.program, fs::perms::owner_all);

    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(unpacked(run.output, run.dir / "x").count("MyApp.inf"), 1u);
    // An unchanged program tree and an empty runtime show the run wrote only inside its own work
    // folder and then removed it.
    EXPECT_EQ(treeOf(run.program), before);
    EXPECT_TRUE(fs::is_empty(run.runtime));
}

// Two shells start a pack at the same moment: neither sees the other's work files.
TEST(InfCommandPack, TwoRunsAtOnceEachMakeTheirOwnPack)
{
    CommandRun run;
    // A second program with one top-level file and one file in a subfolder, so its inner cabinet
    // shows how names are flattened.
    writeFile(run.dir / "Other" / "other.exe", "MZ other");
    writeFile(run.dir / "Other" / "docs" / "other.txt", "about the other one");
    const fs::path otherOutput = run.dir / "Other_2.0_Addon.cab";
    // the same program folder and work base, like two shells of one user
    ProgramResult first, second;
    // Each thread starts its own packwright process, and both share the program folder and TMPDIR.
    // first and second are each written by a single thread, and both threads are joined before any
    // check reads them.
    std::thread one([&] { first = run.inf({"-o", run.output.string()}); });
    std::thread two([&] {
        second = runPackwright({"inf", "--name", "Other", "--version", "2.0", "--source",
                                (run.dir / "Other").string(), "-o", otherOutput.string()},
                               run.dir.path(),
                               {"PACKWRIGHT_PROGRAM_FOLDER=" + run.program.string(),
                                "TMPDIR=" + run.runtime.string()});
    });
    one.join();
    two.join();
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;

    // Collects the keys of a tree; std::map keeps them sorted, which is why the expected lists
    // below are in sorted order.
    const auto names = [](const std::map<std::string, std::string>& tree) {
        std::vector<std::string> keys;
        for (const auto& [name, bytes] : tree)
            keys.push_back(name);
        return keys;
    };
    EXPECT_EQ(names(unpacked(run.output, run.dir / "x1")),
              (std::vector<std::string>{"Entries_MyApp.ini", "MyApp.cab", "MyApp.inf"}));
    EXPECT_EQ(names(unpacked(otherOutput, run.dir / "x2")),
              (std::vector<std::string>{"Entries_Other.ini", "Other.cab", "Other.inf"}));
    // Other's inner cabinet holds only Other's files, named with the program name and subfolder
    // joined by underscores, so nothing of MyApp's run got in.
    EXPECT_EQ(unpacked(run.dir / "x2" / "Other.cab", run.dir / "x2-inner"),
              (std::map<std::string, std::string>{{"Other_other.exe", "MZ other"},
                                                  {"Other_docs_other.txt", "about the other one"}}));
    // Both runs removed their work folders from the shared runtime, and neither wrote into the
    // program folder.
    EXPECT_TRUE(fs::is_empty(run.runtime));
    EXPECT_TRUE(fs::is_empty(run.program));
}

// A run killed outright leaves its work folder; the next run removes it and is not
// disturbed by what it holds.
TEST(InfCommandPack, AKilledRunsWorkFolderDoesNotDisturbTheNext)
{
    CommandRun run;
    // a run killed while its makecab ran
    const fs::path killed = run.runtime / ("packwright.pwtmp-" + endedOwner().text() + "-1");
    writeFile(killed / "MyApp.cab", "MSCF from the killed run");
    writeFile(killed / "MyApp.inf", "[Version]\r\nfrom the killed run\r\n");
    writeFile(killed / "提取文件" / "MyApp_app.exe", "MZ stale copy");
    ::chmod(killed.c_str(), 0700);

    const auto made = run.inf({"-o", run.output.string()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const auto packed = unpacked(run.output, run.dir / "x");
    // The packed INF is not the stale one, and the inner cabinet is a real cabinet rather than the
    // leftover bytes.
    EXPECT_EQ(packed.at("MyApp.inf").find("from the killed run"), std::string::npos);
    EXPECT_NE(packed.at("MyApp.cab").find("MSCF"), std::string::npos);
    EXPECT_NE(packed.at("MyApp.cab"), "MSCF from the killed run");
    // An empty runtime shows the leftover folder was removed along with the run's own.
    EXPECT_TRUE(fs::is_empty(run.runtime)) << ::testing::PrintToString(treeOf(run.runtime));
}

TEST(InfCommandPack, FailuresExitWithOneAndAMessage)
{
    CommandRun run;
    // Disabling makecab through the variable makes the inner-cabinet step fail with exit 1 and its
    // message, and no output file is written.
    const auto noMakecab = run.inf({"-o", run.output.string()}, {"PACKWRIGHT_DISABLE_TOOLS=makecab"});
    EXPECT_EQ(noMakecab.exitCode, 1);
    EXPECT_NE(noMakecab.err.find(pw::say(pw::inftext::kInnerCabinetFailed)), std::string::npos) << noMakecab.err;
    EXPECT_FALSE(fs::exists(run.output));

    // -o together with --text-only, and --overwrite without -o, are usage errors: they give exit
    // 2, not the 1 of a failed run.
    const auto both = run.inf({"-o", run.output.string(), "--text-only", run.dir.path().string()});
    EXPECT_EQ(both.exitCode, 2);
    const auto overwriteAlone = run.inf({"--text-only", run.dir.path().string(), "--overwrite"});
    EXPECT_EQ(overwriteAlone.exitCode, 2);
}

// A project saved from flags builds the very pack the flags build, also once its folder
// has moved; flags after --project change what it loaded.
TEST(InfCommandPack, AProjectSavedFromFlagsBuildsTheSamePack)
{
    TempDir dir;
    const fs::path home = dir / "proj";
    writeFile(home / "MyApp" / "app.exe", "MZ app");
    writeFile(home / "MyApp" / "bin" / "x.dll", "MZ dll");
    writeFile(dir / "shared" / "tool.exe", "MZ tool");
    writeFile(home / "extras" / "x.sys", "driver");
    writeFile(home / "app.reg", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\MyApp]\r\n\"Level\"=dword:00000003\r\n");
    fs::create_directories(dir / "program");
    // The fixed epoch makes the packs byte-comparable; every run in this test uses the same env.
    const std::vector<std::string> env = {"SOURCE_DATE_EPOCH=1210000000", "PACKWRIGHT_PROGRAM_FOLDER=" + (dir / "program").string()};
    // The flags cover a non-ASCII name, a website with query characters, two sources (one with a
    // code), a method, a setup code, an advanced file, a registry file, and two shortcuts with a
    // place for them.
    const std::vector<std::string> flags = {"--name", "演示 MyApp", "--version", "1.0", "--website", "example.org/?a=1;b",
                                            "--source", (home / "MyApp").string(), "--code", "01", "--source",
                                            (dir / "shared").string(), "--method", "100", "--setup-code", "2",
                                            "--advanced", (home / "extras" / "x.sys").string(), "--reg",
                                            (home / "app.reg").string(), "--shortcut",
                                            "演示=" + (home / "MyApp" / "app.exe").string(), "--shortcut-place",
                                            "programs:演示 Tools", "--shortcut", "Tool=C:\\Tools\\t.exe"};
    // Joins two lists; front is taken by value, so the calls can nest without changing flags.
    const auto withFlags = [&](std::vector<std::string> front, std::vector<std::string> back) {
        front.insert(front.end(), back.begin(), back.end());
        return front;
    };

    const auto fromFlags = runPackwright(withFlags(withFlags({"inf"}, flags), {"-o", (dir / "flags.cab").string()}), dir.path(), env);
    ASSERT_EQ(fromFlags.exitCode, 0) << fromFlags.err;
    // With --save-project the run writes the project file and records the -o path in it instead of
    // building the pack, as the next checks show.
    const auto saved = runPackwright(withFlags(withFlags({"inf"}, flags), {"-o", (home / "project.cab").string(),
                                                                           "--save-project", (home / "p.pwproj").string()}),
                                     dir.path(), env);
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    EXPECT_FALSE(fs::exists(home / "project.cab")); // saved, not built
    const std::string text = readFile(home / "p.pwproj");
    // Paths under home are stored relative to the project file's folder: the source as MyApp and
    // the output as project.cab. The shortcut target is stored as %16422%\MyApp\app.exe.
    EXPECT_NE(text.find("path = MyApp\n"), std::string::npos) << text;
    EXPECT_NE(text.find("output = project.cab\n"), std::string::npos) << text;
    EXPECT_NE(text.find("target = %16422%\\MyApp\\app.exe\n"), std::string::npos) << text;
    EXPECT_NE(text.find("group = 演示 Tools\n"), std::string::npos) << text;

    // The project alone builds to its stored output in home, and the result must equal the pack
    // built from the flags.
    const auto fromProject = runPackwright({"inf", "--project", (home / "p.pwproj").string()}, dir.path(), env);
    ASSERT_EQ(fromProject.exitCode, 0) << fromProject.err;
    EXPECT_TRUE(readFile(home / "project.cab") == readFile(dir / "flags.cab")) << "the project built another pack";

    // After the rename, the stored relative paths resolve under moved. The -o given after
    // --project names the output relative to the working folder.
    fs::rename(home, dir / "moved");
    const auto moved = runPackwright({"inf", "--project", "moved/p.pwproj", "-o", "moved.cab"}, dir.path(), env);
    ASSERT_EQ(moved.exitCode, 0) << moved.err;
    EXPECT_TRUE(readFile(dir / "moved.cab") == readFile(dir / "flags.cab")) << "the moved project built another pack";

    // --version after --project replaces the loaded version, and --text-only writes only the texts
    // into the texts folder. The Entries file there is named after the non-ASCII name.
    const auto changed = runPackwright({"inf", "--project", "moved/p.pwproj", "--version", "2.0", "--text-only", "texts"},
                                       dir.path(), env);
    ASSERT_EQ(changed.exitCode, 0) << changed.err;
    EXPECT_NE(readFile(dir / "texts" / "Entries_演示 MyApp.ini").find("version=2.0"), std::string::npos);
}

TEST(InfCommandPack, ProjectFlagsRefuseWhatTheyCannotUse)
{
    TempDir dir;
    writeFile(dir / "bad.pwproj", "[packwright]\nformat = 1\n[inf]\nname = A\nversion = 1\n[inf.source]\npath = a\ncode = 7\n");
    const auto bad = runPackwright({"inf", "--project", "bad.pwproj", "-o", "a.cab"}, dir.path());
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("bad.pwproj，第 8 行，键“code”：“7”不是 32 个地址代码之一。"),
              std::string::npos) << bad.err;
    // --project placed after another flag is a usage error, exit 2.
    const auto late = runPackwright({"inf", "--name", "A", "--project", "bad.pwproj"}, dir.path());
    EXPECT_EQ(late.exitCode, 2);
    EXPECT_NE(late.err.find("--project 必须在所有其他参数之前"), std::string::npos) << late.err;
    // --save-project aimed at an existing unrelated file fails with exit 1 and leaves that file's
    // content as it was.
    writeFile(dir / "notes.txt", "mine");
    const auto slip = runPackwright({"inf", "--name", "A", "--save-project", "notes.txt"}, dir.path());
    EXPECT_EQ(slip.exitCode, 1);
    EXPECT_EQ(readFile(dir / "notes.txt"), "mine");
}

} // namespace
