/*
 * Text keys for project-file messages. Each holds a group, a key and a default text, and say()
 * fills {1}, {2} from its argument list. projectFileError nests the location keys: the display
 * path goes through kAtLine, then kAtKey, and kSays joins the result with the cause.
 */
#pragma once
// Why a project file cannot be read or written: the file, line and key, then the cause.
#include "shell/UserText.h"

namespace pw::projectfiletext {

// {1} is the location so far and {2} is the line number; used only when the line is above 0.
inline constexpr TextKey kAtLine{"project file", "at line", "{1}，第 {2} 行"};
// {1} is the location so far and {2} is the key name.
inline constexpr TextKey kAtKey{"project file", "at key", "{1}，键“{2}”"};
// {1} is the full location and {2} is the cause.
inline constexpr TextKey kSays{"project file", "says", "{1}：{2}"};
inline constexpr TextKey kQuoteNotClosed{"project file", "quote not closed", "值以双引号开头，却不以双引号结尾。"};
// The doubled backslashes put a literal \" into the message, the escape that unquoted() accepts.
inline constexpr TextKey kInnerQuote{"project file", "inner quote", "引号内的值中的双引号必须写成 \\\"。"};
inline constexpr TextKey kLoneBackslash{"project file", "lone backslash", "值在引号内以单独的反斜杠结尾。"};
inline constexpr TextKey kHexDigits{"project file", "hex digits", "引号内的值中的 \\x 需要两个十六进制数字。"};
// {1} is the single character after the backslash.
inline constexpr TextKey kUnknownEscape{"project file", "unknown escape", "引号内的值中有未知的转义 \\{1}（已知的有：\\\" \\\\ \\xHH，以及反斜杠加 n、r 或 t）。"};
inline constexpr TextKey kNotUtf8{"project file", "not utf-8", "这一行不是 UTF-8 文字。"};
inline constexpr TextKey kSectionEnd{"project file", "section end", "节名必须以“]”结尾。"};
inline constexpr TextKey kSectionNoName{"project file", "section no name", "这一节没有名称。"};
inline constexpr TextKey kExpectedLine{"project file", "expected line", "这里应是“key = value”、[节] 或注释。"};
inline constexpr TextKey kNoKey{"project file", "no key", "这一行在“=”前面没有键。"};
inline constexpr TextKey kKeyBeforeSection{"project file", "key before section", "键出现在第一个 [节] 之前。"};
inline constexpr TextKey kNoHeader{"project file", "no header", "项目文件以 [packwright] 节开头；这不是 Packwright 项目。"};
// {1} is the format value as written.
inline constexpr TextKey kNoFormatNumber{"project file", "no format number", "“{1}”不是格式编号（应是整数，如 1）。"};
// {1} is the value read and {2} is kProjectFormat.
inline constexpr TextKey kFormatTooNew{"project file", "format too new", "格式 {1} 比这个 Packwright 能读的新（最高 {2}）；请用更新的 Packwright 打开。"};
inline constexpr TextKey kNoPack{"project file", "no pack", "文件中没有整合包：缺少 [inf] 或 [t13] 节。"};
// {1} is the section name with its brackets, as sectionName() builds it.
inline constexpr TextKey kExpectedKind{"project file", "expected kind", "文件头之后应是 [inf] 或 [t13]，而不是 {1}。"};
// {1} is displayPath() of the file; kNotAProject is filled the same way.
inline constexpr TextKey kNoSuchFile{"project file", "no such file", "{1}：没有这个项目文件。"};
inline constexpr TextKey kNotAProject{"project file", "not a project", "{1} 已经存在，而且不是 Packwright 项目；它保持原样。请另选一个名称。"};
// {1} is the bracketed section name and {2} is the line of the first entry.
inline constexpr TextKey kKeyTwice{"project file", "key twice", "这个键在 {1} 中出现了两次（第一次在第 {2} 行）。"};
inline constexpr TextKey kKeyMissing{"project file", "key missing", "{1} 中缺少这个键。"};
// {1} is the bracketed section name and {2} is the comma-separated list of keys the reader was
// asked for.
inline constexpr TextKey kUnknownKey{"project file", "unknown key", "{1} 中有未知的键（认得的有：{2}）。"};
inline constexpr TextKey kNotACode{"project file", "not a code", "“{1}”不是 {2}之一。"};
inline constexpr TextKey kDestinationCodes{"project file", "destination codes", "32 个地址代码"};
inline constexpr TextKey kSetupCodes{"project file", "setup codes", "155 个安装目录代码"};
inline constexpr TextKey kMethod{"project file", "method", "整合方式只能是 1 或 100，不能是“{1}”。"};
inline constexpr TextKey kEmptySource{"project file", "empty source", "源文件夹是空的。"};
inline constexpr TextKey kAdvancedPath{"project file", "advanced path", "高级文件需要一个文件路径，而不是“{1}”。"};
inline constexpr TextKey kPlace{"project file", "place", "位置只能是 desktop、start-menu 或 quick-launch，不能是“{1}”。"};
inline constexpr TextKey kGroupOnlyStartMenu{"project file", "group only start menu", "只有开始菜单中的快捷方式才有 group。"};
inline constexpr TextKey kIsT13{"project file", "is t13", "{1} 是 T-13 项目，不是 INF 整合包项目。"};
inline constexpr TextKey kIsInf{"project file", "is inf", "{1} 是 INF 整合包项目，不是 T-13 项目。"};
inline constexpr TextKey kUnknownInfSection{"project file", "unknown inf section", "未知的节 [{1}]（INF 整合包项目有 [{2}]、[{3}] 和 [{4}]）。"};
inline constexpr TextKey kUnknownT13Section{"project file", "unknown t13 section", "未知的节 [{1}]（T-13 项目只有 [t13]）。"};
inline constexpr TextKey kTarget{"project file", "target", "target 只能是 nlite 或 rvmi，不能是“{1}”。"};
inline constexpr TextKey kCompression{"project file", "compression", "compression 只能是 high 或 none，不能是“{1}”。"};

} // namespace pw::projectfiletext
