// The three texts of a T-13 run against the worked example, byte for byte, and the
// variations the editor allows.
#include "t13/T13Texts.h"

#include "shell/CodePage.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

using pw::t13::Compression;
using pw::t13::Package;
using pw::t13::ProgramSource;
using pw::t13::Target;

Package demoTool()
{
    Package p;
    p.name = "DemoTool";
    p.version = "2.1";
    p.extractPath = "%TEMP%\\DemoTool";
    p.programs = {"/srv/Soft/DemoTool"};
    p.runCommands = {"setup.exe /S"};
    return p;
}

// backslash doubled inside the quotes; RunProgram and GUIFlags carry a blank before =, which the
// reader below accepts.
const std::string kDemoConfig = ";!@Install@!UTF-8!\r\n"
                                "InstallPath=\"%TEMP%\\\\DemoTool\"\r\n"
                                "GUIMode=\"1\"\r\n"
                                "RunProgram =\"setup.exe /S\"\r\n"
                                "ExtractPathText=\"程序正在解压安装中...\"\r\n"
                                "ExtractPathTitle=\"程序正在解压安装中...\"\r\n"
                                "ExtractTitle=\"程序正在解压安装中...\"\r\n"
                                "GUIFlags =\"63\"\r\n"
                                ";!@InstallEnd@!\r\n";

TEST(T13Texts, WorkedExampleEntriesIniInTheAnsiCodePage)
{
    // The date goes into builddate verbatim.
    const std::string text = pw::t13::entriesIniText(demoTool(), "2008-5-1");
    // Sections are separated by two blank lines and every line ends in CRLF.
    EXPECT_EQ(text, "[general]\r\n"
                    "builddate=2008-5-1\r\n"
                    "description=DemoTool 整合包\r\n"
                    "title=DemoTool\r\n"
                    "version=2.1\r\n"
                    "\r\n"
                    "\r\n"
                    "[EditFile]\r\n"
                    "SVCPACK.INF,SetupHotfixesToRun,AddProgram\r\n"
                    "\r\n"
                    "\r\n"
                    "[AddProgram]\r\n"
                    "DemoTool.exe\r\n");
    // Pins the ANSI bytes the description line must become once converted.
    EXPECT_EQ(pw::utf8ToAnsi("description=DemoTool 整合包", "line"), "description=DemoTool \xD5\xFB\xBA\xCF\xB0\xFC");
}

TEST(T13Texts, WorkedExampleConfigDoublesTheExtractPathsBackslashes)
{
    EXPECT_EQ(pw::t13::configText(demoTool()), kDemoConfig);
}

TEST(T13Texts, WorkedExampleBatchWithNativePaths)
{
    const std::string batch =
        pw::t13::batchText({{"/srv/Soft/DemoTool", true}}, Compression::High, "DemoTool", "/srv/Out/DemoTool_2.1_Addon.7z");
    // Sources go into temp.7z at the chosen level, SVCPACK always at -mx0 and Entries.ini always
    // at -mx9.
    EXPECT_EQ(batch, "7z a -t7z \"temp.7z\" \"/srv/Soft/DemoTool/*\" -mx9\r\n"
                     "copy /b 7zs.sfx + config.txt + temp.7z SVCPACK\\DemoTool.exe\r\n"
                     "7z a -t7z \"/srv/Out/DemoTool_2.1_Addon.7z\" SVCPACK\\* -mx0\r\n"
                     "7z a -t7z \"/srv/Out/DemoTool_2.1_Addon.7z\" \"Entries.ini\" -mx9\r\n");
}

TEST(T13Texts, RvmiTargetNamesSvcpackInI386)
{
    Package p = demoTool();
    p.target = Target::Rvmi;
    const std::string text = pw::t13::entriesIniText(p, "2008-5-1");
    // The Rvmi target names SVCPACK.INF under I386.
    EXPECT_NE(text.find("\r\n[EditFile]\r\nI386\\SVCPACK.INF,SetupHotfixesToRun,AddProgram\r\n\r\n\r\n[AddProgram]\r\n"),
              std::string::npos)
        << text;
}

TEST(T13Texts, ConfigWithoutExtractPathOrRunCommandsHasNeitherLine)
{
    Package p = demoTool();
    p.extractPath.clear();
    p.runCommands.clear();
    EXPECT_EQ(pw::t13::configText(p), ";!@Install@!UTF-8!\r\n"
                                    "GUIMode=\"1\"\r\n"
                                    "ExtractPathText=\"程序正在解压安装中...\"\r\n"
                                    "ExtractPathTitle=\"程序正在解压安装中...\"\r\n"
                                    "ExtractTitle=\"程序正在解压安装中...\"\r\n"
                                    "GUIFlags =\"63\"\r\n"
                                    ";!@InstallEnd@!\r\n");
}

// Reads the configuration back the way the installer module does: one Key="value" per
// line (blanks around =), \\ \" \n \t escapes inside the quotes; each key's values in order.
std::map<std::string, std::vector<std::string>> readSfxConfig(const std::string& text)
{
    std::map<std::string, std::vector<std::string>> values;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Drops the CR of a CRLF line end.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto eq = line.find('=');
        // Skips blank lines, the ;-marker lines and any line without =.
        if (line.empty() || line[0] == ';' || eq == std::string::npos)
            continue;
        std::string key = line.substr(0, eq);
        // Trims blanks before =, so "RunProgram =" reads as RunProgram.
        while (!key.empty() && key.back() == ' ')
            key.pop_back();
        std::size_t i = line.find('"', eq);
        EXPECT_NE(i, std::string::npos) << line;
        std::string value;
        bool closed = false;
        for (++i; i < line.size(); ++i) {
            if (line[i] == '"') {
                closed = true;
                // The closing quote must end the line.
                EXPECT_EQ(i + 1, line.size()) << "text after the closing quote: " << line;
                break;
            }
            if (line[i] == '\\' && i + 1 < line.size()) {
                const char next = line[++i];
                value += next == 'n' ? '\n' : next == 't' ? '\t' : next;
                continue;
            }
            value += line[i];
        }
        EXPECT_TRUE(closed) << "unterminated value: " << line;
        // A repeated key keeps every value in order, as RunProgram is written once per command.
        values[key].push_back(value);
    }
    return values;
}

TEST(T13Texts, TheModuleReadsBackRunCommandsAndTheExtractPathAsTyped)
{
    // Commands with quotes, a trailing backslash, an empty one, doubled percent signs and
    // non-ASCII text must all read back unchanged.
    const std::vector<std::string> typed = {
        "setup.exe /D=C:\\x",
        "cmd /c echo installed> C:\\t13marker.txt",
        "C:\\new\\setup.exe",
        "\"C:\\Program Files\\App\\setup.exe\" /S",
        "copy a.ini \"%ProgramFiles%\\App\\\"",
        "ends in a backslash\\",
        "",
        "安装.exe /silent %%T\\x",
        "msiexec /i \"%TEMP%\\a.msi\" /qn",
    };
    // The extract paths include a trailing backslash and an empty one, which must give no
    // InstallPath line.
    for (const char* extractPath : {"C:\\a\\b", "%TEMP%\\软件", "%%T\\sub\\", ""}) {
        Package p = demoTool();
        p.extractPath = extractPath;
        p.runCommands = typed;
        const auto read = readSfxConfig(pw::t13::configText(p));
        // The count guard keeps at() from throwing, so a missing RunProgram shows up as a
        // mismatch.
        EXPECT_EQ(read.count("RunProgram") ? read.at("RunProgram") : std::vector<std::string>{}, typed);
        if (*extractPath)
            EXPECT_EQ(read.at("InstallPath"), std::vector<std::string>{extractPath});
        else
            EXPECT_EQ(read.count("InstallPath"), 0u);
        EXPECT_EQ(read.at("GUIMode"), std::vector<std::string>{"1"});
    }
}

TEST(T13Texts, BatchAddsFoldersContentsAndFilesThemselvesAtTheChosenLevel)
{
    const std::vector<ProgramSource> sources = {
        {"/p/App", true}, {"/p/setup.exe", false}, {"/p/Extras dir", true}};
    const std::string stored = pw::t13::batchText(sources, Compression::None, "App", "/o/App_1_Addon.7z");
    EXPECT_EQ(stored, "7z a -t7z \"temp.7z\" \"/p/App/*\" -mx0\r\n"
                      "7z a -t7z \"temp.7z\" \"/p/setup.exe\" -mx0\r\n"
                      "7z a -t7z \"temp.7z\" \"/p/Extras dir/*\" -mx0\r\n"
                      "copy /b 7zs.sfx + config.txt + temp.7z SVCPACK\\App.exe\r\n"
                      "7z a -t7z \"/o/App_1_Addon.7z\" SVCPACK\\* -mx0\r\n"
                      "7z a -t7z \"/o/App_1_Addon.7z\" \"Entries.ini\" -mx9\r\n");
    const std::string high = pw::t13::batchText(sources, Compression::High, "App", "/o/a.7z");
    EXPECT_NE(high.find("\"/p/setup.exe\" -mx9\r\n"), std::string::npos);
    // At the high level the sources get -mx9, while SVCPACK stays at -mx0.
    EXPECT_NE(high.find("SVCPACK\\* -mx0\r\n"), std::string::npos);
}

TEST(T13Texts, BatchNamesAnSfxModuleOutsideTheProgramFolderAsGiven)
{
    const std::string batch = pw::t13::batchText({{"/p/App", true}}, Compression::High, "App", "/o/a.7z",
                                               "\"/opt/7-Zip extra/7zS.sfx\"");
    EXPECT_NE(batch.find("copy /b \"/opt/7-Zip extra/7zS.sfx\" + config.txt + temp.7z SVCPACK\\App.exe\r\n"),
              std::string::npos);
}

} // namespace
