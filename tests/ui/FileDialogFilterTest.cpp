#include "shell/ui/FileDialogFilter.h"

#include <gtest/gtest.h>

using pw::ui::qtNameFilters;

TEST(FileDialogFilter, WindowsFiltersBecomeQtNameFilters)
{
    struct Case {
        const char* windows;
        std::vector<std::string> qt;
    };
    const Case cases[] = {
        {"注册表文件 (*.reg)|*.reg|所有文件 (*.*)|*.*|", {"注册表文件 (*.reg)", "所有文件 (*)"}},
        // The label's own pattern would make Qt ask for a dot in every name.
        {"所有类型的文件(*.*)|*.*", {"所有类型的文件 (*)"}},
        {"整合包 (*.cab)|*.cab|", {"整合包 (*.cab)"}},
        {"Pictures|*.png;*.jpg", {"Pictures (*.png *.jpg)"}},
        {"", {"(*)"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtNameFilters(c.windows), c.qt) << c.windows;
}
