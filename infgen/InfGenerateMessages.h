#pragma once
// The fixed texts of the INF pack's Generate.
#include "shell/UserText.h"

namespace pw::inftext {

inline constexpr TextKey kSaveFilter{"inf messages", "save filter", "整合包 (*.cab)|*.cab|"};
inline constexpr TextKey kInnerCabinetFailed{"inf messages", "inner cabinet failed",
                                             "CAB整合包文件提取失败，请重新选择，请查看文件是否被占用。"};
inline constexpr TextKey kPackMade{"inf messages", "made", "恭喜！整合包生成成功！"};
inline constexpr TextKey kPackNotMade{"inf messages", "not made", "整合包生成失败！请重新检查完毕之后再生成。"};

} // namespace pw::inftext
