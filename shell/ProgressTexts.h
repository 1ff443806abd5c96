#pragma once
// The words a progress display uses: each step's key in the language files' [progress]
// section with its built-in English and Chinese, and times as a clock shows them.
#include "shell/ProgressSnapshot.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

struct ProgressText {
    std::string_view key;     // in the [progress] section of a language file
    std::string_view english; // the command line's words
    std::string_view chinese; // the busy window's design text
};

ProgressText stepText(RunStep step);

inline constexpr ProgressText kElapsedText{"elapsed", "elapsed", "已用时间"};
inline constexpr ProgressText kRemainingText{"remaining", "left", "剩余时间"};
inline constexpr ProgressText kCancelText{"cancel", "Cancel", "取消"};
inline constexpr ProgressText kCancelQuestionText{"cancel question",
                                                  "Stop the run? Everything it has made so far is removed.",
                                                  "要停止运行吗？本次运行已生成的文件都将删除。"};
inline constexpr ProgressText kCancelledText{"cancelled", "Cancelled: nothing of this run is kept.",
                                             "已取消：本次运行没有留下任何文件。"};

// Every text above and every step's, once: what the [progress] section of a complete
// language file holds.
std::vector<ProgressText> allProgressTexts();

// 0:07, 12:34, 1:02:03.
std::string clockText(std::chrono::milliseconds time);

} // namespace pw
