/*
 * Messages of the cabinet maker, one TextKey each: a group, an English key and the Chinese text.
 * Numbered placeholders {1}, {2} and so on are filled from the list handed to say(), in order;
 * several keys are short phrases that become an argument of another message rather than messages
 * of their own.
 */
#pragma once
// What the cabinet maker says when a cabinet cannot be made as asked.
#include "shell/UserText.h"

namespace pw::cab::text {

inline constexpr TextKey kCannotCreate{"makecab", "cannot create", "无法创建 CAB 文件 {1}：{2}。"};
inline constexpr TextKey kRunEnded{"makecab", "run ended", "启动 makecab 的运行已经结束；{1} 保持原样。"};
inline constexpr TextKey kCannotWrite{"makecab", "cannot write", "无法写入 CAB 文件 {1}：{2}。"};
inline constexpr TextKey kWriteError{"makecab", "write error", "写入错误"};
inline constexpr TextKey kCannotRead{"makecab", "cannot read", "无法读取 {1}：{2}。"};
inline constexpr TextKey kChangedSize{"makecab", "changed size", "制作 CAB 文件期间，文件 {1} 的大小变了。"};
inline constexpr TextKey kTooLarge{"makecab", "too large", "文件 {1} 太大，放不进 CAB 文件（{2} 字节；这种压缩方式最多 {3} 字节）。"};
inline constexpr TextKey kNoFiles{"makecab", "no files", "没有要放进 CAB 文件 {1} 的文件。"};
// {1} is the number of sources found, {2} the per-cabinet limit; checked before any source is
// opened.
inline constexpr TextKey kTooMany{"makecab", "too many", "一个 CAB 文件放不下这么多文件：{1} 个（最多 {2} 个）。"};
inline constexpr TextKey kCabinetTooLarge{"makecab", "cabinet too large", "CAB 文件 {1} 会大于 {2}；只生成一个 CAB 文件，而不是一组。"};
inline constexpr TextKey kMaxDiskSize{"makecab", "max disk size", "MaxDiskSize（{1} 字节）"};
inline constexpr TextKey kCabinetLimit{"makecab", "cabinet limit", "一个 CAB 文件的上限（4 GiB）"};
inline constexpr TextKey kNoSuchFile{"makecab", "no such file", "文件 {1} 不存在。"};
inline constexpr TextKey kNotRegular{"makecab", "not regular", "{1} 不是普通文件。"};
inline constexpr TextKey kIsFolder{"makecab", "is folder", "{1} 是文件夹，不是文件。"};
// {1} is the option as typed, {2} one of the three phrases that follow, which say what the option
// needs.
inline constexpr TextKey kNeeds{"makecab", "needs", "{1} 后面需要{2}。"};
inline constexpr TextKey kNeedsDirectiveFile{"makecab", "needs directive file", "一个指令文件名"};
inline constexpr TextKey kNeedsAssignment{"makecab", "needs assignment", "“Variable=Value”"};
inline constexpr TextKey kNeedsFolder{"makecab", "needs folder", "一个文件夹"};
// Raised for an empty command-line token, which would otherwise be taken as a file name.
inline constexpr TextKey kEmptyArgument{"makecab", "empty argument", "给出了一个空的参数。"};
inline constexpr TextKey kOneDirectiveFile{"makecab", "one directive file", "只能给出一个指令文件 (/f)。"};
inline constexpr TextKey kNamesNoFile{"makecab", "names no file", "“{1}”不是文件名。"};
// Filled with the name and passed to utf8ToAnsi when a file's name is converted to the ANSI code
// page for storing.
inline constexpr TextKey kFileName{"makecab", "file name", "文件名 {1}"};
inline constexpr TextKey kAFileName{"makecab", "a file name", "一个文件名"};
// {1} is the stored name converted back to UTF-8, {2} the source path of the second file with that
// name, compared ignoring letter case.
inline constexpr TextKey kSameName{"makecab", "same name", "两个文件会以同一个名称 {1} 存入 CAB 文件（第二个是 {2}）。"};
// {1} is the cabinet's path, {2} the source it is, {3} either empty or a parenthesised kAtLine for
// a listed source.
inline constexpr TextKey kOwnSource{"makecab", "own source", "CAB 文件 {1} 就是源文件 {2}{3}；CAB 文件不能替换它自己的源文件。"};
inline constexpr TextKey kAtLine{"makecab", "at line", "{1} 第 {2} 行"};
// Wraps the error of a listed source: {3} is that error's own message.
inline constexpr TextKey kAtLineSays{"makecab", "at line says", "{1} 第 {2} 行：{3}"};
// {1} is the first positional argument given alongside /f.
inline constexpr TextKey kArgumentWithF{"makecab", "argument with /f", "有 /f 时不能再给出参数“{1}”。"};
inline constexpr TextKey kListsNoFiles{"makecab", "lists no files", "指令文件 {1} 没有列出任何文件。"};
inline constexpr TextKey kNoSource{"makecab", "no source", "没有给出源文件。"};
// {1} is the third positional argument of the one-file form, which takes at most two.
inline constexpr TextKey kUnexpectedArgument{"makecab", "unexpected argument", "多余的参数“{1}”。"};
inline constexpr TextKey kExpectedAssignment{"makecab", "expected assignment", "{1}：这里应是 Variable=Value，却是“{2}”。"};
inline constexpr TextKey kUnsupportedDirective{"makecab", "unsupported directive", "{1}：不支持的指令“{2}”（只认得 .Set、文件名和 ; 注释）。"};
inline constexpr TextKey kNoClosingQuote{"makecab", "no closing quote", "{1}：带引号的文件名没有结束的引号。"};
inline constexpr TextKey kTextAfterName{"makecab", "text after name", "{1}：文件名后面有多余的文字：“{2}”。"};
inline constexpr TextKey kNotOneName{"makecab", "not one name", "{1}：“{2}”不是一个文件名（含有空格的名称请加双引号）。"};
inline constexpr TextKey kEmptyName{"makecab", "empty name", "{1}：文件名是空的。"};
inline constexpr TextKey kDirectiveBytes{"makecab", "directive bytes", "{1}：字节 {2} 无法按代码页 {3} 读取，指令文件按这个代码页读取。"};
// {1} is where the setting came from, {2} and {3} the name and value as typed, {4} one of the five
// phrases that follow.
inline constexpr TextKey kNotValid{"makecab", "not valid", "{1}：{2}={3} 无效；{4}。"};
// Quantum is a valid CompressionType name, so it gets this message of its own instead of the
// generic kNotValid.
inline constexpr TextKey kQuantum{"makecab", "quantum", "{1}：不支持 Quantum 压缩；请用 LZX、MSZIP 或 NONE。"};
inline constexpr TextKey kCompressionType{"makecab", "compression type", "CompressionType 只能是 LZX、MSZIP 或 NONE"};
inline constexpr TextKey kCompressionMemory{"makecab", "compression memory", "CompressionMemory 是 15 到 21 之间的数"};
inline constexpr TextKey kCompress{"makecab", "compress", "Compress 只能是 on 或 off"};
inline constexpr TextKey kMaxDiskSizeForm{"makecab", "max disk size form", "MaxDiskSize 是字节数（0：不限）"};
inline constexpr TextKey kNameTemplate{"makecab", "name template", "CabinetNameTemplate 指定 CAB 文件名"};
inline constexpr TextKey kNotMade{"makecab", "not made", "CAB 文件 {1} 没有生成：{2}"};
inline constexpr TextKey kFileCount{"makecab", "file count", "读回时有 {1} 个文件，而不是 {2} 个。"};
inline constexpr TextKey kOtherNameOrSize{"makecab", "other name or size", "第 {1} 个文件读回时的名称或大小与 {2} 不同。"};
inline constexpr TextKey kDoesNotReadBack{"makecab", "does not read back", "无法读回：{1}"};
inline constexpr TextKey kDoesNotReadBackAt{"makecab", "does not read back at", "在 {1} 处无法读回：{2}"};
inline constexpr TextKey kEntry{"makecab", "entry", "{1}（来自 {2}）"};
inline constexpr TextKey kDecodesDifferently{"makecab", "decodes differently", "{1} 解码后与源文件不同（{2} 字节，CRC-32 {3}；源文件 {4} 字节，CRC-32 {5}）。"};
// Printed to standard output for /?, /h or --help; the CabinetNameTemplate default of "*.cab"
// becomes the 1.cab given here.
inline constexpr TextKey kUsage{
    "makecab", "usage",
    "用法：packwright makecab /f DIRECTIVES [/v[n]] [/d Var=Value ...]\n"
    "      packwright makecab [/d Var=Value ...] [/l DIR] SOURCE [DESTINATION]\n"
    "\n"
    "制作一个 CAB 文件，和 makecab.exe 一样。指令文件每行列出一个源文件（带引号或不带；\n"
    "以不含文件夹的文件名存入），可以有“.Set Var=Value”行和“; 注释”；它按 ANSI 代码页\n"
    "读取（PACKWRIGHT_CODEPAGE，默认 936）。\n"
    "\n"
    "变量：CompressionType=LZX|MSZIP|NONE  CompressionMemory=15..21（LZX 窗口）\n"
    "  Compress=on|off  MaxDiskSize=BYTES（0：不限）  DiskDirectoryTemplate=DIR\n"
    "  CabinetNameTemplate=NAME（默认 1.cab；可以是绝对路径）\n"
    "单文件形式把 SOURCE 压缩为 DESTINATION（默认：SOURCE 的扩展名最后一个字符\n"
    "换成“_”）。\n"};

} // namespace pw::cab::text
