/*
 * Fixed Chinese texts that the T-13 Generate shows: refusals, the save dialog filter, and the
 * success and failure messages with their titles.
 */
#pragma once
// The fixed texts the T-13 Generate shows, as the Chinese interface has them.
#include "shell/UserText.h"

namespace pw::t13::text {

inline constexpr TextKey kNameMissing{"t13 messages", "name missing", "请输入软件名称信息。"};
inline constexpr TextKey kVersionMissing{"t13 messages", "version missing", "请输入软件版本号。"};
inline constexpr TextKey kProgramsMissing{"t13 messages", "programs missing", "请加入您要生成的程序"};
inline constexpr TextKey kSaveFilter{"t13 messages", "save filter", "整合包 (*.7z)|*.7z|"};
inline constexpr TextKey kMade{"t13 messages", "made", "*********************T13整合包生成成功****************"};
inline constexpr TextKey kMadeTitle{"t13 messages", "made title", "生成成功"};
// Generate puts this first in its failure messages, followed on a new line by the reason or error
// when there is one.
inline constexpr TextKey kNotMade{"t13 messages", "not made", "******Sorry。T13整合包生成失败，请您检查程序好再重新制作******"};
inline constexpr TextKey kNotMadeTitle{"t13 messages", "not made title", "整合包生成失败了"};

} // namespace pw::t13::text
