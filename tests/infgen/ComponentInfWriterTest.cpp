#include "infgen/ComponentInfWriter.h"
#include "infgen/EntriesFileWriter.h"
#include "infgen/SourceScanner.h"

#include "MyAppFixture.h"
#include "RecordingProgress.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Lines = std::vector<std::string>;

pw::ComponentInfInput myAppInput(const pwtest::TempDir& dir)
{
    pw::GenerationWorkLists lists;
    pwtest::RecordingProgress progress;
    pw::scanSourceFolder({pwtest::makeMyApp(dir), "16422"}, lists, progress);
    return pw::componentInfInputFrom("MyApp", "1.0", lists, {}, {});
}

TEST(ComponentInfWriter, WorkedExampleIsExactToTheByte)
{
    pwtest::TempDir dir;
    const std::string inf = pw::writeComponentInf(myAppInput(dir));
    EXPECT_EQ(pwtest::splitCrlf(inf).size(), 118u);
    EXPECT_EQ(inf, pwtest::expectedMyAppInf());
    EXPECT_EQ(pw::componentInfFileName("MyApp"), "MyApp.inf");
}

TEST(ComponentInfWriter, RegistryLinesAndOneShortcutArePlacedWhereExpected)
{
    pwtest::TempDir dir;
    pw::ComponentInfInput input = myAppInput(dir);
    input.registryLines = {"HKLM,\"Software\\MyApp\",\"Path\",,\"%16422%\\MyApp\"",
                           "HKCU,\"Software\\MyApp\",\"Lang\",0x10001,4"};
    const std::string sectionText = "[AddLink1]\r\n"
                                    "setup.ini, progman.groups,, \"group1=\"\"MyApp\"\"\"\r\n"
                                    "setup.ini, group1,,\"\"\"MyApp\"\",\"\"\"\"\"\"x.exe\"\"\"\" \"\",,,,\"\"\"\",\"\"x\"\"\"\r\n";
    const std::string removal = "setup.ini, progman.groups,, \"group1=\"\"MyApp\"\"\"\r\n"
                                "setup.ini, group1,,\"\"\"MyApp\"\"";
    input.shortcuts = {{"addlink1"}, {sectionText}, {removal}};

    Lines expected = pwtest::splitCrlf(pwtest::expectedMyAppInf());
    // From the bottom up, so that the 1-based line numbers of the plain example hold.
    const auto replaceLine = [&](int number, const Lines& with) {
        auto at = expected.erase(expected.begin() + (number - 1));
        expected.insert(at, with.begin(), with.end());
    };
    const Lines reg{"", input.registryLines[0], input.registryLines[1]};
    replaceLine(92, {";删除快捷方式", "", pwtest::splitCrlf(removal)[0], pwtest::splitCrlf(removal)[1]});
    replaceLine(85, reg);
    replaceLine(77, {"", "[AddLink1]", pwtest::splitCrlf(sectionText)[1], pwtest::splitCrlf(sectionText)[2], ""});
    replaceLine(75, reg);
    replaceLine(37, {"UpdateInis      = addlink1"});
    replaceLine(12, {"UpdateInis      = addlink1"});

    EXPECT_EQ(pwtest::splitCrlf(pw::writeComponentInf(input)), expected);
}

TEST(ComponentInfWriter, TwoShortcutsJoinNamesAndEachRemovalFollowsAnEmptyLine)
{
    pw::ComponentInfInput input;
    input.packName = "My App";
    input.packVersion = " V2";
    input.shortcuts = {{"addlink2", "addlink3"}, {"[AddLink2]\r\n", "[AddLink3]\r\n"}, {"r2", "r3"}};
    const Lines lines = pwtest::splitCrlf(pw::writeComponentInf(input));
    EXPECT_EQ(lines[9], "CopyFiles       = ");
    EXPECT_EQ(lines[11], "UpdateInis      = addlink2,addlink3");
    EXPECT_EQ(lines[30], "[My App]");
    EXPECT_EQ(lines[36], "UpdateInis      = addlink2,addlink3");
    const auto removalHeader = std::find(lines.begin(), lines.end(), "[My App.ShortCut.Delete]");
    ASSERT_NE(removalHeader, lines.end());
    EXPECT_EQ(Lines(removalHeader, removalHeader + 10),
              (Lines{"[My App.ShortCut.Delete]", ";删除快捷方式", "", "r2", "", "r3", "", "", "", ""}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "HKLM,\"%au_un_reg%\\My App\",\"DisplayName\",,\"My App V2\""),
              lines.end());
}

// Setup expands %key% in INF strings, so a % the user typed is doubled there; the
// Entries file is no INF and keeps it as typed.
TEST(ComponentInfWriter, PercentInTheVersionIsDoubledInEveryInfString)
{
    pw::ComponentInfInput input;
    input.packName = "App";
    input.packVersion = "1.0 %beta% 50%";
    const std::string inf = pw::writeComponentInf(input);
    for (const char* section : {"[App.Addreg]", "[App.Delreg]"}) {
        const std::string rest = inf.substr(inf.find(section));
        EXPECT_NE(rest.find("HKLM,\"%au_un_reg%\\App\",\"DisplayName\",,\"App1.0 %%beta%% 50%%\"\r\n"
                            "HKLM,\"%au_un_reg%\\App\",\"DisplayVersion\",,\"1.0 %%beta%% 50%%\"\r\n"
                            "HKLM,\"%au_un_reg%\\App\",\"UninstallString\",,\"%11%\\rundll32.exe"),
                  std::string::npos)
            << section;
    }
    EXPECT_EQ(inf.find("%beta% 50%\""), std::string::npos);

    pw::EntriesFileInput entries;
    entries.packName = "App";
    entries.packVersion = input.packVersion;
    const Lines lines = pwtest::splitCrlf(pw::writeEntriesFile(entries));
    EXPECT_EQ(lines[2], "description=App 1.0 %beta% 50% 整合包");
    EXPECT_EQ(lines[4], "version=1.0 %beta% 50%");
}

TEST(ComponentInfWriter, EmptyFirstShortcutNameLeavesUpdateInisEmpty)
{
    pw::ComponentInfInput input;
    input.packName = "P";
    input.shortcuts = {{"", "addlink2"}, {"", ""}, {"", ""}};
    const Lines lines = pwtest::splitCrlf(pw::writeComponentInf(input));
    EXPECT_EQ(lines[11], "UpdateInis      = ");
}

} // namespace
