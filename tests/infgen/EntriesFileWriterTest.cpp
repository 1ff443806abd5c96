/*
 * Checks the text writeEntriesFile builds: the [general] block, the sysoc line, the three file
 * lists and the rows of advanced files, plus entriesFileName and buildDateText. myApp gives a
 * fixed build date, so the whole output can be compared byte for byte. Advanced files are (name,
 * method, code) rows that join each list after its comment line; an empty first name drops them
 * all.
 */
#include "shell/BuildDate.h"
#include "infgen/EntriesFileWriter.h"
#include "infgen/InfWorkFiles.h"

#include "MyAppFixture.h"

#include <gtest/gtest.h>

namespace {

// A fixed build date keeps the output independent of the day the test runs.
pw::EntriesFileInput myApp()
{
    pw::EntriesFileInput input;
    input.packName = "MyApp";
    input.packVersion = "1.0";
    input.buildDate = "2008-5-1";
    return input;
}

TEST(EntriesFileWriter, WithoutAdvancedFilesEachListIsFollowedByOneEmptyLine)
{
    // Only the first two lines are spelt out here; the rest is the fixture's expected text after
    // the date line.
    EXPECT_EQ(pw::writeEntriesFile(myApp()),
              "[general]\r\nbuilddate=2008-5-1\r\n" + pwtest::expectedMyAppEntriesAfterDate());
    EXPECT_EQ(pw::entriesFileName("MyApp"), "Entries_MyApp.ini");
}

TEST(EntriesFileWriter, WorkedExampleWithOneAdvancedFile)
{
    pw::EntriesFileInput input = myApp();
    // One advanced row with method 100 and code 2 appears in dosnet_files as d1, in txtsetup_files
    // as "mydrv.sys = 100,,,,,,,2,0,0" and in i386_compress under rvmtemp\extracted, each after
    // the comment line.
    input.advancedFiles = {{"mydrv.sys", "100", "2"}};
    EXPECT_EQ(pw::writeEntriesFile(input), pwtest::crlfLines({
                                               "[general]",
                                               "builddate=2008-5-1",
                                               "description=MyApp 1.0 整合包",
                                               "title=MyApp",
                                               "version=1.0",
                                               "website=",
                                               "",
                                               "[sysoc]",
                                               "MyApp=ocgen.dll,OcEntry,MyApp.inf,HIDE,7",
                                               "",
                                               "[dosnet_files]",
                                               "d1,MyApp.inf",
                                               "d1,MyApp.cab",
                                               ";请大家按照自已具体需要修改",
                                               "d1,mydrv.sys",
                                               "",
                                               "",
                                               "",
                                               "[txtsetup_files]",
                                               "MyApp.inf = 100,,,,,,,20,0,0",
                                               "MyApp.cab = 100,,,,,,_x,,3,3",
                                               ";请大家按照自已具体需要修改",
                                               "mydrv.sys = 100,,,,,,,2,0,0",
                                               "",
                                               "",
                                               "",
                                               "[i386_compress]",
                                               "rvmtemp\\extracted\\MyApp.inf",
                                               ";请大家按照自已具体需要修改",
                                               "rvmtemp\\extracted\\mydrv.sys",
                                               "",
                                               "",
                                               "",
                                               "",
                                           }));
}

TEST(EntriesFileWriter, AdvancedRowsKeepTheirOwnMethodAndCode)
{
    pw::EntriesFileInput input = myApp();
    // Method and code are copied as text: "01" keeps its leading zero and "1981" is written in
    // full; indexes 23 and 24 are the txtsetup_files rows.
    input.advancedFiles = {{"a.sys", "1", "1981"}, {"b.dll", "100", "01"}};
    const auto lines = pwtest::splitCrlf(pw::writeEntriesFile(input));
    EXPECT_EQ(lines[23], "a.sys = 1,,,,,,,1981,0,0");
    EXPECT_EQ(lines[24], "b.dll = 100,,,,,,,01,0,0");
}

TEST(EntriesFileWriter, EmptyFirstAdvancedNameSuppressesAllAdvancedLines)
{
    pw::EntriesFileInput input = myApp();
    // The empty first name hides later.sys too, so the output equals that of a pack without
    // advanced files.
    input.advancedFiles = {{"", "1", "2"}, {"later.sys", "1", "2"}};
    EXPECT_EQ(pw::writeEntriesFile(input), pw::writeEntriesFile(myApp()));
}

TEST(EntriesFileWriter, WebsiteIsWrittenAsTyped)
{
    pw::EntriesFileInput input = myApp();
    // Leading and trailing spaces stay; nothing is trimmed.
    input.website = "  http://example.org/ ";
    EXPECT_EQ(pwtest::splitCrlf(pw::writeEntriesFile(input))[5], "website=  http://example.org/ ");
}

TEST(BuildDate, LocalDateWithoutLeadingZeros)
{
    // std::tm counts years from 1900 and months from 0: tm_year 108, tm_mon 4, tm_mday 1 give
    // 2008-5-1; 126, 11, 31 give 2026-12-31, with no zero padding.
    std::tm date{};
    date.tm_year = 108;
    date.tm_mon = 4;
    date.tm_mday = 1;
    EXPECT_EQ(pw::buildDateText(date), "2008-5-1");
    date.tm_year = 126;
    date.tm_mon = 11;
    date.tm_mday = 31;
    EXPECT_EQ(pw::buildDateText(date), "2026-12-31");
}

} // namespace
