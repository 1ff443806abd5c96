/*
 * Holds the texts the shortcut code uses to refuse input, as TextKeys that each have a section, a
 * key and a default Chinese text. The markers {1}, {2} and {3} take the values the caller passes
 * to say, in order. The field keys at the end are not messages of their own; they are the field
 * names that fill {1} in the line-break and quote messages.
 */
#pragma once
// Why the shortcut editor's Get or Add (and `packwright inf --shortcut`) refuses.
#include "shell/UserText.h"

namespace pw::shortcuttext {

// {1} is the file's display path.
inline constexpr TextKey kOutsideSources{
    "shortcut messages", "outside sources",
    "“{1}”不在整合包的任何源文件夹内。本机的路径在安装后的 Windows 上没有意义：请先把程序所在的文件夹添加为源文件夹，再从中选择文件。"};
// {1} is the file, {2} the source folder and {3} its code, in the order installedProgramFileFields
// passes them.
inline constexpr TextKey kCodeNamesNoFolder{
    "shortcut messages", "code names no folder",
    "“{1}”位于源文件夹“{2}”内，它的地址代码 {3} 在安装后的 Windows 上不代表任何文件夹。请给这个文件夹一个代码，如 16422 (Program Files)。"};
inline constexpr TextKey kNoName{"shortcut messages", "no name", "快捷方式没有名称。请输入它要显示的名称，再点击添加。"};
inline constexpr TextKey kNoTarget{"shortcut messages", "no target",
                                   "快捷方式没有目标。请用“获取”选择源文件夹中的程序，再点击添加。"};
inline constexpr TextKey kLocalTarget{
    "shortcut messages", "local target",
    "快捷方式的目标“{1}”是本机的路径，在安装后的 Windows 上没有意义。请用“获取”选择源文件夹中的程序，或按安装后的 Windows 填写路径（如 %16422%\\MyApp\\myapp.exe）。"};
inline constexpr TextKey kLocalStartIn{
    "shortcut messages", "local start in",
    "快捷方式的起始位置“{1}”是本机的路径，在安装后的 Windows 上没有意义。请用“获取”选择源文件夹中的程序，或按安装后的 Windows 填写路径（如 %16422%\\MyApp）。"};
// {1} takes one of the field names below, said in the current language.
inline constexpr TextKey kFieldLineBreak{
    "shortcut messages", "field line break", "快捷方式的{1}含有换行，会把它在 INF 文件中的那一行断开。请删除换行后再添加。"};
inline constexpr TextKey kFieldQuote{
    "shortcut messages", "field quote", "快捷方式的{1}含有双引号（\"），会破坏它在 INF 文件中那一行的引号。请删除后再添加。"};
inline constexpr TextKey kFieldFolder{"shortcut messages", "field folder", "所在文件夹"};
inline constexpr TextKey kFieldTarget{"shortcut messages", "field target", "目标"};
inline constexpr TextKey kFieldStartIn{"shortcut messages", "field start in", "起始位置"};
inline constexpr TextKey kFieldArguments{"shortcut messages", "field arguments", "运行参数"};
inline constexpr TextKey kFieldDescription{"shortcut messages", "field description", "描述"};
inline constexpr TextKey kFieldName{"shortcut messages", "field name", "名称"};

} // namespace pw::shortcuttext
