/*
 * Checks both directions of the ANSI conversion: Chinese text survives a round trip through GBK,
 * and a character GBK cannot hold raises a UserError that names the given description.
 */
#include "shell/CodePage.h"
#include "shell/UserError.h"

#include <gtest/gtest.h>

TEST(CodePage, ChineseRoundTripsThroughGbk)
{
    const std::string text = "提取文件";
    const std::string gbk = pw::utf8ToAnsi(text, "t");
    EXPECT_EQ(gbk, "\xCC\xE1\xC8\xA1\xCE\xC4\xBC\xFE");
    EXPECT_EQ(pw::ansiToUtf8(gbk, "t"), text);
}

TEST(CodePage, UnrepresentableCharacterIsAnErrorNamingTheText)
{
    try {
        pw::utf8ToAnsi("caf\xC3\xA9 \xF0\x9F\x98\x80", "the file name smile.txt");
        FAIL() << "no error";
    } catch (const pw::UserError& e) {
        EXPECT_NE(std::string(e.what()).find("the file name smile.txt"), std::string::npos);
    }
}
