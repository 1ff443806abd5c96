/*
 * Tests splitFileSelection, which turns the full paths chosen in a file dialog into a DlgFileInfo:
 * the folder they share with a trailing slash, the count, and the names in the order chosen. Paths
 * from two folders, including a subfolder of the first, or no paths at all give failed.
 */
#include "shell/ui/FileSelection.h"

#include <gtest/gtest.h>

using pw::ui::splitFileSelection;

TEST(FileSelection, OneOrSeveralFilesSplitIntoFolderAndNames)
{
    const pw::DlgFileInfo one = splitFileSelection({"/dir/a.txt"});
    EXPECT_FALSE(one.failed);
    EXPECT_EQ(one.path, "/dir/");
    EXPECT_EQ(one.files, std::vector<std::string>{"a.txt"});

    const pw::DlgFileInfo root = splitFileSelection({"/a.txt"});
    EXPECT_EQ(root.path, "/");
    EXPECT_EQ(root.files, std::vector<std::string>{"a.txt"});

    const pw::DlgFileInfo several = splitFileSelection({"/dir/b.txt", "/dir/a.txt", "/dir/中文.exe"});
    EXPECT_EQ(several.count, 3);
    EXPECT_EQ(several.path, "/dir/");
    EXPECT_EQ(several.files, (std::vector<std::string>{"b.txt", "a.txt", "中文.exe"}));
}

TEST(FileSelection, FilesFromTwoFoldersOrNoneAreRefused)
{
    EXPECT_TRUE(splitFileSelection({"/one/a.txt", "/two/b.txt"}).failed);
    EXPECT_TRUE(splitFileSelection({"/dir/a.txt", "/dir/sub/b.txt"}).failed);
    EXPECT_TRUE(splitFileSelection({}).failed);
}
