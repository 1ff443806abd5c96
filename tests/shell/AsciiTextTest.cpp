// Case folding and trimming touch ASCII only: the bytes of a GBK text stay as they are.
#include "shell/AsciiText.h"
#include "shell/WindowsPath.h"

#include <gtest/gtest.h>

namespace {

TEST(AsciiText, CaseFoldsOnlyAsciiLetters)
{
    const std::string gbk = "\xD6\xD0\xCE\xC4 Setup.EXE \xC0\x5C"; // 中文, and a trail byte that is a backslash
    EXPECT_EQ(pw::asciiLower(gbk), "\xD6\xD0\xCE\xC4 setup.exe \xC0\x5C");
    EXPECT_EQ(pw::asciiUpper(gbk), "\xD6\xD0\xCE\xC4 SETUP.EXE \xC0\x5C");
    EXPECT_TRUE(pw::equalsIgnoringAsciiCase("CompressionType", "compressiontype"));
    EXPECT_FALSE(pw::equalsIgnoringAsciiCase("\xC1", "\xE1")); // Á and á in Latin-1 are different bytes here
    EXPECT_TRUE(pw::startsWithIgnoringAsciiCase(".SET x=1", ".set"));
    EXPECT_FALSE(pw::startsWithIgnoringAsciiCase(".se", ".set"));
}

TEST(AsciiText, TrimsTheGivenBlanks)
{
    EXPECT_EQ(pw::trimmed(" \t a b \t"), "a b");
    EXPECT_EQ(pw::trimmed("\t a \t", " "), "\t a \t");
    EXPECT_EQ(pw::trimmedLeft("  a  "), "a  ");
    EXPECT_EQ(pw::trimmedRight("  a  "), "  a");
    EXPECT_EQ(pw::trimmed(" \t "), "");
}

TEST(WindowsPath, SeparatorsAndDriveRoots)
{
    EXPECT_EQ(pw::withNativeSeparators("SVCPACK\\Demo.exe"), "SVCPACK/Demo.exe");
    for (const char* path : {"C:\\x", "c:", "\\\\server\\share", "\\x"})
        EXPECT_TRUE(pw::isWindowsDrivePath(path)) << path;
    for (const char* path : {"x\\y", "/abs", "1:x", ""})
        EXPECT_FALSE(pw::isWindowsDrivePath(path)) << path;
}

} // namespace
