/*
 * Checks that convertConfigToUtf8 rewrites config.txt in place from the code page to UTF-8 behind
 * a byte order mark, does nothing when the file is absent, and on bytes the code page cannot
 * decode throws a UserError naming the file and leaves the file byte for byte as it was.
 */
#include "shell/CodePage.h"
#include "t13/ConfigUtf8.h"
#include "shell/UserError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using pwtest::readFile;
using pwtest::writeFile;

TEST(ConfigUtf8, ByteOrderMarkThenTheTextInUtf8)
{
    const std::string ascii = ";!@Install@!UTF-8!\r\nGUIMode=\"1\"\r\n;!@InstallEnd@!\r\n";
    const std::string chinese = "ExtractTitle=\"程序正在解压安装中...\"\r\nInstallPath=\"%TEMP%\\\\演示\"\r\n";
    // The empty text still gains the three-byte mark.
    for (const std::string& text : {ascii, chinese, std::string()}) {
        pwtest::TempDir folder;
        writeFile(folder / "config.txt", pw::utf8ToAnsi(text, "config"));
        pw::t13::convertConfigToUtf8(folder.path());
        EXPECT_EQ(readFile(folder / "config.txt"), "\xEF\xBB\xBF" + text);
        // Exactly one entry afterwards: no temporary or backup file is left beside config.txt.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
    }
}

TEST(ConfigUtf8, MissingFileIsSkipped)
{
    pwtest::TempDir folder;
    EXPECT_NO_THROW(pw::t13::convertConfigToUtf8(folder.path()));
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(ConfigUtf8, TextOutsideTheCodePageLeavesTheFileAsItWas)
{
    pwtest::TempDir folder;
    const std::string broken = "GUIMode=\"1\"\r\n\x81"; // a lead byte with no trail byte
    writeFile(folder / "config.txt", broken);
    try {
        pw::t13::convertConfigToUtf8(folder.path());
        FAIL() << "no error";
    } catch (const pw::UserError& e) {
        EXPECT_NE(std::string(e.what()).find("config.txt"), std::string::npos) << e.what();
    }
    EXPECT_EQ(readFile(folder / "config.txt"), broken);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}
