/*
 * Tests pw::getDlgFileInfo, which splits a file dialog's value against the dialog's current folder
 * into a path ending in the separator, a count and the chosen names. The value is either one full
 * path or, for a multiple selection, the folder followed by NUL-separated names. A value that does
 * not lie under the folder, or that holds an empty name or none, gives failed with every other
 * field left empty. The count is kept to what a signed 16-bit number holds.
 */
#include "shell/ui/DlgFileInfo.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

TEST(DlgFileInfo, SplitsSingleAndMultipleSelections)
{
    // Each case has the value as the dialog hands it over, the current folder, and the path and
    // names expected; values with the s suffix are std::string literals, so their embedded NULs
    // stay in the string instead of ending it.
    const struct {
        std::string value;
        std::string folder;
        std::string path;
        std::vector<std::string> files;
    } cases[] = {
        {"/dir/a.txt", "/dir", "/dir/", {"a.txt"}},
        {"/a.txt", "/", "/", {"a.txt"}},
        {"/dir\0a.txt\0b.txt"s, "/dir", "/dir/", {"a.txt", "b.txt"}},
        {"/dir/\0b.txt\0a.txt"s, "/dir/", "/dir/", {"b.txt", "a.txt"}}, // selection order kept
        {"/软件/数据\0中 文.txt\0x"s, "/软件/数据", "/软件/数据/", {"中 文.txt", "x"}},
        {"/dir/sub/a.txt", "/dir", "/dir/", {"sub/a.txt"}}, // still names the right file
    };
    for (const auto& c : cases) {
        const pw::DlgFileInfo info = pw::getDlgFileInfo(c.value, c.folder);
        // Streaming the folder labels which case failed.
        EXPECT_FALSE(info.failed) << c.folder;
        EXPECT_EQ(info.count, static_cast<int>(c.files.size())) << c.folder;
        EXPECT_EQ(info.path, c.path);
        EXPECT_EQ(info.files, c.files);
    }
    // The third argument picks the separator; the cases above rely on the default, which gives '/'
    // paths.
    const pw::DlgFileInfo windows = pw::getDlgFileInfo("C:\\dir\\a.txt", "C:\\dir", '\\');
    EXPECT_EQ(windows.path, "C:\\dir\\");
    EXPECT_EQ(windows.files, std::vector<std::string>{"a.txt"});
}

TEST(DlgFileInfo, ValueNotFromTheCurrentFolderGivesTheErrorResult)
{
    const struct {
        std::string value;
        std::string folder;
    } cases[] = {
        {"/a.txt", "/dir/deeper"},   // shorter than the folder
        {"/other/a.txt", "/dir"},    // same length class, another folder
        {"/dirt/a.txt", "/dir"},     // the folder is only a prefix of a name
        {"/dir", "/dir"},            // no name at all
        {"", "/dir"},
        {"/dir/a.txt", ""},
        {"/dir\0a.txt\0"s, "/dir"},  // a trailing NUL would add an empty name
        {"/dir\0\0a.txt"s, "/dir"},
    };
    for (const auto& c : cases) {
        const pw::DlgFileInfo info = pw::getDlgFileInfo(c.value, c.folder);
        // Streaming value and folder tells which case went wrong, though an embedded NUL ends the
        // printed value early.
        EXPECT_TRUE(info.failed) << c.value << " in " << c.folder;
        EXPECT_EQ(info.count, 0);
        EXPECT_TRUE(info.path.empty());
        EXPECT_TRUE(info.files.empty());
    }
    // These are the built-in message and title of the error box that goes with a failed result.
    EXPECT_EQ(pw::kDlgFileInfoErrorText.builtIn, "GetDlgFileInfo函数执行错误！");
    EXPECT_EQ(pw::kDlgFileInfoErrorTitle.builtIn, "自定义函数错误");
}

TEST(DlgFileInfo, CountIsASixteenBitNumber)
{
    // "/d" followed by 32767 copies of "\0f" is the folder /d holding 32767 names "f", the largest
    // signed 16-bit count.
    std::string many = "/d";
    for (int i = 0; i < 32767; ++i)
        many += "\0f"s;
    EXPECT_EQ(pw::getDlgFileInfo(many, "/d").count, 32767);
    // A 32768th name does not wrap the count to a negative number; the whole value is refused
    // instead.
    EXPECT_TRUE(pw::getDlgFileInfo(many + "\0g"s, "/d").failed);
}
