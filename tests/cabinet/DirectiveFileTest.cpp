/*
 * Tests the makecab directive list parser and the mapping of .Set variables onto MakecabSettings.
 * parseDirectives splits already decoded text into sources and settings, each with its 1-based
 * line. applySetting folds one variable into the settings, and cabinetPath builds the output name
 * from them. readDirectiveFile first decodes the bytes from the code page, and the junk test runs
 * the whole program so an undecodable list is seen as the user sees it.
 */
#include "cabinet/DirectiveFile.h"
#include "cabinet/MakecabSettings.h"
#include "shell/UserError.h"
#include "support/EnglishTexts.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace pw::cab;

TEST(DirectiveFile, ReadsFilesSettingsCommentsAndBlankLinesInOrder)
{
    const Directives d = parseDirectives("; made by Packwright\r\n"
                                         ".Set CompressionType=LZX\r\n"
                                         "\r\n"
                                         "  \"D:\\tool\\提取文件\\My App.exe\"  \r\n"
                                         "bare.txt ; trailing comment\n"
                                         ".SET  CabinetNameTemplate = \"out;1.cab\"\r\n"
                                         "\"semi;colon.txt\"\r\n"
                                         "last.txt",
                                         "list.txt");
    ASSERT_EQ(d.sources.size(), 4u);
    EXPECT_EQ(d.sources[0].path, "D:\\tool\\提取文件\\My App.exe");
    EXPECT_EQ(d.sources[0].line, 4);
    EXPECT_EQ(d.sources[1].path, "bare.txt");
    EXPECT_EQ(d.sources[2].path, "semi;colon.txt");
    EXPECT_EQ(d.sources[3].path, "last.txt");
    EXPECT_EQ(d.sources[3].line, 8);
    ASSERT_EQ(d.settings.size(), 2u);
    EXPECT_EQ(d.settings[0].name, "CompressionType");
    EXPECT_EQ(d.settings[0].value, "LZX");
    EXPECT_EQ(d.settings[1].name, "CabinetNameTemplate");
    EXPECT_EQ(d.settings[1].value, "out;1.cab");
    EXPECT_EQ(d.settings[1].line, 6);
}

TEST(DirectiveFile, EmptyListHasNothing)
{
    EXPECT_TRUE(parseDirectives("", "l").sources.empty());
    EXPECT_TRUE(parseDirectives("\r\n;x\r\n", "l").sources.empty());
}

TEST(MakecabSettings, MapsMakecabVariables)
{
    MakecabSettings s;
    // With nothing set, MSZIP is the default; variable names and values match regardless of case.
    EXPECT_EQ(s.effectiveCompression(), Compression::Mszip);
    applySetting(s, "compressiontype", "lzx", "w");
    applySetting(s, "COMPRESSIONMEMORY", "15", "w");
    applySetting(s, "MaxDiskSize", "1.44M", "w");
    EXPECT_EQ(s.effectiveCompression(), Compression::Lzx);
    EXPECT_EQ(s.compressionMemory, 15);
    EXPECT_EQ(s.maxDiskSize, 1457664u);
    // Compress=OFF overrides the LZX type set above.
    applySetting(s, "Compress", "OFF", "w");
    EXPECT_EQ(s.effectiveCompression(), Compression::None);
    applySetting(s, "SomethingElse", "whatever", "w"); // a user variable: no effect

    // Example: '*' in both templates becomes disk number 1, the backslash becomes '/', and the
    // directory joins the name, giving out/disk1/pack1.cab. With an empty directory, an absolute
    // name stays as given.
    EXPECT_EQ(cabinetPath(MakecabSettings{}), "1.cab");
    applySetting(s, "DiskDirectoryTemplate", "out\\disk*", "w");
    applySetting(s, "CabinetNameTemplate", "pack*.cab", "w");
    EXPECT_EQ(cabinetPath(s), "out/disk1/pack1.cab");
    applySetting(s, "DiskDirectoryTemplate", "", "w");
    applySetting(s, "CabinetNameTemplate", "/abs/dir/x.cab", "w");
    EXPECT_EQ(cabinetPath(s), "/abs/dir/x.cab");
}

TEST(MakecabSettings, ErrorsNameWhereTheValueCameFrom)
{
    MakecabSettings s;
    try {
        // The last argument is the source label that starts the message.
        applySetting(s, "CompressionMemory", "abc", "list.txt line 7");
        FAIL();
    } catch (const pw::UserError& e) {
        EXPECT_STREQ(e.what(), "list.txt line 7: CompressionMemory=abc is not valid; CompressionMemory is a number from 15 to 21.");
    }
    EXPECT_THROW(applySetting(s, "CabinetNameTemplate", "", "w"), pw::UserError);
}

// Bytes the code page cannot read are named with their line, not as a failed conversion
// of the whole file.
TEST(DirectiveFile, JunkIsNamedWithItsLineAndTheCodePage)
{
    pwtest::TempDir dir;
    pwtest::writeFile(dir / "a.txt", "a");
    const struct {
        std::string bytes;
        const char* expected;
    } cases[] = {
        {"a.txt\r\n\"\x81\x20.txt\"\r\n", "list.txt line 2: the bytes 81 20 2E 74 cannot be read in the code page CP936"},
        {"\xFF\r\na.txt\r\n", "list.txt line 1: the bytes FF 0D cannot be read in the code page CP936"},
        {"a.txt\r\n\xC4\xE3\xBA", "list.txt line 2: the bytes BA cannot be read"},
    };
    // Each list runs the full makecab command. It must fail, name the line and up to four bytes
    // starting at the unreadable one, and leave no cabinet behind.
    for (const auto& c : cases) {
        pwtest::writeFile(dir / "list.txt", c.bytes);
        const auto r =
            pwtest::runPackwright({"makecab", "/f", "list.txt", "/d", "cabinetnametemplate=out.cab"}, dir.path(),
                                  {pwtest::kEnglishRun});
        EXPECT_NE(r.exitCode, 0);
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out.cab"));
    }
    // Read in the code page, text that decodes is kept as it is.
    const Directives d = readDirectiveFile("\"\xC4\xE3\xBA\xC3.txt\"\r\n", "list.txt");
    ASSERT_EQ(d.sources.size(), 1u);
    EXPECT_EQ(d.sources[0].path, "你好.txt");
}
