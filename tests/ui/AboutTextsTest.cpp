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

// The texts go to Windows-style labels and boxes: CR LF breaks only, and the start
// window names the two tools the packs are for.
TEST(AboutTexts, WindowsLineBreaksAndTheToolsNamed)
{
    for (const std::string& text : {pw::ui::startWindowAboutText(), pw::ui::aboutBoxText()}) {
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r')) << text;
        EXPECT_GT(crLfLines(text).size(), 1u);
    }
    const std::string start = pw::ui::startWindowAboutText();
    EXPECT_NE(start.find("nLite"), std::string::npos);
    EXPECT_NE(start.find("RVM Integrator"), std::string::npos);
}
