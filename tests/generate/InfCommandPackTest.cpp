// `packwright inf -o`: the same Generate, answered by flags.
#include "infgen/InfGenerateMessages.h"

#include "infgen/MyAppFixture.h"
#include "support/RunProgram.h"
#include "support/ScriptedSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace pwtest;

struct CommandRun {
    TempDir dir;
    fs::path program = dir / "program";
    fs::path output = dir / "MyApp_1.0_Addon.cab";
    fs::path source;

    CommandRun() : source(makeMyApp(dir)) { fs::create_directories(program); }

    ProgramResult inf(std::vector<std::string> extra, std::vector<std::string> env = {})
    {
        std::vector<std::string> args = {"inf", "--name", "MyApp", "--version", "1.0", "--source", source.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        env.push_back("PACKWRIGHT_PROGRAM_FOLDER=" + program.string());
        return runPackwright(args, dir.path(), env);
    }
};

TEST(InfCommandPack, MakesThePackAndRefusesToReplaceItWithoutOverwrite)
{
    CommandRun run;
    writeFile(run.dir / "app.reg", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\MyApp]\r\n\"Level\"=dword:00000003\r\n");
    const auto made = run.inf({"--reg", (run.dir / "app.reg").string(), "-o", run.output.string()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_NE(made.err.find(pw::say(pw::inftext::kPackMade)), std::string::npos);
    fs::create_directories(run.dir / "x");
    ASSERT_EQ(runProgram("cabextract", {"-q", "-d", (run.dir / "x").string(), run.output.string()}).exitCode, 0);
    EXPECT_NE(readFile(run.dir / "x" / "MyApp.inf").find("HKCU,\"Software\\MyApp\",\"Level\",0x00010001,0x00000003"),
              std::string::npos)
        << readFile(run.dir / "x" / "MyApp.inf");

    const std::string first = readFile(run.output);
    const auto refused = run.inf({"-o", run.output.string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("--overwrite"), std::string::npos) << refused.err;
    EXPECT_EQ(readFile(run.output), first);

    const auto replaced = run.inf({"-o", run.output.string(), "--overwrite", "--verbose"});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_NE(replaced.err.find("查找 " + run.source.string() + "/"), std::string::npos) << replaced.err;
}

// With SOURCE_DATE_EPOCH, the Entries build date and the times of the files the run
// makes stand for that moment: a later run over the same inputs gives the same bytes.
TEST(InfCommandPack, SourceDateEpochMakesTheSamePackTwice)
{
    CommandRun run;
    const std::vector<std::string> env = {"SOURCE_DATE_EPOCH=1210000000"}; // 2008-05-05
    ASSERT_EQ(run.inf({"-o", run.output.string()}, env).exitCode, 0);
    const std::string first = readFile(run.output);
    // cabinets keep times to two seconds: the second run's own files are younger than that
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    const auto again = run.inf({"-o", run.output.string(), "--overwrite"}, env);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_TRUE(readFile(run.output) == first) << "two runs gave different packs";
    fs::create_directories(run.dir / "x");
    ASSERT_EQ(runProgram("cabextract", {"-q", "-d", (run.dir / "x").string(), run.output.string()}).exitCode, 0);
    EXPECT_NE(readFile(run.dir / "x" / "Entries_MyApp.ini").find("builddate=2008-5-5"), std::string::npos)
        << readFile(run.dir / "x" / "Entries_MyApp.ini");

    const auto bad = run.inf({"-o", run.output.string(), "--overwrite"}, {"SOURCE_DATE_EPOCH=yesterday"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("SOURCE_DATE_EPOCH"), std::string::npos) << bad.err;
    EXPECT_TRUE(readFile(run.output) == first);
}

TEST(InfCommandPack, FailuresExitWithOneAndAMessage)
{
    CommandRun run;
    const auto noMakecab = run.inf({"-o", run.output.string()}, {"PACKWRIGHT_DISABLE_TOOLS=makecab"});
    EXPECT_EQ(noMakecab.exitCode, 1);
    EXPECT_NE(noMakecab.err.find(pw::say(pw::inftext::kInnerCabinetFailed)), std::string::npos) << noMakecab.err;
    EXPECT_FALSE(fs::exists(run.output));

    const auto both = run.inf({"-o", run.output.string(), "--text-only", run.dir.path().string()});
    EXPECT_EQ(both.exitCode, 2);
    const auto overwriteAlone = run.inf({"--text-only", run.dir.path().string(), "--overwrite"});
    EXPECT_EQ(overwriteAlone.exitCode, 2);
}

} // namespace
