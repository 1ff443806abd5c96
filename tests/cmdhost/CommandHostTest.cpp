/*
 * Tests the command host's gatekeeping: lines naming commands it does not implement fail with
 * kCommandNotFound and a message quoting the name, cmd /c passes on only what the host runs
 * itself, and tools in ctx.disabledTools are refused before they touch any file.
 */
#include "HostFixture.h"

#include <gtest/gtest.h>

using pwtest::writeFile;

TEST(CommandHost, UnknownCommandsAreNamedAndFail)
{
    const struct {
        const char* line;
        const char* name;
    } cases[] = {
        {"del /q *.*", "del"},
        {"format c:", "format"},
        {"cmd /c notepad.exe", "notepad.exe"},
        {"sh -c true", "sh"},
        {"/bin/rm -rf .", "/bin/rm"},
    };
    // The named command is the one the host would run: for cmd /c notepad.exe that is notepad.exe,
    // and for /bin/rm it is the whole path.
    for (const auto& c : cases) {
        pwtest::HostFixture host;
        EXPECT_EQ(host.run(c.line), pw::cmd::kCommandNotFound) << c.line;
        EXPECT_NE(host.err.str().find(std::string("'") + c.name + "' is not a command"), std::string::npos)
            << host.err.str();
    }
}

TEST(CommandHost, CmdSlashCRunsWhatTheHostKnowsOnly)
{
    pwtest::HostFixture host;
    writeFile(host.dir / "a.txt", "A");
    EXPECT_EQ(host.run("CMD /C copy a.txt b.txt"), 0) << host.err.str();
    EXPECT_TRUE(std::filesystem::exists(host.dir / "b.txt"));
    EXPECT_EQ(host.run("cmd /c exit 7"), 7);
    // Only cmd /c is accepted: /k fails with a message naming cmd /c, and the copy behind it does
    // not run.
    EXPECT_EQ(host.run("cmd /k copy a.txt c.txt"), pw::cmd::kCommandFailed);
    EXPECT_NE(host.err.str().find("cmd /c"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(host.dir / "c.txt"));
    // An empty line runs nothing and gives status 0.
    EXPECT_EQ(host.run(""), 0);
}

TEST(CommandHost, DisabledToolsAreUnavailable)
{
    for (const char* line : {"makecab.exe /f list.txt", "MAKECAB /f list.txt", "cmd /c 7z a x.7z a.txt",
                             "reg2inf.exe -w -t a.reg reg.bak", "copy a.txt b.txt", "rd /s /q .\\d"}) {
        pwtest::HostFixture host;
        // The lines call the disabled tools with .exe, in capitals or behind cmd /c; b.txt staying
        // absent and d staying present show that copy and rd never ran.
        host.ctx.disabledTools = {"makecab", "7z", "reg2inf", "copy", "rd"};
        writeFile(host.dir / "a.txt", "A");
        std::filesystem::create_directory(host.dir / "d");
        EXPECT_EQ(host.run(line), pw::cmd::kCommandNotFound) << line;
        EXPECT_NE(host.err.str().find("not available"), std::string::npos) << host.err.str();
        EXPECT_FALSE(std::filesystem::exists(host.dir / "b.txt"));
        EXPECT_TRUE(std::filesystem::exists(host.dir / "d"));
    }
}
