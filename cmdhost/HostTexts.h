/*
 * Message keys of the command host: each TextKey holds a group, a name and the Chinese text, and
 * say() fills the numbered placeholders {1}, {2} and {3} from its arguments in order. Full
 * messages end with punctuation; several keys are bare phrases that fill a reason slot of another
 * message.
 */
#pragma once
// What the command host says when a command line cannot run as written.
#include "shell/UserText.h"

namespace pw::cmd::text {

// {1} is the word after exit or exit /b that was not a number.
inline constexpr TextKey kNotANumber{"command host", "not a number", "exit：“{1}”不是数字。"};
inline constexpr TextKey kCmdForm{"command host", "cmd form", "cmd：只认得“cmd /c COMMAND”。"};
inline constexpr TextKey kEchoForm{"command host", "echo form", "echo：只认得“echo off”和“echo on”。"};
// {1} is the first word as written. The commands listed here repeat dispatch's known list, so
// adding a command means updating this text and kUsage.
inline constexpr TextKey kUnknownCommand{"command host", "unknown command", "“{1}”不是这个命令解释器能运行的命令（它认得 .bat 文件、makecab.exe、reg2inf.exe、7z、copy /b、rd /s /q、cmd /c）。"};
// {1} is the word as written and {2} receives kDisableToolsVariable.
inline constexpr TextKey kSwitchedOff{"command host", "switched off", "“{1}”不可用（已被 {2} 关闭）。"};
inline constexpr TextKey kEmptyPath{"command host", "empty path", "给出的路径是空的。"};
// {1} is the raw word that hostPath refused.
inline constexpr TextKey kDrivePath{"command host", "drive path", "“{1}”是 Windows 的盘符路径，在这个系统上不代表任何位置。"};
inline constexpr TextKey kNoBatchFile{"command host", "no batch file", "批处理文件 {1} 不存在。"};
inline constexpr TextKey kBatchTooDeep{"command host", "batch too deep", "批处理文件 {1} 被太多层批处理文件接连启动。"};
// A label naming the file rather than a sentence; it is passed to ansiToUtf8 along with the file's
// bytes.
inline constexpr TextKey kBatchText{"command host", "batch text", "批处理文件 {1}"};
inline constexpr TextKey kDirectiveText{"command host", "directive text", "指令文件 {1}"};
inline constexpr TextKey kCopySwitch{"command host", "copy switch", "copy：不支持开关 {1}（请用 copy /b）。"};
inline constexpr TextKey kCopyNoSource{"command host", "copy no source", "copy：没有给出源文件。"};
inline constexpr TextKey kCopyPlus{"command host", "copy plus", "copy：“+”后面必须是文件名。"};
inline constexpr TextKey kCopyNoDestination{"command host", "copy no destination", "copy：没有给出目标。"};
// {1} is the destination word and {2} the word after it.
inline constexpr TextKey kCopyTwoDestinations{"command host", "copy two destinations", "copy：给出了不止一个目标（“{1}”、“{2}”）；含有空格的名称要加双引号。"};
inline constexpr TextKey kCopyByteWise{"command host", "copy byte-wise", "copy：只支持按字节合并文件（copy /b）。"};
inline constexpr TextKey kCopyCannotRead{"command host", "copy cannot read", "copy：无法读取 {1}：{2}。"};
inline constexpr TextKey kCopyReadFailed{"command host", "copy read failed", "copy：无法读取 {1}。"};
inline constexpr TextKey kCopyNoFile{"command host", "copy no file", "copy：文件 {1} 不存在。"};
inline constexpr TextKey kCopyCannotCreate{"command host", "copy cannot create", "copy：无法创建 {1}：{2}。"};
inline constexpr TextKey kCopyDiskFull{"command host", "copy disk full", "copy：无法写入 {1}（磁盘满了吗？）。"};
inline constexpr TextKey kCopyRunEnded{"command host", "copy run ended", "copy：启动这个命令的运行已经结束；{1} 保持原样。"};
inline constexpr TextKey kCopyCannotWrite{"command host", "copy cannot write", "copy：无法写入 {1}：{2}。"};
// {1} is the name given to rd and {2} a reason; the keys from kRdAbsolute to kRdLink and kRdItself
// are phrases without closing punctuation, shaped for such a reason slot.
inline constexpr TextKey kRdRefused{"command host", "rd refused", "rd：拒绝删除“{1}”：{2}。"};
inline constexpr TextKey kRdAbsolute{"command host", "rd absolute", "绝对路径在当前文件夹之外"};
inline constexpr TextKey kRdOnlyInside{"command host", "rd only inside", "只能删除当前文件夹内的文件夹"};
inline constexpr TextKey kRdUp{"command host", "rd up", "“..”会走出当前文件夹"};
// {1} is a path.
inline constexpr TextKey kRdLink{"command host", "rd link", "{1} 是符号链接"};
inline constexpr TextKey kRdNoFolder{"command host", "rd no folder", "rd：文件夹 {1} 不存在。"};
inline constexpr TextKey kRdItself{"command host", "rd itself", "那就是当前文件夹本身"};
inline constexpr TextKey kRdNotAFolder{"command host", "rd not a folder", "rd：{1} 不是文件夹。"};
inline constexpr TextKey kRdNothing{"command host", "rd nothing", "rd：没有给出文件夹。"};
inline constexpr TextKey kRdCannotRemove{"command host", "rd cannot remove", "rd：无法删除 {1}：{2}。"};
// These texts spell out the 7z switches and commands the host lets through; the wording must
// change with that set.
inline constexpr TextKey kSevenZipSwitch{"command host", "7z switch", "7z：拒绝开关 {1}；这个命令解释器只传递 -t7z 和 -mx0 到 -mx9。"};
inline constexpr TextKey kSevenZipNoCommand{"command host", "7z no command", "7z：没有给出命令。"};
inline constexpr TextKey kSevenZipCommand{"command host", "7z command", "7z：拒绝命令“{1}”；这个命令解释器只运行 a（添加）、l（列出）和 t（测试）。"};
inline constexpr TextKey kSevenZipNoArchive{"command host", "7z no archive", "7z：没有给出压缩包。"};
inline constexpr TextKey kSevenZipMissing{"command host", "7z missing", "7z：在 PATH 中找不到 7-Zip (7zz)；请安装 7zip 软件包。"};
// {1} is the tool name given to checkWriteTarget ("copy", "makecab", "reg2inf"), {2} the path and
// {3} a reason phrase such as the two that follow; in kOutsideFolder {1} is the current folder.
inline constexpr TextKey kWriteRefused{"command host", "write refused", "{1}：拒绝写入 {2}：{3}。"};
inline constexpr TextKey kOutsideFolder{"command host", "outside folder", "它在当前文件夹 {1} 之外，也不是这次运行的输出"};
inline constexpr TextKey kSymbolicLink{"command host", "symbolic link", "它是符号链接，可能指向当前文件夹之外"};
inline constexpr TextKey kNoCommandLine{"command host", "no command line", "没有给出命令行"};
// {1} is the system text of the error from current_path.
inline constexpr TextKey kNoCurrentFolder{"command host", "no current folder", "当前文件夹不可用：{1}。"};
// Printed by `packwright cmd --help` and handed to runSubcommand as the usage text.
inline constexpr TextKey kUsage{
    "command host", "usage",
    "用法：packwright cmd COMMAND-LINE\n"
    "在当前文件夹中按生成器写出的样子运行一个 Windows 命令行：\n"
    ".bat 文件、makecab.exe、reg2inf.exe、7z (7zz)、copy /b A + B DEST、\n"
    "rd /s /q .\\NAME（只限当前文件夹之内）或 cmd /c COMMAND。\n"
    "命令只在当前文件夹内写入，或写入 PACKWRIGHT_RUN_OUTPUT 指定的路径\n"
    "（启动这个命令解释器的运行的输出）。\n"
    "不交给任何 shell。PACKWRIGHT_DISABLE_TOOLS=makecab,7z,... 使这些工具不可用。\n"};

} // namespace pw::cmd::text
