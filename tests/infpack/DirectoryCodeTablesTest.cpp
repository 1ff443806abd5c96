#include "infpack/DirectoryCodeTables.h"

#include <gtest/gtest.h>

namespace {

struct RowCase {
    std::size_t row;
    const char* code;
    const char* description;
};

TEST(DestinationCodeTable, RowsKeepTheirExactTextAndOrder)
{
    const auto table = pw::destinationCodeTable();
    ASSERT_EQ(table.size(), 32u);
    const RowCase cases[] = {
        {0, "16422", "Program Files(默认)"},
        {1, "01", "定义INF文件路径"},
        {3, "11", "%windows%\\system32"},
        {2, "10", "%windir%"},
        {19, "-1", "输入完整路径"},
        {22, "16408", "All Users\\Strrt Menu\\Programs\\Startup"},
        {26, "x", "无效定义"},
        {31, "16438", "All Users\\Documents\\My Pictures"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pw::selectedCode(table, c.row), c.code) << "row " << c.row;
        EXPECT_EQ(pw::describeRow(table, c.row), c.description) << "row " << c.row;
    }
}

TEST(SetupDirCodeTable, RowsKeepTheirExactTextOrderAndDuplicates)
{
    const auto table = pw::setupDirCodeTable();
    ASSERT_EQ(table.size(), 155u);
    const RowCase cases[] = {
        {0, "1", "\\windows\\"},
        {1, "2", "\\windows\\system32"},
        {54, "58", "\\windows\\%MUI_PRIMARY_LANG_ID_DIR%"},
        {93, "127", "\\windows\\ime"},
        {95, "130", "\\windows\\ime"},
        {96, "133", "\\windows\\System32\\IME\\PINTLGNT"},
        {108, "252", "\\windows\\system32\\Macromed\\Flash"},
        {109, "700", "\\windows\\system32\\mui\\0401"},
        {115, "706", "\\windows\\system32\\mui\\040b"},
        {116, "707", "\\windows\\system32\\mui\\040C"},
        {131, "722", "\\windows\\system32\\mui\\0C0A"},
        {146, "737", "\\windows\\system32\\mui\\081a"},
        {147, "204", "\\windows\\System32\\IME\\PINTLGNT"},
        {154, "1981", "\\windows\\Web\\Wallpaper"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pw::selectedCode(table, c.row), c.code) << "row " << c.row;
        EXPECT_EQ(pw::describeRow(table, c.row), c.description) << "row " << c.row;
    }
    // the language rows run 700..737 without a gap
    for (std::size_t k = 0; k < 38; ++k)
        EXPECT_EQ(pw::selectedCode(table, 109 + k), std::to_string(700 + k));
}

TEST(DestinationCodeTable, AddWithoutSelectionStoresTheDefault)
{
    EXPECT_EQ(pw::selectedCode(pw::destinationCodeTable(), std::nullopt), "");
    EXPECT_EQ(pw::destinationCodeForAdd(std::nullopt), "16422");
    EXPECT_EQ(pw::destinationCodeForAdd(1), "01");
    EXPECT_EQ(pw::destinationCodeForAdd(26), "x");
    EXPECT_EQ(pw::kDefaultDestinationDescription, "(默认)16422代码,系统路径:Program Files");
}

TEST(CodeTables, FindCodeRowMatchesExactTextOnly)
{
    EXPECT_EQ(pw::findCodeRow(pw::destinationCodeTable(), "01"), 1u);
    EXPECT_EQ(pw::findCodeRow(pw::destinationCodeTable(), "1"), std::nullopt);
    EXPECT_EQ(pw::findCodeRow(pw::destinationCodeTable(), "X"), std::nullopt);
    EXPECT_EQ(pw::findCodeRow(pw::setupDirCodeTable(), "1981"), 154u);
    EXPECT_EQ(pw::findCodeRow(pw::setupDirCodeTable(), "16422"), std::nullopt);
}

} // namespace
