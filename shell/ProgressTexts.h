/*
 * Text keys for the progress display, each holding a group, a key and a default text, plus
 * stepText and clockText declarations.
 */
#pragma once
// The words a progress display uses, and times as a clock shows them.
#include "shell/ProgressSnapshot.h"
#include "shell/UserText.h"

#include <chrono>
#include <string>

namespace pw {

inline constexpr TextKey kScanStepText{"progress", "scan", "扫描软件路径"};
inline constexpr TextKey kCopyStepText{"progress", "copy", "复制程序文件"};
inline constexpr TextKey kInnerCabinetStepText{"progress", "inner cabinet", "生成内部CAB文件"};
inline constexpr TextKey kOuterCabinetStepText{"progress", "outer cabinet", "生成整合包"};
inline constexpr TextKey kPackingStepText{"progress", "packing", "压缩程序文件"};
inline constexpr TextKey kJoiningStepText{"progress", "joining", "合成安装程序"};
// Shares its default text with kOuterCabinetStepText but has a key of its own, so a language file
// can tell the two steps apart.
inline constexpr TextKey kFinalArchiveStepText{"progress", "final archive", "生成整合包"};
inline constexpr TextKey kElapsedText{"progress", "elapsed", "已用时间"};
inline constexpr TextKey kRemainingText{"progress", "remaining", "剩余时间"};
inline constexpr TextKey kCancelText{"progress", "cancel", "取消"};
// Shown before a cancel; kCancelledText is shown once it is done.
inline constexpr TextKey kCancelQuestionText{"progress", "cancel question", "要停止运行吗？本次运行已生成的文件都将删除。"};
inline constexpr TextKey kCancelledText{"progress", "cancelled", "已取消：本次运行没有留下任何文件。"};

const TextKey& stepText(RunStep step);

// 0:07, 12:34, 1:02:03.
std::string clockText(std::chrono::milliseconds time);

} // namespace pw
