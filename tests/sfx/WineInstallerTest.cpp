// Packages made by `packwright t13` with our module, run under Wine as XP setup would:
// no arguments, no one at the keyboard.
#include "SevenZipFixtures.h"

#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace fs = std::filesystem;
using pwtest::ProgramResult;
using pwtest::TempDir;

#ifdef PW_SFX_MODULE

// Asks the shell's `command -v`, which exits 0 only when the program can be found on PATH.
bool onPath(const std::string& program)
{
    return pwtest::runProgram("/bin/sh", {"-c", "command -v " + program}).exitCode == 0;
}

// One 32-bit Wine prefix for the whole suite: its first start takes tens of seconds.
class WineInstaller : public ::testing::Test {
protected:
    // Runs once before the suite. When a tool is missing, prefix_ stays null and ready_ stays
    // false, so SetUp skips every test and TearDownTestSuite does nothing. prefix_ must exist
    // before wine() is called, because environment() reads its path.
    static void SetUpTestSuite()
    {
        if (!onPath("wine") || !onPath("xvfb-run"))
            return;
        prefix_ = new TempDir;
        // `wineboot -i` creates the prefix inside the temp folder, and its exit code alone decides
        // ready_.
        const ProgramResult boot = wine({"wineboot", "-i"});
        ready_ = boot.exitCode == 0;
    }
    // Stops the wineserver using the same environment, so it is the server for this prefix, before
    // the folder it uses is deleted.
    static void TearDownTestSuite()
    {
        if (prefix_ == nullptr)
            return;
        pwtest::runProgram("wineserver", {"-k"}, {}, environment());
        delete prefix_;
        prefix_ = nullptr;
    }

    // Suite setup cannot skip tests, so each test checks again. The tool check comes first so that
    // its message says what to install, since ready_ is also false in that case.
    void SetUp() override
    {
        if (!onPath("wine") || !onPath("xvfb-run"))
            GTEST_SKIP() << "wine or xvfb-run is not installed (scripts/bootstrap.sh installs them)";
        if (!ready_)
            GTEST_SKIP() << "wineboot failed to make a prefix";
    }

    // The prefix is the "prefix" subfolder of the suite's temp dir. It is made 32-bit, debug
    // output is silenced, and the empty override value disables mscoree and mshtml. This needs
    // prefix_ to be set.
    static std::vector<std::string> environment()
    {
        return {"WINEPREFIX=" + (prefix_->path() / "prefix").string(), "WINEARCH=win32", "WINEDEBUG=-all",
                "WINEDLLOVERRIDES=mscoree,mshtml="};
    }
    // Runs under xvfb-run so the program has a display; `-a` makes xvfb-run pick a free server
    // number.
    static ProgramResult wine(const std::vector<std::string>& args)
    {
        std::vector<std::string> all = {"-a", "wine"};
        all.insert(all.end(), args.begin(), args.end());
        return pwtest::runProgram("xvfb-run", all, {}, environment());
    }
    // The host folder behind C:, so a Windows path such as "C:\pw\x" is found at driveC() / "pw" /
    // "x".
    static fs::path driveC() { return prefix_->path() / "prefix" / "drive_c"; }

    // Makes the package with packwright and takes the installer out of it.
    fs::path makeInstaller(const std::vector<std::string>& runs, const std::string& extractPath)
    {
        // The program folder is left empty and reaches packwright through
        // PACKWRIGHT_PROGRAM_FOLDER.
        fs::create_directories(dir_ / "pf");
        // The packed tree holds a CR LF text, a folder and file with Chinese names, and a
        // 100000-byte file, so extraction is checked for line ends, names and size.
        pwtest::writeFile(dir_ / "app" / "readme.txt", "read me\r\n");
        pwtest::writeFile(dir_ / "app" / "程序" / "说明.txt", "中文内容");
        pwtest::writeFile(dir_ / "app" / "bin" / "tool.dat", std::string(100000, 'x'));
        std::vector<std::string> args = {"t13", "--name", "测试", "--version", "1.0", "--program",
                                         (dir_ / "app").string(), "--sfx", PW_SFX_MODULE,
                                         "--extract-path", extractPath, "-o", (dir_ / "pack.7z").string()};
        // Each command becomes its own `--run` pair, in the order given.
        for (const std::string& r : runs) {
            args.push_back("--run");
            args.push_back(r);
        }
        const ProgramResult made =
            pwtest::runPackwright(args, dir_.path(), {"PACKWRIGHT_PROGRAM_FOLDER=" + (dir_ / "pf").string()});
        // EXPECT rather than ASSERT: a failed build still goes on, and the 7zz step then fails the
        // test.
        EXPECT_EQ(made.exitCode, 0) << made.out << made.err;
        pwtest::run7zz({"x", "-y", "-o" + (dir_ / "pack").string(), (dir_ / "pack.7z").string()}, dir_.path());
        return dir_ / "pack" / "SVCPACK" / "测试.exe";
    }

    // Returns the first 测试.log found under the prefix's users folder, or an empty string when
    // there is none, so a failure message can always append it.
    std::string logText() const
    {
        for (const auto& e : fs::recursive_directory_iterator(driveC() / "users"))
            if (e.path().filename() == "测试.log")
                return pwtest::readFile(e.path());
        return {};
    }

    TempDir dir_;
    static TempDir* prefix_;
    static bool ready_;
};

TempDir* WineInstaller::prefix_ = nullptr;
bool WineInstaller::ready_ = false;

TEST_F(WineInstaller, ExtractsAndRunsEveryCommandInOrderInTheExtractFolder)
{
    // two.txt is written only if one.txt already exists, so "second" in two.txt shows that both
    // commands ran in order and in the same folder.
    const fs::path exe = makeInstaller({"cmd /c \"echo first> one.txt\"",
                                        "cmd /c \"if exist one.txt echo second> two.txt\""},
                                       "C:\\pw\\安装");
    const ProgramResult run = wine({exe.string()});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err << logText();

    const fs::path out = driveC() / "pw" / "安装";
    EXPECT_EQ(pwtest::readFile(out / "readme.txt"), "read me\r\n");
    EXPECT_EQ(pwtest::readFile(out / "程序" / "说明.txt"), "中文内容");
    EXPECT_EQ(pwtest::readFile(out / "bin" / "tool.dat"), std::string(100000, 'x'));
    EXPECT_EQ(pwtest::readFile(out / "one.txt"), "first\r\n");
    EXPECT_EQ(pwtest::readFile(out / "two.txt"), "second\r\n");
}

TEST_F(WineInstaller, FailingCommandIsLoggedTheNextStillRunsAndItsCodeIsReturned)
{
    const fs::path exe =
        makeInstaller({"cmd /c exit 7", "cmd /c \"echo after> after.txt\"", "cmd /c exit 9"}, "C:\\pw\\fail");
    const ProgramResult run = wine({exe.string()});
    // The first failing command's code, 7, is returned even though the last one exits with 9.
    EXPECT_EQ(run.exitCode, 7);
    EXPECT_EQ(pwtest::readFile(driveC() / "pw" / "fail" / "after.txt"), "after\r\n");
    EXPECT_NE(logText().find("exit code 7: cmd /c exit 7"), std::string::npos) << logText();
}

TEST_F(WineInstaller, CorruptArchiveEndsByItselfWithAnErrorInTheLog)
{
    const fs::path exe = makeInstaller({"cmd /c \"echo ran> ran.txt\""}, "C:\\pw\\corrupt");
    std::string bytes = pwtest::readFile(exe);
    // The packed file data sits just behind the configuration; spoil a byte of it.
    const size_t at = bytes.rfind(";!@InstallEnd@!");
    ASSERT_NE(at, std::string::npos);
    // XOR with 0x55 always changes the byte that sits 60 bytes past the start of the last marker.
    bytes[at + 60] = char(bytes[at + 60] ^ 0x55);
    pwtest::writeFile(exe, bytes);

    const ProgramResult run = wine({exe.string()});
    EXPECT_NE(run.exitCode, 0);
    // The command must not run once extraction has failed.
    EXPECT_FALSE(fs::exists(driveC() / "pw" / "corrupt" / "ran.txt"));
    const std::string log = logText();
    const size_t error = log.find("error: ");
    ASSERT_NE(error, std::string::npos) << log;
    // The search starts at the error's position, so a mention of "corrupt" earlier in the log does
    // not count.
    EXPECT_NE(log.find("corrupt", error), std::string::npos) << log;
}

#else

// Built when PW_SFX_MODULE is undefined, so the suite is reported as skipped instead of missing.
TEST(WineInstaller, NotBuilt)
{
    GTEST_SKIP() << "i686-w64-mingw32-g++ is not installed, so build/7zs.sfx was not made";
}

#endif

} // namespace
