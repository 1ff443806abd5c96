/*
 * Checks the destination and setup directory code tables for their row counts, for the form of
 * each code and description, for exact-text lookup, and for the code that Add stores when no row
 * is selected.
 */
#include "infpack/DirectoryCodeTables.h"

#include <gtest/gtest.h>

namespace {

// A code lands in the INF as a directory id: a number, or one of the two specials the
// editor offers (-1: a full path typed by the user; x: no definition).
bool isDirectoryId(const std::string& code)
{
    // The two specials are accepted before the digit check; an empty code is refused explicitly
    // because find_first_not_of on an empty string also returns npos.
    if (code == "-1" || code == "x")
        return true;
    return !code.empty() && code.find_first_not_of("0123456789") == std::string::npos;
}

TEST(CodeTables, EveryRowHasADirectoryIdAndADescription)
{
    for (const auto& table : {pw::destinationCodeTable(), pw::setupDirCodeTable()})
        for (std::size_t row = 0; row < table.size(); ++row) {
            EXPECT_TRUE(isDirectoryId(pw::selectedCode(table, row))) << "row " << row;
            EXPECT_FALSE(pw::describeRow(table, row).empty()) << "row " << row;
        }
    // These sizes are the 32 and 155 that the project-file refusal messages quote.
    EXPECT_EQ(pw::destinationCodeTable().size(), 32u);
    EXPECT_EQ(pw::setupDirCodeTable().size(), 155u);
}

TEST(SetupDirCodeTable, LanguageFoldersRunWithoutAGap)
{
    const auto table = pw::setupDirCodeTable();
    const auto first = pw::findCodeRow(table, "700");
    ASSERT_TRUE(first.has_value());
    // 38 rows in a row starting at code 700 hold 700 to 737, so row index minus 700's row plus 700
    // gives the code.
    for (std::size_t k = 0; k < 38; ++k)
        EXPECT_EQ(pw::selectedCode(table, *first + k), std::to_string(700 + k));
}

TEST(DestinationCodeTable, AddWithoutSelectionStoresTheDefault)
{
    // With no row chosen, selectedCode returns an empty string, but destinationCodeForAdd puts the
    // default 16422 in its place; row 1 gives "01" and row 26 gives "x".
    EXPECT_EQ(pw::selectedCode(pw::destinationCodeTable(), std::nullopt), "");
    EXPECT_EQ(pw::destinationCodeForAdd(std::nullopt), "16422");
    EXPECT_EQ(pw::destinationCodeForAdd(1), "01");
    EXPECT_EQ(pw::destinationCodeForAdd(26), "x");
    EXPECT_EQ(pw::kDefaultDestinationDescription.builtIn, "(默认)16422代码,系统路径:Program Files");
}

TEST(CodeTables, FindCodeRowMatchesExactTextOnly)
{
    // The match is on exact text: "1" does not find "01", "X" does not find "x", and 16422 is
    // found in the destination table but not in the setup table.
    EXPECT_EQ(pw::findCodeRow(pw::destinationCodeTable(), "01"), 1u);
    EXPECT_EQ(pw::findCodeRow(pw::destinationCodeTable(), "1"), std::nullopt);
    EXPECT_EQ(pw::findCodeRow(pw::destinationCodeTable(), "X"), std::nullopt);
    EXPECT_EQ(pw::findCodeRow(pw::setupDirCodeTable(), "1981"), 154u);
    EXPECT_EQ(pw::findCodeRow(pw::setupDirCodeTable(), "16422"), std::nullopt);
}

} // namespace
