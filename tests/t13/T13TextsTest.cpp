// The three texts of a T-13 run against the worked example, byte for byte, and the
// variations the editor allows.
#include "t13/T13Texts.h"

#include "shell/CodePage.h"

#include <gtest/gtest.h>

namespace {

using pw::T13Compression;
using pw::T13Package;
using pw::T13ProgramSource;
using pw::T13Target;

T13Package demoTool()
{
    T13Package p;
    p.name = "DemoTool";
    p.version = "2.1";
    p.extractPath = "%TEMP%\\DemoTool";
    p.programs = {"/srv/Soft/DemoTool"};
    p.runCommands = {"setup.exe /S"};
    return p;
}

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
    const std::string text = pw::t13EntriesIniText(demoTool(), "2008-5-1");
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
    EXPECT_EQ(pw::utf8ToAnsi("description=DemoTool 整合包", "line"), "description=DemoTool \xD5\xFB\xBA\xCF\xB0\xFC");
}

TEST(T13Texts, WorkedExampleConfigDoublesTheExtractPathsBackslashes)
{
    EXPECT_EQ(pw::t13ConfigText(demoTool()), kDemoConfig);
}

TEST(T13Texts, WorkedExampleBatchWithNativePaths)
{
    const std::string batch =
        pw::t13BatchText({{"/srv/Soft/DemoTool", true}}, T13Compression::High, "DemoTool", "/srv/Out/DemoTool_2.1_Addon.7z");
    EXPECT_EQ(batch, "7z a -t7z \"temp.7z\" \"/srv/Soft/DemoTool/*\" -mx9\r\n"
                     "copy /b 7zs.sfx + config.txt + temp.7z SVCPACK\\DemoTool.exe\r\n"
                     "7z a -t7z \"/srv/Out/DemoTool_2.1_Addon.7z\" SVCPACK\\* -mx0\r\n"
                     "7z a -t7z \"/srv/Out/DemoTool_2.1_Addon.7z\" \"Entries.ini\" -mx9\r\n");
}

TEST(T13Texts, RvmiTargetNamesSvcpackInI386)
{
    T13Package p = demoTool();
    p.target = T13Target::Rvmi;
    const std::string text = pw::t13EntriesIniText(p, "2008-5-1");
    EXPECT_NE(text.find("\r\n[EditFile]\r\nI386\\SVCPACK.INF,SetupHotfixesToRun,AddProgram\r\n\r\n\r\n[AddProgram]\r\n"),
              std::string::npos)
        << text;
}

TEST(T13Texts, ConfigWithoutExtractPathOrRunCommandsHasNeitherLine)
{
    T13Package p = demoTool();
    p.extractPath.clear();
    p.runCommands.clear();
    EXPECT_EQ(pw::t13ConfigText(p), ";!@Install@!UTF-8!\r\n"
                                    "GUIMode=\"1\"\r\n"
                                    "ExtractPathText=\"程序正在解压安装中...\"\r\n"
                                    "ExtractPathTitle=\"程序正在解压安装中...\"\r\n"
                                    "ExtractTitle=\"程序正在解压安装中...\"\r\n"
                                    "GUIFlags =\"63\"\r\n"
                                    ";!@InstallEnd@!\r\n");
}

TEST(T13Texts, ConfigKeepsRunCommandsAsTypedAndInOrder)
{
    T13Package p = demoTool();
    p.extractPath = "C:\\a\\b";
    p.runCommands = {"setup.exe /D=C:\\x", "", "msiexec /i a.msi /qn"};
    const std::string text = pw::t13ConfigText(p);
    EXPECT_NE(text.find("InstallPath=\"C:\\\\a\\\\b\"\r\nGUIMode=\"1\"\r\n"
                        "RunProgram =\"setup.exe /D=C:\\x\"\r\n"
                        "RunProgram =\"\"\r\n"
                        "RunProgram =\"msiexec /i a.msi /qn\"\r\nExtractPathText="),
              std::string::npos)
        << text;
}

TEST(T13Texts, BatchAddsFoldersContentsAndFilesThemselvesAtTheChosenLevel)
{
    const std::vector<T13ProgramSource> sources = {
        {"/p/App", true}, {"/p/setup.exe", false}, {"/p/Extras dir", true}};
    const std::string stored = pw::t13BatchText(sources, T13Compression::None, "App", "/o/App_1_Addon.7z");
    EXPECT_EQ(stored, "7z a -t7z \"temp.7z\" \"/p/App/*\" -mx0\r\n"
                      "7z a -t7z \"temp.7z\" \"/p/setup.exe\" -mx0\r\n"
                      "7z a -t7z \"temp.7z\" \"/p/Extras dir/*\" -mx0\r\n"
                      "copy /b 7zs.sfx + config.txt + temp.7z SVCPACK\\App.exe\r\n"
                      "7z a -t7z \"/o/App_1_Addon.7z\" SVCPACK\\* -mx0\r\n"
                      "7z a -t7z \"/o/App_1_Addon.7z\" \"Entries.ini\" -mx9\r\n");
    const std::string high = pw::t13BatchText(sources, T13Compression::High, "App", "/o/a.7z");
    EXPECT_NE(high.find("\"/p/setup.exe\" -mx9\r\n"), std::string::npos);
    EXPECT_NE(high.find("SVCPACK\\* -mx0\r\n"), std::string::npos);
}

TEST(T13Texts, BatchNamesAnSfxModuleOutsideTheProgramFolderAsGiven)
{
    const std::string batch = pw::t13BatchText({{"/p/App", true}}, T13Compression::High, "App", "/o/a.7z",
                                               "\"/opt/7-Zip extra/7zS.sfx\"");
    EXPECT_NE(batch.find("copy /b \"/opt/7-Zip extra/7zS.sfx\" + config.txt + temp.7z SVCPACK\\App.exe\r\n"),
              std::string::npos);
}

TEST(T13Texts, BuildDateIsYearMonthDayWithoutPadding)
{
    EXPECT_EQ(pw::t13BuildDate(2008, 5, 1), "2008-5-1");
    EXPECT_EQ(pw::t13BuildDate(2026, 12, 31), "2026-12-31");
}

} // namespace
