/*
 * Tests batch files run through the command host. Each test writes a script in the ANSI code page
 * with CR LF, runs it by name in a fresh HostFixture folder, and checks the returned status, the
 * files left behind and the captured output and messages. The cases cover which status a script
 * ends with, exit and exit /b, echoed commands, Chinese names, missing or undecodable scripts, and
 * handing over to another batch file.
 */
#include "HostFixture.h"

#include "shell/CodePage.h"

#include <gtest/gtest.h>

using pwtest::readFile;
using pwtest::writeFile;

namespace {

// Batch files are written like the generators write them: ANSI code page, CR LF.
void writeBatch(const std::filesystem::path& path, const std::string& utf8Lines)
{
    writeFile(path, pw::utf8ToAnsi(utf8Lines, "test batch"));
}

} // namespace

TEST(BatchFile, RunsLinesInOrderAndGivesTheLastCommandsStatus)
{
    const struct {
        const char* name;
        std::string script;
        int status;
    } cases[] = {
        {"last succeeds after a failure", "copy /b missing.txt x.txt\r\ncopy a.txt b.txt\r\n", 0},
        {"last fails", "copy a.txt b.txt\r\ncopy /b missing.txt x.txt\r\n", 1},
        {"bare exit keeps the status before it", "@echo off\r\ncopy /b missing.txt x\r\nexit\r\n", 1},
        {"exit with a number", "copy a.txt b.txt\r\nexit 3\r\n", 3},
        {"exit /b with a number", "exit /b 4\r\ncopy a.txt never.txt\r\n", 4},
        {"blank lines only", "\r\n   \r\n\r\n", 0},
        {"unknown command as last", "copy a.txt b.txt\r\nformat c:\r\n", pw::cmd::kCommandNotFound},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh folder, so files from one case cannot affect the next.
        pwtest::HostFixture host;
        writeFile(host.dir / "a.txt", "A");
        writeBatch(host.dir / "job.bat", c.script);
        EXPECT_EQ(host.run("job.bat"), c.status) << c.name << "\n" << host.err.str();
        // never.txt could only appear if a line after exit /b ran, so this check matters for that
        // case alone.
        EXPECT_FALSE(std::filesystem::exists(host.dir / "never.txt")) << c.name;
    }
}

TEST(BatchFile, ExitEndsTheFile)
{
    pwtest::HostFixture host;
    writeFile(host.dir / "a.txt", "A");
    writeBatch(host.dir / "job.bat", "@echo off\r\ncopy a.txt b.txt\r\nexit\r\ncopy a.txt c.txt\r\n");
    // Status 0 is the copy's: a bare exit keeps the status before it.
    EXPECT_EQ(host.run("job.bat"), 0);
    EXPECT_TRUE(std::filesystem::exists(host.dir / "b.txt"));
    EXPECT_FALSE(std::filesystem::exists(host.dir / "c.txt"));
}

TEST(BatchFile, EchoShowsCommandsUntilEchoOffAndHidesAtLines)
{
    pwtest::HostFixture host;
    writeFile(host.dir / "a.txt", "A");
    writeBatch(host.dir / "shown.bat", "copy a.txt b.txt\r\n@copy a.txt c.txt\r\n");
    host.run("shown.bat");
    // An echoed command appears with '>' in front of it; the line starting with '@' is not echoed.
    EXPECT_NE(host.out.str().find(">copy a.txt b.txt"), std::string::npos) << host.out.str();
    EXPECT_EQ(host.out.str().find(">copy a.txt c.txt"), std::string::npos) << host.out.str();

    pwtest::HostFixture quiet;
    writeFile(quiet.dir / "a.txt", "A");
    writeBatch(quiet.dir / "quiet.bat", "@echo off\r\ncopy a.txt b.txt\r\nexit\r\n");
    EXPECT_EQ(quiet.run("quiet.bat"), 0);
    // With echo off, no '>' appears anywhere in the output.
    EXPECT_EQ(quiet.out.str().find(">"), std::string::npos) << quiet.out.str();
}

TEST(BatchFile, ReadsTheAnsiCodePageForChineseNames)
{
    pwtest::HostFixture host;
    // The NUL and FF bytes show that the copy is byte for byte.
    writeFile(host.dir / "提取文件" / "数据.bin", std::string("\x00\xFF", 2));
    writeBatch(host.dir / "生成cab文件.bat", "@echo off\r\ncopy /b 提取文件\\数据.bin 结果.bin\r\nexit\r\n");
    EXPECT_EQ(host.run("生成cab文件.bat"), 0) << host.err.str();
    EXPECT_EQ(readFile(host.dir / "结果.bin"), std::string("\x00\xFF", 2));
}

TEST(BatchFile, MissingOrUnreadableBatchIsAnError)
{
    pwtest::HostFixture host;
    EXPECT_EQ(host.run("absent.bat"), pw::cmd::kCommandFailed);
    EXPECT_NE(host.err.str().find("absent.bat"), std::string::npos);

    pwtest::HostFixture bad;
    // Written with writeFile, not writeBatch, so the broken bytes reach the host unconverted.
    writeFile(bad.dir / "bad.bat", "copy \x81\x20 x\r\n"); // a lead byte without its trail byte
    EXPECT_EQ(bad.run("bad.bat"), pw::cmd::kCommandFailed);
    EXPECT_NE(bad.err.str().find("bad.bat"), std::string::npos) << bad.err.str();
}

TEST(BatchFile, NamingAnotherBatchHandsOverAndLoopsAreCut)
{
    pwtest::HostFixture host;
    writeFile(host.dir / "a.txt", "A");
    // first.bat names second.bat as a command and control does not come back, so after.txt is
    // never made and the status is second.bat's exit 6.
    writeBatch(host.dir / "first.bat", "second.bat\r\ncopy a.txt after.txt\r\n");
    writeBatch(host.dir / "second.bat", "copy a.txt second.txt\r\nexit 6\r\n");
    EXPECT_EQ(host.run("first.bat"), 6);
    EXPECT_TRUE(std::filesystem::exists(host.dir / "second.txt"));
    EXPECT_FALSE(std::filesystem::exists(host.dir / "after.txt"));

    // A batch that names itself is stopped after a limit and reported with "too many".
    writeBatch(host.dir / "loop.bat", "loop.bat\r\n");
    EXPECT_EQ(host.run("loop.bat"), pw::cmd::kCommandFailed);
    EXPECT_NE(host.err.str().find("too many"), std::string::npos) << host.err.str();
}
