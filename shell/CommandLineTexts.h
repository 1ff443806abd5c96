/*
 * Text keys for the command line's own replies, each giving a section, a key and the built-in
 * text; {1} and {2} mark where the arguments passed to say() are placed in order.
 */
#pragma once
// The command line's own answers around a subcommand's messages.
#include "shell/UserText.h"

namespace pw::clitext {

inline constexpr TextKey kSubcommandSays{"command line", "subcommand says", "packwright {1}：{2}"};
inline constexpr TextKey kCancelled{"command line", "cancelled", "packwright {1}：已取消"};
inline constexpr TextKey kOutputExists{"command line", "output exists", "{1} 已经存在；要替换它请加上 --overwrite。"};
inline constexpr TextKey kReplaceQuestion{"command line", "replace question", "输出文件已经存在。要替换它吗？"};
inline constexpr TextKey kOutOfMemory{"command line", "out of memory", "内存不足"};
inline constexpr TextKey kInternalError{"command line", "internal error", "内部错误：{1}"};
inline constexpr TextKey kUnknownCommand{"command line", "unknown command", "packwright：未知的命令“{1}”"};

} // namespace pw::clitext
