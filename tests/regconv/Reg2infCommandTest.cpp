// `packwright reg2inf` as the command host and users run it: arguments, the INF
// layout the capture relies on, warnings, and what is left on disk after a failure.
#include "AddRegReader.h"
#include "Conversion.h"
#include "shell/CodePage.h"
#include "support/EnglishTexts.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

namespace regtest {
namespace {

// the expectations quote the English texts
pwtest::ProgramResult runPackwright(const std::vector<std::string>& args, const std::filesystem::path& dir = {},
                                    std::vector<std::string> env = {})
{
    // The English setting is added to every run, so the child's messages match the English texts
    // that the expectations quote.
    env.push_back(pwtest::kEnglishRun);
    return pwtest::runPackwright(args, dir, env);
}

// Sorted because directory_iterator gives no order, so the list can be compared whole.
std::vector<std::string> folderNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Holds one non-ASCII text, one DWORD and a key with no values, which becomes a key-only
// 0x00000010 line.
const std::string kSmallExport = "Windows Registry Editor Version 5.00\n"
                                 "\n"
                                 "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme]\n"
                                 "\"Name\"=\"值\"\n"
                                 "\"Count\"=dword:00000010\n"
                                 "\n"
                                 "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme\\Empty]\n";

TEST(Reg2infCommand, WritesVersionAddRegAndStringsSectionsInTheCodePage)
{
    pwtest::TempDir dir;
    pwtest::writeFile(dir / "my app.reg", regFileBytes(kSmallExport, Encoding::Utf16Bom));
    // The input name has a space that must survive argument passing, and the output name need not
    // end in .inf.
    const auto run = runPackwright({"reg2inf", "-w", "-t", "my app.reg", "reg.bak"}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The exact layout, including CR LF line ends and an empty [Strings] section produced by -t;
    // the file is compared after converting the expected UTF-8 to the ANSI code page.
    const std::string expected = "[Version]\r\n"
                                 "Signature=\"$Windows NT$\"\r\n"
                                 "\r\n"
                                 "[DefaultInstall]\r\n"
                                 "AddReg=Reg_AddReg\r\n"
                                 "\r\n"
                                 "[Reg_AddReg]\r\n"
                                 "HKLM,\"SOFTWARE\\Acme\",\"Name\",0x00000000,\"值\"\r\n"
                                 "HKLM,\"SOFTWARE\\Acme\",\"Count\",0x00010001,0x00000010\r\n"
                                 "HKLM,\"SOFTWARE\\Acme\\Empty\",,0x00000010\r\n"
                                 "[Strings]\r\n";
    EXPECT_EQ(pwtest::readFile(dir / "reg.bak"), pw::utf8ToAnsi(expected, "expected"));
}

TEST(Reg2infCommand, LeavesOutStringsWithoutT)
{
    pwtest::TempDir dir;
    pwtest::writeFile(dir / "in.reg", regFileBytes(kSmallExport, Encoding::Utf8));
    const auto run = runPackwright({"reg2inf", "-w", "in.reg", "out.inf"}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Without -t, the file ends with the last AddReg line and no [Strings] header follows it.
    EXPECT_TRUE(pwtest::readFile(dir / "out.inf").ends_with("0x00000010\r\n"));
}

TEST(Reg2infCommand, WrongArgumentsAreUsageErrors)
{
    // Missing -w, an unknown option, a slash-style option, and too few or too many file names must
    // each exit with status 2 and print usage on stderr; --help prints it on stdout with status 0.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"-t", "in.reg", "out.inf"},
        {"-w", "-x", "in.reg", "out.inf"},
        {"-w", "/t", "in.reg", "out.inf"},
        {"-w", "in.reg"},
        {"-w", "in.reg", "out.inf", "more"},
    };
    for (const auto& args : cases) {
        std::vector<std::string> full{"reg2inf"};
        full.insert(full.end(), args.begin(), args.end());
        const auto run = runPackwright(full);
        EXPECT_EQ(run.exitCode, 2) << testing::PrintToString(args);
        EXPECT_NE(run.err.find("Usage: packwright reg2inf"), std::string::npos) << run.err;
    }
    const auto help = runPackwright({"reg2inf", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: packwright reg2inf -w"), std::string::npos);
}

TEST(Reg2infCommand, BadInputKeepsTheOldOutputAndLeavesNoWorkFiles)
{
    pwtest::TempDir dir;
    pwtest::writeFile(dir / "in.reg", "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"v\"=hex:01,zz\r\n");
    pwtest::writeFile(dir / "out.inf", "previous");
    const auto run = runPackwright({"reg2inf", "-w", "-t", "in.reg", "out.inf"}, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("in.reg, line 4: 'zz' in the hex data"), std::string::npos) << run.err;
    // The old output keeps its content, and the folder holds only the two original files, so a
    // failed run leaves neither a partial output nor a work file.
    EXPECT_EQ(pwtest::readFile(dir / "out.inf"), "previous");
    EXPECT_EQ(folderNames(dir.path()), (std::vector<std::string>{"in.reg", "out.inf"}));

    // A missing input is named in the error, and no output is created for it.
    const auto missing = runPackwright({"reg2inf", "-w", "-t", "gone.reg", "new.inf"}, dir.path());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("gone.reg"), std::string::npos) << missing.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "new.inf"));
}

// Only a file (or a link to one) is read; a FIFO must not keep the command waiting for
// a writer, and a folder is refused by name rather than failing inside the reader.
TEST(Reg2infCommand, RefusesWhatIsNoRegularFileByName)
{
    pwtest::TempDir dir;
    pwtest::writeFile(dir / "real.reg", regFileBytes(kSmallExport, Encoding::Utf8));
    // A symbolic link to a regular file is followed and accepted.
    std::filesystem::create_symlink(dir / "real.reg", dir / "link.reg");
    const auto linked = runPackwright({"reg2inf", "-w", "link.reg", "out.inf"}, dir.path());
    EXPECT_EQ(linked.exitCode, 0) << linked.err;

    // Opening a FIFO for reading blocks until a writer appears, so each run goes on its own thread
    // and gets 60 seconds to finish.
    ASSERT_EQ(::mkfifo((dir / "pipe.reg").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.reg");
    const struct {
        const char* input;
        const char* kind;
    } cases[] = {{"pipe.reg", "a FIFO"}, {"folder.reg", "a folder"}, {"/dev/null", "a device"}};
    for (const auto& c : cases) {
        auto pending = std::async(std::launch::async, [&] {
            return runPackwright({"reg2inf", "-w", c.input, "new.inf"}, dir.path());
        });
        if (pending.wait_for(std::chrono::seconds(60)) == std::future_status::timeout) {
            // Give the waiting reader its writer, so that the test ends.
            ::close(::open((dir / "pipe.reg").c_str(), O_WRONLY));
            ADD_FAILURE() << "reg2inf waited on " << c.input;
        }
        const auto run = pending.get();
        EXPECT_EQ(run.exitCode, 1) << c.input;
        // The refusal names the input and its kind, for example "pipe.reg: it is a FIFO".
        EXPECT_NE(run.err.find(std::string(c.input) + ": it is " + c.kind), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "new.inf"));
    }
}

TEST(Reg2infCommand, CharacterOutsideTheCodePageNamesKeyAndValue)
{
    pwtest::TempDir dir;
    pwtest::writeFile(dir / "in.reg", regFileBytes("Windows Registry Editor Version 5.00\n\n"
                                                   "[HKEY_CURRENT_USER\\Software\\Acme]\n"
                                                   "\"Smile\"=\"\xF0\x9F\x98\x80\"\n",
                                                   Encoding::Utf16Bom));
    // Code page 936 is forced so that the value's text cannot be written in it; the run must fail,
    // naming the value, the short key and the line, and must write no output.
    const auto run = runPackwright({"reg2inf", "-w", "-t", "in.reg", "out.inf"}, dir.path(),
                                   {"PACKWRIGHT_CODEPAGE=936"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("the value \"Smile\" of [HKCU\\Software\\Acme] (line 4)"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.inf"));
}

// AddReg cannot delete a key, and some text values have no INF text form: each is
// kept as a comment and reported, the rest converts.
TEST(Reg2infCommand, ReportsStatementsAddRegCannotExpress)
{
    pwtest::TempDir dir;
    pwtest::writeFile(dir / "in.reg",
                      regFileBytes("Windows Registry Editor Version 5.00\n\n"
                                   "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Old]\n"
                                   "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme]\n"
                                   "\"Nul\"=hex(1):61,00,00,00,62,00,00,00\n"
                                   "\"Lines\"=hex(2):61,00,0d,00,0a,00,62,00,00,00\n"
                                   "\"Odd\"=hex(1):61,00,62\n"
                                   "\"Long\"=\"" + std::string(4096, 'x') + "\"\n"
                                   "\"" + std::string(4096, 'n') + "\"=dword:00000002\n"
                                   "\"Kept\"=dword:00000001\n",
                                   Encoding::Utf16Bom));
    const auto run = runPackwright({"reg2inf", "-w", "-t", "in.reg", "out.inf"}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Each refused statement is reported with its line and its key in short form; the long name is
    // matched only by its start.
    for (const char* expected : {"line 3: the key deletion [-HKLM\\SOFTWARE\\Old] cannot be expressed",
                                 "line 5: the value \"Nul\" of [HKLM\\SOFTWARE\\Acme] cannot be expressed",
                                 "line 6: the value \"Lines\" of [HKLM\\SOFTWARE\\Acme] cannot be expressed",
                                 "line 7: the value \"Odd\" of [HKLM\\SOFTWARE\\Acme] cannot be expressed",
                                 "line 8: the value \"Long\" of [HKLM\\SOFTWARE\\Acme] cannot be expressed",
                                 "line 9: the value \"nnnn"})
        EXPECT_NE(run.err.find(expected), std::string::npos) << expected << "\n" << run.err;

    const auto section = addRegSection(pw::ansiToUtf8(pwtest::readFile(dir / "out.inf"), "out.inf"));
    // Six comment lines, one for each refused statement in input order, followed by the Kept line.
    ASSERT_EQ(section.size(), 7u);
    EXPECT_EQ(section[0], "; not converted, AddReg cannot delete a key: the key deletion [-HKLM\\SOFTWARE\\Old]");
    for (int i = 1; i < 6; ++i)
        EXPECT_TRUE(section[static_cast<std::size_t>(i)].starts_with("; not converted, ")) << section[static_cast<std::size_t>(i)];
    Registry registry;
    // Read back through the independent reader, which skips comment lines, so only Kept may reach
    // the registry.
    applyAddReg(registry, section);
    Registry expected;
    expected.values[{"HKLM\\SOFTWARE\\Acme", "Kept"}] = dword(1);
    // Compared through describe, so that a mismatch prints both registries as text.
    EXPECT_EQ(describe(registry), describe(expected));
}

} // namespace
} // namespace regtest
