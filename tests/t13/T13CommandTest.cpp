// `packwright t13` as a user runs it: exit status, messages, and the files it leaves.
#include "T13Fixture.h"

#include <chrono>
#include <thread>

namespace {

using namespace pwtest;

// Each test lays out a program folder holding the module, a src folder with the App folder and
// readme.txt, the output's folder and a TMPDIR, all inside its own temp folder.
struct T13CommandTest : ::testing::Test {
    TempDir dir;
    fs::path programFolder = dir / "Packwright";
    fs::path output = dir / "Out/App_1.0_Addon.7z";
    fs::path runtime = dir / "run"; // $TMPDIR: where the work folders are made
    fs::path dataHome = dir / "data";

    void SetUp() override
    {
        writeFile(programFolder / "7zs.sfx", kStandInSfx);
        fs::create_directories(runtime);
        writeFile(dir / "src/App/app.exe", "MZ app");
        writeFile(dir / "src/readme.txt", "read me");
        // The output's folder is made up front, as a missing one is refused.
        fs::create_directories(output.parent_path());
    }

    // Runs packwright t13 in dir, so the relative paths resolve from there; extra flags follow the
    // base ones, and the program folder, TMPDIR and XDG_DATA_HOME all point inside dir.
    ProgramResult t13(std::vector<std::string> extra, std::vector<std::string> env = {})
    {
        std::vector<std::string> args = {"t13", "--name", "App", "--version", "1.0", "--program", "src/App",
                                         "--program", "src/readme.txt", "--run", "app.exe /S", "-o",
                                         "Out/App_1.0_Addon.7z"};
        args.insert(args.end(), extra.begin(), extra.end());
        env.push_back("PACKWRIGHT_PROGRAM_FOLDER=" + programFolder.string());
        env.push_back("TMPDIR=" + runtime.string());
        env.push_back("XDG_DATA_HOME=" + dataHome.string());
        return runPackwright(args, dir.path(), env);
    }
};

TEST_F(T13CommandTest, MakesThePackFromPathsRelativeToTheCallersFolder)
{
    const ProgramResult r = t13({});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("T13整合包生成成功"), std::string::npos) << r.err;
    // The pack holds Entries.ini and the installer named after --name under SVCPACK; the program
    // folder is left as it was and no work folder remains in TMPDIR.
    EXPECT_EQ(archivePaths(output), (std::vector<std::string>{"Entries.ini", "SVCPACK/App.exe"}));
    EXPECT_EQ(treeOf(programFolder), (std::map<std::string, std::string>{{"7zs.sfx", kStandInSfx}}));
    EXPECT_TRUE(fs::is_empty(runtime));
}

TEST_F(T13CommandTest, AnExistingPackIsReplacedOnlyWithOverwrite)
{
    writeFile(output, "earlier");
    // Without --overwrite the run exits 1 and the earlier file keeps its bytes.
    const ProgramResult refused = t13({});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("要替换它请加上 --overwrite"), std::string::npos) << refused.err;
    EXPECT_EQ(readFile(output), "earlier");

    const ProgramResult replaced = t13({"--overwrite"});
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_EQ(archivePaths(output), (std::vector<std::string>{"Entries.ini", "SVCPACK/App.exe"}));
}

TEST_F(T13CommandTest, TheSfxModuleCanLieElsewhere)
{
    fs::remove(programFolder / "7zs.sfx");
    const ProgramResult missing = t13({});
    // The refusal lists the program folder first and the user's data folder second, each on its
    // own indented line.
    EXPECT_EQ(missing.exitCode, 1);
    // the command answers with the built-in texts (runPackwright); the places looked in follow
    EXPECT_NE(missing.err.find("\n  " + (programFolder / "7zs.sfx").string() + "\n  " +
                               (dataHome / "packwright/7zs.sfx").string() + "\n  "),
              std::string::npos)
        << missing.err;

    // With none in the program folder, the module under XDG_DATA_HOME is found and the installer
    // starts with its bytes.
    writeFile(dataHome / "packwright/7zs.sfx", "MZ the user's module InstallPath GUIMode");
    ASSERT_EQ(t13({}).exitCode, 0);
    EXPECT_EQ(extractedTree(output, dir / "user").at("SVCPACK/App.exe").rfind("MZ the user's module", 0), 0u);

    writeFile(dir / "7-Zip extra/7zS.sfx", "MZ module from elsewhere InstallPath GUIMode");
    // --sfx takes a path relative to the caller's folder, here one with a space.
    const ProgramResult made = t13({"--sfx", "7-Zip extra/7zS.sfx", "--overwrite"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const auto packed = extractedTree(output, dir / "check");
    // The installer is the module's bytes followed at once by the UTF-8 byte order mark and the
    // configuration's opening marker.
    EXPECT_EQ(packed.at("SVCPACK/App.exe").rfind("MZ module from elsewhere InstallPath GUIMode\xEF\xBB\xBF;!@Install@!UTF-8!\r\n", 0), 0u);
    // The program folder is empty because its module was removed at the start, and every work
    // folder is gone.
    EXPECT_TRUE(fs::is_empty(programFolder));
    EXPECT_TRUE(fs::is_empty(runtime));
}

// With SOURCE_DATE_EPOCH the installer and Entries.ini that the run makes carry that
// moment, and so does Entries.ini's build date: a later run gives the same package.
TEST_F(T13CommandTest, SourceDateEpochMakesTheSamePackageTwice)
{
    const std::vector<std::string> env = {"SOURCE_DATE_EPOCH=1210000000"};
    ASSERT_EQ(t13({}, env).exitCode, 0);
    const std::string first = readFile(output);
    // Waiting over a second makes a clock-based timestamp differ between the runs, so equal bytes
    // show the epoch was used.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const ProgramResult again = t13({"--overwrite"}, env);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_TRUE(readFile(output) == first) << "two runs gave different packages";
    const auto packed = extractedTree(output, dir / "check");
    // The build date in Entries.ini comes from the epoch, not from the clock.
    EXPECT_NE(packed.at("Entries.ini").find("builddate=2008-5-5"), std::string::npos) << packed.at("Entries.ini");
}

// A project saved from flags builds the very package the flags build; flags after
// --project change what it loaded.
TEST_F(T13CommandTest, AProjectSavedFromFlagsBuildsTheSamePackage)
{
    const std::vector<std::string> env = {"SOURCE_DATE_EPOCH=1210000000"};
    ASSERT_EQ(t13({"--target", "rvmi", "--run", "", "--extract-path", "%TEMP%\\App"}, env).exitCode, 0);
    const ProgramResult saved =
        t13({"--target", "rvmi", "--run", "", "--extract-path", "%TEMP%\\App", "--save-project", "src/app.pwproj"}, env);
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    const std::string text = readFile(dir / "src/app.pwproj");
    // Program paths in the saved project are relative to the project's folder (src), and the empty
    // run command is kept as a bare run =.
    EXPECT_NE(text.find("program = App\nprogram = readme.txt\nrun = app.exe /S\nrun =\n"), std::string::npos) << text;

    // Built from the project with the same epoch into another file, the bytes must match those of
    // the build from flags.
    const ProgramResult built = runPackwright({"t13", "--project", "src/app.pwproj", "-o", "again.7z"}, dir.path(),
                                              {"SOURCE_DATE_EPOCH=1210000000", "PACKWRIGHT_PROGRAM_FOLDER=" + programFolder.string()});
    ASSERT_EQ(built.exitCode, 0) << built.err;
    EXPECT_TRUE(readFile(dir / "again.7z") == readFile(output)) << "the project built another package";

    const ProgramResult usage = runPackwright({"t13", "--name", "x", "--project", "src/app.pwproj"}, dir.path());
    // Exit 2 marks a usage error: --project must come before any other flag.
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_NE(usage.err.find("--project 必须在所有其他参数之前"), std::string::npos) << usage.err;
    // The sixth line holds a target value the run does not accept; the message names the file, the
    // line and the key.
    writeFile(dir / "bad.pwproj", "[packwright]\nformat = 1\n[t13]\nname = A\nversion = 1\ntarget = xp\n");
    const ProgramResult bad = runPackwright({"t13", "--project", "bad.pwproj"}, dir.path());
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("bad.pwproj，第 6 行，键“target”"), std::string::npos) << bad.err;
}

TEST_F(T13CommandTest, FailuresExitNonZeroAndWriteNothing)
{
    // PACKWRIGHT_DISABLE_TOOLS=7z makes the run act as if 7zz were not installed.
    const ProgramResult noSevenZip = t13({}, {"PACKWRIGHT_DISABLE_TOOLS=7z"});
    EXPECT_EQ(noSevenZip.exitCode, 1);
    EXPECT_NE(noSevenZip.err.find("没有安装 7-Zip (7zz)"), std::string::npos) << noSevenZip.err;

    // An installer name holding & is refused and the message quotes the character.
    const ProgramResult badName = t13({"--name", "A&B"});
    EXPECT_EQ(badName.exitCode, 1);
    EXPECT_NE(badName.err.find("“&”"), std::string::npos) << badName.err;

    // Without -o the command is a usage error and exits 2 with the usage text.
    const ProgramResult usage = runPackwright({"t13", "--name", "App"}, dir.path());
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_NE(usage.err.find("用法：packwright t13"), std::string::npos);

    // None of the failed runs left an output, changed the program folder or left a work folder.
    EXPECT_FALSE(fs::exists(output));
    EXPECT_EQ(treeOf(programFolder), (std::map<std::string, std::string>{{"7zs.sfx", kStandInSfx}}));
    EXPECT_TRUE(fs::is_empty(runtime));
}

} // namespace
