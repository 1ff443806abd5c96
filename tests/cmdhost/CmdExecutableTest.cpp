// `packwright cmd` as the runner starts it: a real process in a folder of its own.
#include "HostFixture.h"

#include "shell/CodePage.h"
#include "shell/ProcessSearchPath.h"
#include "support/EnglishTexts.h"
#include "support/RunProgram.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using pwtest::readFile;
using pwtest::runProgram;
using pwtest::writeFile;

namespace {

// Holding the returned pointer in a namespace-scope const makes the registration run during static
// initialization, before any test.
const auto* const kEnglish = ::testing::AddGlobalTestEnvironment(new pwtest::EnglishTexts);

// the expectations quote the English texts
pwtest::ProgramResult runPackwright(const std::vector<std::string>& args, const fs::path& dir = {},
                                    std::vector<std::string> env = {})
{
    // The English marker goes after any variables the caller passed; env is taken by value, so the
    // caller's vector is unchanged.
    env.push_back(pwtest::kEnglishRun);
    return pwtest::runPackwright(args, dir, env);
}

bool haveTool(const char* name)
{
    // Tests that need an outside program use this to skip, not fail, when it is absent.
    return pw::findOnPath(name).has_value();
}

} // namespace

TEST(CmdExecutable, SevenZipGetsNativePathsAndExpandsWildcardsItself)
{
    if (!haveTool("7zz"))
        GTEST_SKIP() << "7zz is not installed";
    pwtest::TempDir dir;
    writeFile(dir / "soft" / "Demo Tool" / "setup.exe", "setup");
    writeFile(dir / "soft" / "Demo Tool" / "data" / "d.bin", "data");
    writeFile(dir / "work" / "SVCPACK" / "Demo.exe", "installer");
    const fs::path work = dir / "work";

    // The source folder holds a blank, so it is quoted. The expected listing holds setup.exe and
    // data/d.bin, so the archive's paths start below Demo Tool.
    const std::string inner = "7z a -t7z \"temp.7z\" \"" + (dir / "soft" / "Demo Tool").string() + "/*\" -mx9";
    auto r = runPackwright({"cmd", inner}, work);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // SVCPACK\* is a Windows-style relative path, and the listing below expects SVCPACK/Demo.exe.
    r = runPackwright({"cmd", "7z a -t7z \"out.7z\" SVCPACK\\* -mx0"}, work);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    auto list = runProgram("7zz", {"l", "-slt", "temp.7z"}, work);
    EXPECT_NE(list.out.find("Path = setup.exe"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("Path = data/d.bin"), std::string::npos) << list.out;
    list = runProgram("7zz", {"l", "-slt", "out.7z"}, work);
    // the pack keeps the installer under SVCPACK, as Windows setup wants it
    EXPECT_NE(list.out.find("Path = SVCPACK/Demo.exe"), std::string::npos) << list.out;
    EXPECT_EQ(runProgram("7zz", {"t", "out.7z"}, work).exitCode, 0);
}

TEST(CmdExecutable, MissingSevenZipIsReported)
{
    pwtest::HostFixture host;
    // PATH is pointed at the empty test folder so no 7zz can be found, and it is set back before
    // the checks run.
    const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", host.dir.path().c_str(), 1);
    const int status = host.run("7z a x.7z a.txt");
    ::setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(status, pw::cmd::kCommandNotFound);
    // The message names 7zz, the program searched for, although the line says 7z.
    EXPECT_NE(host.err.str().find("7zz"), std::string::npos) << host.err.str();
}

TEST(CmdExecutable, DisabledToolFailsWithAMessage)
{
    pwtest::TempDir dir;
    writeFile(dir / "a.txt", "A");
    writeFile(dir / "job.bat", "@echo off\r\nmakecab.exe /f list.txt\r\nexit\r\n");
    // The variable lists tool names separated by commas; makecab.exe in the batch still matches
    // makecab.
    auto r = runPackwright({"cmd", "job.bat"}, dir.path(), {"PACKWRIGHT_DISABLE_TOOLS=makecab,7z"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("makecab.exe"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("not available"), std::string::npos) << r.err;

    r = runPackwright({"cmd", "7z a out.7z a.txt"}, dir.path(), {"PACKWRIGHT_DISABLE_TOOLS=7z"});
    EXPECT_NE(r.exitCode, 0);
    // A missing out.7z shows that 7z never ran.
    EXPECT_FALSE(fs::exists(dir / "out.7z"));
}

TEST(CmdExecutable, InnerCabinetBatchAsGeneratedMakesTheCabinet)
{
    if (!haveTool("cabextract"))
        GTEST_SKIP() << "cabextract is not installed";
    pwtest::TempDir dir;
    const fs::path extract = dir / "提取文件";
    writeFile(extract / "MyApp_app.exe", std::string("MZ\0\0app", 7));
    writeFile(extract / "MyApp_readme.txt", "read me\r\n");
    // The list holds quoted absolute paths, one per line with CR LF, and is converted to the ANSI
    // code page like the batch itself.
    const std::string list = "\"" + (extract / "MyApp_app.exe").string() + "\"\r\n\"" +
                             (extract / "MyApp_readme.txt").string() + "\"\r\n";
    writeFile(dir / "CAB压缩文件列表.txt", pw::utf8ToAnsi(list, "list"));
    const std::string batch =
        "@echo off\r\n"
        "makecab.exe /f CAB压缩文件列表.txt /v3 /d compressiontype=LZX /d compressionmemory=21 /d "
        "maxdisksize=1024000000 /d diskdirectorytemplate= /d cabinetnametemplate=\"MyApp.cab\"\r\n"
        "exit\r\n";
    writeFile(dir / "生成cab文件.bat", pw::utf8ToAnsi(batch, "batch"));

    auto r = runPackwright({"cmd", "生成cab文件.bat"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(fs::exists(dir / "MyApp.cab")) << r.err;
    fs::create_directory(dir / "check");
    // cabextract decodes the cabinet on its own, so the check does not rest on this program's
    // reader.
    ASSERT_EQ(runProgram("cabextract", {"-q", "-d", (dir / "check").string(), (dir / "MyApp.cab").string()}).exitCode, 0);
    EXPECT_EQ(readFile(dir / "check" / "MyApp_app.exe"), std::string("MZ\0\0app", 7));
    EXPECT_EQ(readFile(dir / "check" / "MyApp_readme.txt"), "read me\r\n");
}

TEST(CmdExecutable, ArgumentsAndUsage)
{
    pwtest::TempDir dir;
    writeFile(dir / "a.txt", "A");
    writeFile(dir / "b c.txt", "BC");
    // separate words are joined back into one line, blanks kept by quotes
    auto r = runPackwright({"cmd", "copy", "/b", "a.txt", "+", "b c.txt", "d.txt"}, dir.path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readFile(dir / "d.txt"), "ABC");

    // Running cmd with no command line is a usage error with status 2.
    EXPECT_EQ(runPackwright({"cmd"}, dir.path()).exitCode, 2);
    // rm is refused as an unknown command, so nothing is removed.
    r = runPackwright({"cmd", "rm -rf /"}, dir.path());
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("'rm' is not a command"), std::string::npos) << r.err;
}

TEST(CmdExecutable, RegistryConversionLineAsGeneratedWritesRegBak)
{
    pwtest::TempDir dir;
    const fs::path reg = dir / "My Soft" / "app.reg";
    writeFile(reg, "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Demo]\r\n\"Path\"=\"x\"\r\n");
    fs::create_directory(dir / "work");
    // The .reg path holds a blank and is quoted; reg.bak is written relative to the work folder.
    auto r = runPackwright({"cmd", "reg2inf.exe -w -t \"" + reg.string() + "\" reg.bak"}, dir / "work");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string inf = readFile(dir / "work" / "reg.bak");
    EXPECT_NE(inf.find("_AddReg]"), std::string::npos) << inf;
    EXPECT_NE(inf.find("SOFTWARE\\Demo"), std::string::npos) << inf;
}
