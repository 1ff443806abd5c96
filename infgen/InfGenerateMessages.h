#pragma once
// The fixed texts of the INF pack's Generate.
#include <string_view>

namespace pw::inftext {

inline constexpr std::string_view kSaveFilter = "整合包 (*.cab)|*.cab|";
inline constexpr std::string_view kInnerCabinetFailed = "CAB整合包文件提取失败，请重新选择，请查看文件是否被占用。";
inline constexpr std::string_view kPackMade = "恭喜！整合包生成成功！";
inline constexpr std::string_view kPackNotMade = "整合包生成失败！请重新检查完毕之后再生成。";

} // namespace pw::inftext
