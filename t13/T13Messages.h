#pragma once
// The fixed texts the T-13 Generate shows, as the Chinese interface has them.
#include <string_view>

namespace pw::t13::text {

inline constexpr std::string_view kNameMissing = "请输入软件名称信息。";
inline constexpr std::string_view kVersionMissing = "请输入软件版本号。";
inline constexpr std::string_view kProgramsMissing = "请加入您要生成的程序";
inline constexpr std::string_view kSaveFilter = "整合包 (*.7z)|*.7z|";
inline constexpr std::string_view kMade = "*********************T13整合包生成成功****************";
inline constexpr std::string_view kMadeTitle = "生成成功";
inline constexpr std::string_view kNotMade = "******Sorry。T13整合包生成失败，请您检查程序好再重新制作******";
inline constexpr std::string_view kNotMadeTitle = "整合包生成失败了";

} // namespace pw::t13::text
