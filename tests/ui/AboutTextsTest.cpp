#include "shell/ui/AboutTexts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<std::string> crLfLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 2;
    }
}

} // namespace

TEST(AboutTexts, StartWindowTextHasItsLineStructure)
{
    const std::string text = pw::ui::startWindowAboutText();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'))
        << "every line break is CR LF";
    const auto lines = crLfLines(text);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].rfind("此工具能够将软件生成为nLite 和RVM Integrator _用的软件整合包", 0), 0u);
    EXPECT_EQ(lines[1], "");
    EXPECT_FALSE(lines[2].empty());
    EXPECT_EQ(lines[3].find_first_not_of(' '), 40u);
    EXPECT_EQ(lines[4] + lines[5] + lines[6], "");
    EXPECT_EQ(lines[7], std::string(13, ' ') + "此版本为最后一版本。不再更新。");
    EXPECT_FALSE(lines[8].empty());
}

TEST(AboutTexts, AboutBoxHasFiveLines)
{
    const auto lines = crLfLines(pw::ui::aboutBoxText());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "意见反馈:");
    EXPECT_EQ(lines[3], "教程及相关信息请登录我博客");
}
