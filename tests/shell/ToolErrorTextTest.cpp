// What a failure box shows of a tool's error output.
#include "shell/ToolErrorText.h"

#include <gtest/gtest.h>

namespace {

TEST(ToolErrorText, KeepsTheLinesThatSaySomethingOnceAndTheLastOfLongOutput)
{
    // 7-Zip says a header, then its cause; and it says it twice
    EXPECT_EQ(pw::reducedToolErrorText("\r\nSystem ERROR:\r\nerrno=28 : No space left on device\r\n\r\n"
                                       "System ERROR:\r\nerrno=28 : No space left on device\r\n"),
              "errno=28 : No space left on device");
    EXPECT_EQ(pw::reducedToolErrorText("  copy: cannot write a.bin  \n"), "copy: cannot write a.bin");
    std::string many;
    for (int i = 1; i <= 20; ++i)
        many += "line " + std::to_string(i) + "\n";
    const std::string kept = pw::reducedToolErrorText(many);
    EXPECT_EQ(kept.rfind("line 13\n", 0), 0u) << kept;
    EXPECT_TRUE(kept.ends_with("line 20")) << kept;
    EXPECT_EQ(pw::reducedToolErrorText("\n \n"), "");
}

} // namespace
