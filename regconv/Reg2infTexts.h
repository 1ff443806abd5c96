/*
 * Holds every message the reg2inf converter and its command line can show, each as a TextKey made
 * of the group "reg2inf", a key and the text in Chinese. Numbered placeholders such as {1} and {2}
 * are filled by say() from its argument list, in that order. Some keys hold whole messages and
 * others hold fragments, such as the kKind names or kValueOf, which are set into the placeholders
 * of other messages.
 */
#pragma once
// What the registry converter says: its refusals of an export, line by line, and its
// command line's answers.
#include "shell/UserText.h"

namespace pw::reg::text {

// Three arguments: the place, the line number, then the message itself.
inline constexpr TextKey kAtLine{"reg2inf", "at line", "{1}，第 {2} 行：{3}。"};
inline constexpr TextKey kNotAnExport{"reg2inf", "not an export", "不是注册表导出文件；第一行必须是“{1}”或“{2}”"};
inline constexpr TextKey kUnreadableBytes{"reg2inf", "unreadable bytes", "字节 {1} 无法按 {2} 读取（{3}）"};
inline constexpr TextKey kReadAsUtf8{"reg2inf", "read as utf-8", "没有字节顺序标记的导出文件按 UTF-8 读取，除非它以 REGEDIT4 开头"};
inline constexpr TextKey kUtf16Mark{"reg2inf", "utf-16 mark", "导出文件以 UTF-16 字节顺序标记开头"};
inline constexpr TextKey kUtf8Mark{"reg2inf", "utf-8 mark", "导出文件以 UTF-8 字节顺序标记开头"};
inline constexpr TextKey kRegedit4CodePage{"reg2inf", "regedit4 code page", "REGEDIT4 导出文件按 ANSI 代码页读取，代码页由 PACKWRIGHT_CODEPAGE 设定"};
// The only argument names the file that ended on an odd number of bytes.
inline constexpr TextKey kCutOff{"reg2inf", "cut off", "{1} 不完整：UTF-16 文件的字节数是奇数。"};
inline constexpr TextKey kNulInLine{"reg2inf", "nul in line", "这一行含有 NUL 字符"};
inline constexpr TextKey kContinuationAtEnd{"reg2inf", "continuation at end", "这一行以续行的反斜杠结尾，但文件在这里结束了"};
inline constexpr TextKey kNulInContinuation{"reg2inf", "nul in continuation", "续行含有 NUL 字符"};
inline constexpr TextKey kKeyLineEnd{"reg2inf", "key line end", "键的行必须以“]”结尾"};
inline constexpr TextKey kNoRootKey{"reg2inf", "no root key", "键的行没有写根键"};
inline constexpr TextKey kUnknownRootKey{"reg2inf", "unknown root key", "未知的根键“{1}”"};
inline constexpr TextKey kBadEscape{"reg2inf", "bad escape", "引号内的文字中有错误的转义“\\{1}”（只允许 \\\\ 和 \\\"）"};
inline constexpr TextKey kNoClosingQuote{"reg2inf", "no closing quote", "引号内的文字没有结束的“\"”"};
inline constexpr TextKey kTextAfterValue{"reg2inf", "text after value", "值后面有多余的文字“{1}”"};
inline constexpr TextKey kExpectedEntry{"reg2inf", "expected entry", "这里应是 [方括号] 中的键、引号中的值名或 @，却是“{1}”"};
inline constexpr TextKey kExpectedEquals{"reg2inf", "expected equals", "值名后面应有“=”"};
inline constexpr TextKey kValueUnderDeletion{"reg2inf", "value under deletion", "值位于要删除的键之下"};
inline constexpr TextKey kValueBeforeKey{"reg2inf", "value before key", "值出现在第一个键的行之前"};
inline constexpr TextKey kNoData{"reg2inf", "no data", "值在“=”之后没有数据"};
inline constexpr TextKey kDwordDigits{"reg2inf", "dword digits", "dword 数据必须是 1 到 8 个十六进制数字，却是“{1}”"};
inline constexpr TextKey kHexNForm{"reg2inf", "hex(n) form", "hex(N) 数据必须写成 hex(N):字节"};
inline constexpr TextKey kHexNType{"reg2inf", "hex(n) type", "hex({1}) 中的类型不是十六进制数"};
inline constexpr TextKey kUnknownData{"reg2inf", "unknown data", "未知的值数据“{1}”"};
inline constexpr TextKey kHexCutOff{"reg2inf", "hex cut off", "十六进制数据在逗号之后中断了"};
inline constexpr TextKey kHexEmptyByte{"reg2inf", "hex empty byte", "十六进制数据的两个逗号之间没有字节"};
inline constexpr TextKey kHexNotByte{"reg2inf", "hex not byte", "十六进制数据中的“{1}”不是两个十六进制数字组成的字节"};
// {2} takes one of the kKind texts below, which describe what the path is instead of a regular
// file.
inline constexpr TextKey kCannotConvertKind{"reg2inf", "cannot convert kind", "无法转换 {1}：它是{2}，reg2inf 只读取 .reg 文件。"};
inline constexpr TextKey kKindFolder{"reg2inf", "kind folder", "一个文件夹"};
inline constexpr TextKey kKindFifo{"reg2inf", "kind fifo", "一个命名管道"};
inline constexpr TextKey kKindSocket{"reg2inf", "kind socket", "一个套接字"};
inline constexpr TextKey kKindDevice{"reg2inf", "kind device", "一个设备"};
inline constexpr TextKey kKindOther{"reg2inf", "kind other", "不是普通文件"};
inline constexpr TextKey kConvertedText{"reg2inf", "converted text", "转换后的 INF 文字"};
// AddRegWriter passes the statement's line number and the name of the code page.
inline constexpr TextKey kLineNotInCodePage{"reg2inf", "line not in code page", "无法把第 {1} 行转换为代码页 {2}。"};
// The value name comes first and the key second, the order valueWording passes them in.
inline constexpr TextKey kValueOf{"reg2inf", "value of", "[{2}] 的值“{1}”"};
inline constexpr TextKey kDefaultValueOf{"reg2inf", "default value of", "[{1}] 的默认值"};
inline constexpr TextKey kTheKey{"reg2inf", "the key", "键 [{1}]"};
inline constexpr TextKey kKeyDeletion{"reg2inf", "key deletion", "键的删除 [-{1}]"};
// AddRegWriter fills this with a value or key wording and the line number.
inline constexpr TextKey kWhatAtLine{"reg2inf", "what at line", "{1}（第 {2} 行）"};
inline constexpr TextKey kLongName{"reg2inf", "long name", "它的键名或值名太长，INF 字段放不下"};
inline constexpr TextKey kNoText{"reg2inf", "no text", "它的字节按导出文件的编码不是文字"};
inline constexpr TextKey kTextDoesNotFit{"reg2inf", "text does not fit", "它的文字含有 NUL 或换行，或者太长，INF 文字字段放不下"};
inline constexpr TextKey kTypeTooWide{"reg2inf", "type too wide", "它的类型 {1} 超出了 AddReg 留给类型的 16 位"};
inline constexpr TextKey kTextTooLong{"reg2inf", "text too long", "它的文字太长，INF 文字字段放不下"};
inline constexpr TextKey kCannotDelete{"reg2inf", "cannot delete", "AddReg 无法删除键"};
// Filled by notConverted with the line number, the statement wording and the problem wording.
inline constexpr TextKey kNotExpressed{"reg2inf", "not expressed", "第 {1} 行：{2} 无法用 AddReg 表达（{3}）；它被写成注释。"};
inline constexpr TextKey kInFile{"reg2inf", "in file", "{1}，{2}"};
// Runs once for each warning, after the output file is committed.
inline constexpr TextKey kWarning{"reg2inf", "warning", "packwright reg2inf：警告：{1}"};
inline constexpr TextKey kUnknownSwitch{"reg2inf", "unknown switch", "未知的开关“{1}”"};
inline constexpr TextKey kNeedsW{"reg2inf", "needs -w", "必须给出开关 -w"};
inline constexpr TextKey kNeedsFiles{"reg2inf", "needs files", "需要一个输入 .reg 文件和一个输出文件"};
// Printed for --help or -h, and also given to runSubcommand.
inline constexpr TextKey kUsage{
    "reg2inf", "usage",
    "用法：packwright reg2inf -w [-t] IN.reg OUT\n"
    "\n"
    "把注册表导出文件（REGEDIT4 或 5.00 版）转换为 INF 文件，其 Reg_AddReg 节中\n"
    "每个值一行 AddReg。\n"
    "  -w  写 INF AddReg 格式（必须）\n"
    "  -t  在 AddReg 节之后加上 [Strings] 节\n"};

} // namespace pw::reg::text
