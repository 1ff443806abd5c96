/*
 * Checks the text writeComponentInf builds from a ComponentInfInput: a byte-exact match against
 * the MyApp fixture, how folder records become destination, copy and removal sections, where
 * registry lines and shortcuts land, how % is doubled in INF strings while the Entries file keeps
 * it, and how an empty first shortcut name leaves UpdateInis blank. Inputs either come from a real
 * scan of the MyApp fixture folder or are built by hand as bare records. Output is compared after
 * splitCrlf, so each index is a 0-based line of the CRLF text.
 */
#include "infgen/ComponentInfWriter.h"
#include "infgen/EntriesFileWriter.h"
#include "infgen/InfPackTexts.h"
#include "infgen/InfWorkFiles.h"
#include "infgen/SourceScanner.h"

#include "MyAppFixture.h"
#include "RecordingProgress.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Lines = std::vector<std::string>;

// The source folder is created by makeMyApp inside dir, so the TempDir must outlive every scan or
// write that reads those files.
pw::InfPackProject myAppProject(const pwtest::TempDir& dir)
{
    pw::InfPackProject project;
    project.softwareName = "MyApp";
    project.softwareVersion = "1.0";
    project.appendSourceFolder(pwtest::makeMyApp(dir), "16422");
    return project;
}

// Scans every source folder of the project and hands the project and the scan result to
// componentInfInputFrom, passing an empty third argument.
pw::ComponentInfInput myAppInput(const pwtest::TempDir& dir)
{
    const pw::InfPackProject project = myAppProject(dir);
    pwtest::RecordingProgress progress;
    return pw::componentInfInputFrom(project, pw::scanAllSourceFolders(project, progress), {});
}

TEST(ComponentInfWriter, WorkedExampleIsExactToTheByte)
{
    pwtest::TempDir dir;
    const std::string inf = pw::writeComponentInf(myAppInput(dir));
    // The line count is checked apart from the full comparison, so a wrong number of lines is
    // reported on its own and not only as a long text difference.
    EXPECT_EQ(pwtest::splitCrlf(inf).size(), 118u);
    EXPECT_EQ(inf, pwtest::expectedMyAppInf());
    EXPECT_EQ(pw::componentInfName("MyApp"), "MyApp.inf");
}

// Folders without files of their own keep their sections; each folder record gives its
// destination, its copy section and its removal line, in record order.
TEST(ComponentInfWriter, NestedAndEmptyFoldersAreSpeltFromTheirRecords)
{
    pw::ComponentInfInput input;
    input.packName = "P";
    input.packVersion = "1";
    // Each record holds the source path, the copy section, the destination code, the relative
    // destination with backslashes, and (source path, packed name) pairs, e.g. /s/R/a/b/y.dll
    // packed as R_a_b_y.dll; R and R\a hold no files yet still get sections.
    input.folders = {{"/s/R", "R.copyfile", "16422", "R", {}},
                     {"/s/R/a", "R.a.copyfile", "16422", "R\\a", {}},
                     {"/s/R/a/b", "R.a.b.copyfile", "16422", "R\\a\\b", {{"/s/R/a/b/y.dll", "R_a_b_y.dll"}}},
                     {"/t/F", "F.copyfile", "20", "F", {{"/t/F/1.ttf", "F_1.ttf"}, {"/t/F/2.ttf", "F_2.ttf"}}}};
    const Lines lines = pwtest::splitCrlf(pw::writeComponentInf(input));
    // Returns the count lines after the header, or an empty list when the header is absent, so a
    // missing section fails the comparison instead of reading past end().
    const auto after = [&](const std::string& header, std::size_t count) {
        const auto at = std::find(lines.begin(), lines.end(), header);
        return at == lines.end() ? Lines{} : Lines(at + 1, at + 1 + static_cast<std::ptrdiff_t>(count));
    };
    // CopyFiles and DelFiles each list every copy section in record order, each followed by a
    // comma, including the last.
    EXPECT_EQ(lines[9], "CopyFiles       = R.copyfile,R.a.copyfile,R.a.b.copyfile,F.copyfile,");
    EXPECT_EQ(lines[22], "DelFiles        = R.copyfile,R.a.copyfile,R.a.b.copyfile,F.copyfile,");
    EXPECT_EQ(after("[DestinationDirs]", 5),
              (Lines{"R.copyfile = 16422,\"R\"", "R.a.copyfile = 16422,\"R\\a\"", "R.a.b.copyfile = 16422,\"R\\a\\b\"",
                     "F.copyfile = 20,\"F\"", ""}));
    // Only files get rows, each on disk 1; the empty lines and the line of two spaces after them
    // are part of the expected text.
    EXPECT_EQ(after("[SourceDisksFiles]", 7),
              (Lines{"R_a_b_y.dll=1", "F_1.ttf=1", "F_2.ttf=1", "", "", "  ", ""}));
    // R.a.copyfile has no files, so its header is followed at once by an empty line and the next
    // section; a file row is the name at the destination, then the packed name.
    EXPECT_EQ(after("[R.a.copyfile]", 6),
              (Lines{"", "[R.a.b.copyfile]", "y.dll,R_a_b_y.dll", "", "[F.copyfile]", "1.ttf,F_1.ttf"}));
    // A removal line joins %code% and the relative destination, e.g. code 20 with F gives %20%\F.
    EXPECT_EQ(after("[P.DelDirs]", 5), (Lines{"%16422%\\R", "%16422%\\R\\a", "%16422%\\R\\a\\b", "%20%\\F", ""}));
}

TEST(ComponentInfWriter, RegistryLinesAndOneShortcutArePlacedWhereExpected)
{
    pwtest::TempDir dir;
    pw::ComponentInfInput input = myAppInput(dir);
    input.registryLines = {"HKLM,\"Software\\MyApp\",\"Path\",,\"%16422%\\MyApp\"",
                           "HKCU,\"Software\\MyApp\",\"Lang\",0x10001,4"};
    // A whole section with CRLF ends: after splitCrlf, index 0 is the [AddLink1] header and
    // indexes 1 and 2 are its two body lines.
    const std::string sectionText = "[AddLink1]\r\n"
                                    "setup.ini, progman.groups,, \"group1=\"\"MyApp\"\"\"\r\n"
                                    "setup.ini, group1,,\"\"\"MyApp\"\",\"\"\"\"\"\"x.exe\"\"\"\" \"\",,,,\"\"\"\",\"\"x\"\"\"\r\n";
    const std::string removal = "setup.ini, progman.groups,, \"group1=\"\"MyApp\"\"\"\r\n"
                                "setup.ini, group1,,\"\"\"MyApp\"\"";
    // A shortcut record: the section text, the name listed under UpdateInis, and the removal
    // lines.
    input.shortcuts = {{sectionText, "addlink1", removal}};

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
    // A hand-built input with no folders: CopyFiles then has nothing after its equals sign.
    pw::ComponentInfInput input;
    input.packName = "My App";
    // The leading space stays, so DisplayName, which joins name and version with nothing between,
    // reads "My App V2".
    input.packVersion = " V2";
    input.shortcuts = {{"[AddLink2]\r\n", "addlink2", "r2"}, {"[AddLink3]\r\n", "addlink3", "r3"}};
    const Lines lines = pwtest::splitCrlf(pw::writeComponentInf(input));
    EXPECT_EQ(lines[9], "CopyFiles       = ");
    // Shortcut names are joined with commas and, unlike CopyFiles, carry no trailing comma.
    EXPECT_EQ(lines[11], "UpdateInis      = addlink2,addlink3");
    EXPECT_EQ(lines[30], "[My App]");
    EXPECT_EQ(lines[36], "UpdateInis      = addlink2,addlink3");
    const auto removalHeader = std::find(lines.begin(), lines.end(), "[My App.ShortCut.Delete]");
    ASSERT_NE(removalHeader, lines.end());
    // After the ";删除快捷方式" line, every removal text follows its own empty line.
    EXPECT_EQ(Lines(removalHeader, removalHeader + 10),
              (Lines{"[My App.ShortCut.Delete]", ";删除快捷方式", "", "r2", "", "r3", "", "", "", ""}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "HKLM,\"%au_un_reg%\\My App\",\"DisplayName\",,\"My App V2\""),
              lines.end());
}

// Generate takes the shortcuts from the project, in the list's order and numbering.
TEST(ComponentInfWriter, TheProjectsShortcutsReachTheInf)
{
    pwtest::TempDir dir;
    pw::InfPackProject project = myAppProject(dir);
    // Two shortcuts are added and the first removed; the remaining one keeps its number 2, so
    // UpdateInis reads addlink2 and AddLink1 never appears.
    project.shortcuts().add({"a.exe", "", "", "", "A"}, "");
    project.shortcuts().add({"b.exe", "", "", "", "B"}, "");
    project.shortcuts().removeAt(0);
    pwtest::RecordingProgress progress;
    const pw::InfPackTexts texts =
        pw::makeInfPackTexts(project, pw::scanAllSourceFolders(project, progress), {}, "2008-5-1");
    const Lines lines = pwtest::splitCrlf(texts.infText);
    EXPECT_EQ(lines[11], "UpdateInis      = addlink2");
    // The shortcut's section text sits right after an empty line.
    EXPECT_NE(texts.infText.find("\r\n\r\n" + project.shortcuts().shortcuts()[0].texts.sectionText), std::string::npos);
    EXPECT_NE(texts.infText.find(";删除快捷方式\r\n\r\n" + project.shortcuts().shortcuts()[0].texts.removalLine + "\r\n"),
              std::string::npos);
    EXPECT_EQ(texts.infText.find("AddLink1"), std::string::npos);
}

// Setup expands %key% in INF strings, so a % the user typed is doubled there; the
// Entries file is no INF and keeps it as typed.
TEST(ComponentInfWriter, PercentInTheVersionIsDoubledInEveryInfString)
{
    pw::ComponentInfInput input;
    input.packName = "App";
    // The % signs sit both inside a %...% pair and alone, so doubling is checked for both.
    input.packVersion = "1.0 %beta% 50%";
    const std::string inf = pw::writeComponentInf(input);
    for (const char* section : {"[App.Addreg]", "[App.Delreg]"}) {
        const std::string rest = inf.substr(inf.find(section));
        // In both the Addreg and the Delreg section the typed % are doubled, while keys the writer
        // puts there itself, %au_un_reg% and %11%, stay single.
        EXPECT_NE(rest.find("HKLM,\"%au_un_reg%\\App\",\"DisplayName\",,\"App1.0 %%beta%% 50%%\"\r\n"
                            "HKLM,\"%au_un_reg%\\App\",\"DisplayVersion\",,\"1.0 %%beta%% 50%%\"\r\n"
                            "HKLM,\"%au_un_reg%\\App\",\"UninstallString\",,\"%11%\\rundll32.exe"),
                  std::string::npos)
            << section;
    }
    // No undoubled copy of the version is left anywhere in the INF.
    EXPECT_EQ(inf.find("%beta% 50%\""), std::string::npos);

    pw::EntriesFileInput entries;
    entries.packName = "App";
    entries.packVersion = input.packVersion;
    // Index 2 is description and index 4 is version; both keep the single % as typed.
    const Lines lines = pwtest::splitCrlf(pw::writeEntriesFile(entries));
    EXPECT_EQ(lines[2], "description=App 1.0 %beta% 50% 整合包");
    EXPECT_EQ(lines[4], "version=1.0 %beta% 50%");
}

TEST(ComponentInfWriter, EmptyFirstShortcutNameLeavesUpdateInisEmpty)
{
    pw::ComponentInfInput input;
    input.packName = "P";
    // With an empty first name UpdateInis stays empty even though the second shortcut is named
    // addlink2.
    input.shortcuts = {{"", "", ""}, {"", "addlink2", ""}};
    const Lines lines = pwtest::splitCrlf(pw::writeComponentInf(input));
    EXPECT_EQ(lines[11], "UpdateInis      = ");
}

} // namespace
