// ConvertRegistryFile: the capture rules on reg.bak lines, and the step around the
// tool run, with a runner that runs the built-in converter in-process.
#include "AddRegReader.h"
#include "Conversion.h"
#include "infgen/RegistryConversion.h"
#include "regconv/Reg2infCommand.h"
#include "shell/UserError.h"
#include "support/EnglishTexts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace regtest {
namespace {

// Installs pwtest::EnglishTexts as a global environment before any test runs, so the messages
// matched below are in English; gtest takes ownership of the pointer.
const auto* const kEnglish = ::testing::AddGlobalTestEnvironment(new pwtest::EnglishTexts);

struct CaptureCase {
    const char* name;
    std::vector<std::string> lines;
    std::string captured;
};

// Capture starts after a line that ends with _AddReg] (exact and case-sensitive), and the header
// line itself is not kept. It stops at a line that starts with [Strings] and runs to the end if
// there is none. Each kept line is preceded by CR LF. In PartExample the HKLM line and the empty
// line after it give "\r\nHKLM...\r\n".
std::vector<CaptureCase> captureCases()
{
    return {
        {"PartExample",
         {"[Version]", "Signature=...", "[DefaultInstall]", "AddReg=Reg_AddReg", "[Reg_AddReg]",
          "HKLM,SOFTWARE\\X,Key,0,v", "", "[Strings]"},
         "\r\nHKLM,SOFTWARE\\X,Key,0,v\r\n"},
        {"NoAddRegHeader", {"[Version]", "HKLM,a,b,0,c", "[Strings]"}, ""},
        {"NoLines", {}, ""},
        {"RunsToTheEndWithoutStrings", {"[A_AddReg]", "x", "[Other]", "y"}, "\r\nx\r\n[Other]\r\ny"},
        {"RestartsAfterEveryAddRegHeader",
         {"[A_AddReg]", "a", "[Strings]", "s=1", "[B_AddReg]", "b", "[Strings]", "t=2"}, "\r\na\r\nb"},
        {"ConvertedLineEndingInAddRegIsCapturedAndKeepsCapturing",
         {"[A_AddReg]", "x", "y_AddReg]", "z", "[Strings]"}, "\r\nx\r\ny_AddReg]\r\nz"},
        {"StringsPrefixEndsCaptureMidData", {"[A_AddReg]", "x", "[Strings]extra", "y"}, "\r\nx"},
        {"ComparisonsAreExactAndCaseSensitive",
         {"[A_addreg]", "no", "[A_AddReg] ", "no", "[A_AddReg]", "[strings]", " [Strings]", "[String]"},
         "\r\n[strings]\r\n [Strings]\r\n[String]"},
        {"StringsHeaderEndingInAddRegStartsCapture", {"[Strings]_AddReg]", "x"}, "\r\nx"},
        {"HeaderOnlyCapturesNothing", {"[A_AddReg]"}, ""},
    };
}

class Capture : public testing::TestWithParam<CaptureCase> {};

// Each case's lines must give exactly its captured text.
TEST_P(Capture, FollowsTheLineRules)
{
    EXPECT_EQ(pw::captureRegistryLines(GetParam().lines), GetParam().captured);
}

// Each instance is named after its case, so case names must be valid gtest names made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(RegBakLines, Capture, testing::ValuesIn(captureCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Splits a Windows command line the way the command host does: spaces separate,
// double quotes group.
std::vector<std::string> commandTokens(const std::string& commandLine)
{
    // Quotes toggle grouping and are dropped, and any records that a token has started, so ""
    // gives an empty token while runs of spaces give none; reg2inf.exe -t "a b.reg" reg.bak gives
    // reg2inf.exe, -t, a b.reg and reg.bak.
    std::vector<std::string> tokens;
    std::string current;
    bool inQuotes = false;
    bool any = false;
    for (char c : commandLine) {
        if (c == '"') {
            inQuotes = !inQuotes;
            any = true;
        } else if (c == ' ' && !inQuotes) {
            if (any)
                tokens.push_back(current);
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any)
        tokens.push_back(current);
    return tokens;
}

// Changes the process's working folder for the guard's lifetime and restores the earlier folder in
// the destructor, even when an ASSERT returns early.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

// Runs command lines in the program folder; by default reg2inf.exe is the built-in converter.
class FakeRunner : public pw::CommandRunner {
public:
    explicit FakeRunner(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::function<void()> instead; // replaces the converter when set

    // Records the line and mode, then works in the program folder so a relative reg.bak lands
    // there. Without instead, the line is split, its first token is checked, and the rest goes to
    // the built-in converter, whose status is kept in exitCode; an ASSERT failure here ends only
    // this void call.
    void runAndWait(const std::string& commandLine, pw::WindowMode mode) override
    {
        commandLines.push_back(commandLine);
        modes.push_back(mode);
        // The guard restores the folder on both return paths, including the one through instead.
        CurrentFolder here(folder_);
        if (instead) {
            instead();
            return;
        }
        const auto tokens = commandTokens(commandLine);
        ASSERT_FALSE(tokens.empty());
        ASSERT_EQ(tokens[0], "reg2inf.exe");
        exitCode = pw::runReg2infCommand(std::vector<std::string>(tokens.begin() + 1, tokens.end()));
    }
    // The registry step must wait for the tool, so any call that only starts a command fails the
    // test.
    void startCommand(const std::string&, pw::WindowMode) override { FAIL() << "startCommand"; }

    std::vector<std::string> commandLines;
    std::vector<pw::WindowMode> modes;
    // Stays -1 unless the built-in converter ran, which shows whether it did.
    int exitCode = -1;

private:
    std::filesystem::path folder_;
};

// Declines every question and offers no save file; it keeps only status texts and a count of
// registryConverted calls.
class RecordingUi : public pw::UserInterface {
public:
    void message(const std::string&, const std::string&, pw::MessageIcon) override {}
    bool askYesNo(const std::string&, const std::string&) override { return false; }
    std::optional<std::string> chooseSaveFile(const std::string&, const std::string&) override { return {}; }
    void logLine(const std::string&) override {}
    void setStatus(const std::string& text) override { statuses.push_back(text); }
    // where the registry step says it has finished
    void registryConverted() override { ++registryConversions; }
    std::vector<std::string> statuses;
    int registryConversions = 0;
};

// The tool runs in programFolder, where reg.bak is looked for, while exports are written to
// userFolder; runner is declared after programFolder, so its path exists when runner is built.
class ConvertRegistryFile : public testing::Test {
protected:
    pwtest::TempDir programFolder;
    pwtest::TempDir userFolder;
    FakeRunner runner{programFolder.path()};
    RecordingUi ui;

    std::filesystem::path regBak() const { return programFolder / "reg.bak"; }

    std::filesystem::path writeExport(const std::string& name, const std::string& text)
    {
        // Exports are written as UTF-16 with a byte order mark, converted by regFileBytes.
        pwtest::writeFile(userFolder / name, regFileBytes(text, Encoding::Utf16Bom));
        return userFolder / name;
    }

    // Returns the UserError message, or "no error" when the conversion succeeds; any other
    // exception escapes and fails the test.
    std::string errorOf(const std::filesystem::path& registryFile)
    {
        try {
            pw::convertRegistryFile(registryFile, programFolder.path(), runner, ui);
        } catch (const pw::UserError& e) {
            return e.what();
        }
        return "no error";
    }
};

// One key with a string value that holds an environment variable, and a binary value of bytes 1
// through 0x2f, which the read-back below checks in full.
const std::string kExport = "Windows Registry Editor Version 5.00\n\n"
                            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\My App]\n"
                            "\"Dir\"=\"%ProgramFiles%\\\\My App\"\n"
                            "\"Data\"=hex:" +
                            std::string("01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,17,18,"
                                        "19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,2b,2c,2d,2e,2f") +
                            "\n";

// An empty path stands for no registry file: the result is empty, no command is run, and no status
// is set.
TEST_F(ConvertRegistryFile, NoRegistryFileDoesNothing)
{
    pwtest::writeFile(regBak(), "untouched");
    EXPECT_EQ(pw::convertRegistryFile({}, programFolder.path(), runner, ui), "");
    EXPECT_TRUE(runner.commandLines.empty());
    EXPECT_TRUE(ui.statuses.empty());
}

// The tool gets -w -t, the quoted source path and reg.bak, and runs hidden; afterwards reg.bak is
// deleted and the UI is told once that the step has finished.
TEST_F(ConvertRegistryFile, RunsTheToolOnAQuotedPathAndCapturesItsAddRegLines)
{
    const auto source = writeExport("my app 1.0.reg", kExport);
    const std::string lines = pw::convertRegistryFile(source, programFolder.path(), runner, ui);

    ASSERT_EQ(runner.commandLines.size(), 1u);
    EXPECT_EQ(runner.commandLines[0], "reg2inf.exe -w -t \"" + source.string() + "\" reg.bak");
    EXPECT_EQ(runner.modes[0], pw::WindowMode::Hidden);
    EXPECT_EQ(runner.exitCode, 0);
    EXPECT_EQ(ui.registryConversions, 1);
    EXPECT_FALSE(std::filesystem::exists(regBak()));

    // Every line preceded by CR LF: the capture reads back to the export's values.
    ASSERT_TRUE(lines.starts_with("\r\n"));
    // The capture without its leading CR LF is applied to an empty registry and must give exactly
    // the values in the export.
    auto captured = crlfLines(lines.substr(2));
    Registry registry;
    applyAddReg(registry, captured);
    Registry expected;
    std::vector<int> data;
    for (int i = 1; i <= 0x2f; ++i)
        data.push_back(i);
    expected.values[{"HKLM\\SOFTWARE\\My App", "Dir"}] = sz("%ProgramFiles%\\My App");
    expected.values[{"HKLM\\SOFTWARE\\My App", "Data"}] = binary(3, data);
    EXPECT_EQ(describe(registry), describe(expected));
}

// The tool runs in the program folder, where rel.reg does not exist, so the step must resolve the
// path against the current folder before putting it on the command line.
TEST_F(ConvertRegistryFile, RelativePathIsPassedAsAbsolute)
{
    writeExport("rel.reg", kExport);
    CurrentFolder here(userFolder.path());
    pw::convertRegistryFile("rel.reg", programFolder.path(), runner, ui);
    ASSERT_EQ(runner.commandLines.size(), 1u);
    EXPECT_EQ(runner.commandLines[0], "reg2inf.exe -w -t \"" + (userFolder / "rel.reg").string() + "\" reg.bak");
    EXPECT_EQ(runner.exitCode, 0);
}

// A reg.bak left from an earlier run must be removed before the tool runs; here the replacement
// tool writes nothing, so the step must report that no reg.bak was left and name the source.
TEST_F(ConvertRegistryFile, StaleRegBakIsNeverTakenForNewOutput)
{
    const auto source = writeExport("a.reg", kExport);
    pwtest::writeFile(regBak(), "[Old_AddReg]\r\nHKLM,\"stale\",,0x00000010\r\n");
    bool staleSeen = true;
    // This runs with the program folder as current folder, so the relative name looks at the stale
    // file's location.
    runner.instead = [&] { staleSeen = std::filesystem::exists("reg.bak"); };
    const std::string message = errorOf(source);
    EXPECT_FALSE(staleSeen);
    EXPECT_NE(message.find("reg2inf.exe left no reg.bak"), std::string::npos) << message;
    EXPECT_NE(message.find(source.string()), std::string::npos) << message;
}

TEST_F(ConvertRegistryFile, ToolThatCannotRunStopsWithAMessage)
{
    const auto source = writeExport("a.reg", kExport);
    // A runner that throws is reported as the tool not running, and the runner's own message is
    // kept in the text.
    runner.instead = [] { throw pw::UserError("reg2inf.exe: no such program"); };
    const std::string message = errorOf(source);
    EXPECT_NE(message.find("reg2inf.exe could not be run"), std::string::npos) << message;
    EXPECT_NE(message.find("no such program"), std::string::npos) << message;
}

// The built-in converter refuses a value that has no key: it exits 1 and leaves no reg.bak, yet
// the UI is still told once that the step has finished.
TEST_F(ConvertRegistryFile, ConverterRejectingTheExportLeavesNoRegBak)
{
    pwtest::writeFile(userFolder / "bad.reg", "REGEDIT4\r\n\"v\"=\"no key\"\r\n");
    const std::string message = errorOf(userFolder / "bad.reg");
    EXPECT_EQ(runner.exitCode, 1);
    EXPECT_NE(message.find("left no reg.bak"), std::string::npos) << message;
    EXPECT_EQ(ui.registryConversions, 1);
}

TEST_F(ConvertRegistryFile, OutputWithoutAddRegGivesNoLinesAndIsDeleted)
{
    const auto source = writeExport("a.reg", kExport);
    // The output holds no _AddReg] header, so nothing is captured, and the file is still deleted.
    runner.instead = [this] { pwtest::writeFile(regBak(), "[Version]\r\nSignature=x\r\n[Strings]\r\n"); };
    EXPECT_EQ(pw::convertRegistryFile(source, programFolder.path(), runner, ui), "");
    EXPECT_FALSE(std::filesystem::exists(regBak()));
}

TEST_F(ConvertRegistryFile, UnreadableOutputIsAnErrorAndStillDeleted)
{
    const auto source = writeExport("a.reg", kExport);
    // A lone 0x81 byte before the line end makes the output unreadable; the error must name
    // reg.bak, and the file must be removed all the same.
    runner.instead = [this] { pwtest::writeFile(regBak(), "[R_AddReg]\r\n\x81\r\n"); };
    const std::string message = errorOf(source);
    EXPECT_NE(message.find("reg.bak"), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(regBak()));
}

TEST_F(ConvertRegistryFile, UnusablePathsStopBeforeTheToolRuns)
{
    // A missing file, and a path containing a double quote that could not be quoted on the command
    // line, are refused before any command is run or any status is set.
    EXPECT_NE(errorOf(userFolder / "missing.reg").find("missing.reg does not exist"), std::string::npos);
    pwtest::writeFile(userFolder / "say \"hi\".reg", "REGEDIT4\r\n");
    EXPECT_NE(errorOf(userFolder / "say \"hi\".reg").find("contains a double quote"), std::string::npos);
    EXPECT_TRUE(runner.commandLines.empty());
    EXPECT_TRUE(ui.statuses.empty());
}

} // namespace
} // namespace regtest
