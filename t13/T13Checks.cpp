/*
 * Checks a T-13 package, its output path and its SFX module before anything is written, and
 * returns the first problem as a user message or nothing. packageProblem runs the name, version
 * and program checks in a fixed order. It walks each program entry with programEntryItems so that
 * unpackable items are refused early, and ends with the unattended check. The text checks look for
 * what would break the batch file, svcpack.inf or the ANSI code page the Windows files use.
 * sfxModuleProblem finds the module through SfxModulePlaces and then inspects its bytes.
 */
#include "t13/T13Checks.h"

#include "t13/ProgramEntryItems.h"
#include "t13/SfxModulePlaces.h"
#include "t13/T13Messages.h"
#include "t13/T13WorkFiles.h"

#include "shell/AsciiText.h"
#include "shell/CodePage.h"
#include "shell/FileOps.h"
#include "shell/SystemErrorText.h"
#include "shell/UserError.h"
#include "shell/WindowsPath.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>

namespace pw::t13 {

namespace fs = std::filesystem;

namespace {

constexpr TextKey kNotInCodePage{"t13 checks", "not in code page", "{1}“{2}”含有代码页 {3} 无法表示的字符；整合包的 Windows 文件以该代码页写成。"};
constexpr TextKey kWhatProgramEntry{"t13 checks", "what program entry", "程序条目"};
constexpr TextKey kWhatVersion{"t13 checks", "what version", "版本号"};
constexpr TextKey kWhatExtractPath{"t13 checks", "what extract path", "解压路径"};
constexpr TextKey kWhatRunCommand{"t13 checks", "what run command", "运行命令"};
constexpr TextKey kWhatName{"t13 checks", "what name", "软件名"};
constexpr TextKey kWhatOutput{"t13 checks", "what output", "输出路径"};
constexpr TextKey kEmptyEntry{"t13 checks", "empty entry", "有一个程序条目是空的（取消了文件夹选择？）。请删除它：空条目会把整个文件系统打包。"};
constexpr TextKey kEntryQuote{"t13 checks", "entry quote", "程序条目“{1}”含有换行或双引号，批处理文件无法传递。"};
constexpr TextKey kEntryWildcard{"t13 checks", "entry wildcard", "程序条目“{1}”含有 * 或 ?，7-Zip 会把它当作通配符。"};
constexpr TextKey kEntryNotFull{"t13 checks", "entry not full", "程序条目“{1}”不是完整路径。"};
constexpr TextKey kEntryMissing{"t13 checks", "entry missing", "程序条目“{1}”既不是文件夹也不是文件。"};
constexpr TextKey kEntryHoldsProgram{"t13 checks", "entry holds program", "程序条目“{1}”包含文件夹 {2}，生成时的工作文件在那里，会被打进安装程序。"};
constexpr TextKey kWhichSfxModule{"t13 checks", "which sfx", "T-13 整合包需要能读取 InstallPath、GUIMode 和多行 RunProgram 的安装程序 SFX 模块：Packwright 自己的 7zs.sfx（安装了 mingw-w64 交叉编译器时生成），或修改版 7-Zip SFX 模块（7z SFX Modified，文件名如 7zsd_All.sfx 或 7zSD.sfx）。"};
constexpr TextKey kSfxUnreadable{"t13 checks", "sfx unreadable", "无法读取 SFX 模块 {1}。"};
constexpr TextKey kSfxNotWindows{"t13 checks", "sfx not windows", "SFX 模块 {1} 不是 Windows 程序。{2}"};
constexpr TextKey kSfxWrongKind{"t13 checks", "sfx wrong kind", "SFX 模块 {1} 无法读取安装程序的配置（看起来是 7-Zip 自带的 7zS.sfx，它忽略解压路径并且只运行第一条命令）。{2}"};
constexpr TextKey kNotUnattended{"t13 checks", "not unattended", "这个整合包没有解压路径、没有运行命令，程序根目录下也没有 setup.exe：安装程序会用一个提问框中断 Windows 安装。请填写运行命令或解压路径。"};
constexpr TextKey kNameControl{"t13 checks", "name control", "软件名“{1}”含有控制字符；它会成为安装程序的文件名。"};
constexpr TextKey kNameForbidden{"t13 checks", "name forbidden", "软件名“{1}”含有“{2}”；它会成为安装程序的文件名，在批处理文件和 svcpack.inf 中不加引号。请不要使用空格和字符 \\ / : * ? \" < > | & ^ % , ; =。"};
constexpr TextKey kNameDevice{"t13 checks", "name device", "软件名“{1}”是 Windows 的设备名，不能用作文件名。"};
constexpr TextKey kVersionBreak{"t13 checks", "version break", "版本号“{1}”含有换行。"};
constexpr TextKey kExtractQuote{"t13 checks", "extract quote", "解压路径“{1}”含有换行或双引号。"};
constexpr TextKey kRunBreak{"t13 checks", "run break", "运行命令“{1}”含有换行。"};
constexpr TextKey kOutputNoFile{"t13 checks", "output no file", "输出“{1}”没有文件名。"};
constexpr TextKey kOutputChars{"t13 checks", "output chars", "输出路径“{1}”含有换行、双引号、* 或 ?，批处理文件无法把它传给 7-Zip。"};
constexpr TextKey kOutputNoFolder{"t13 checks", "output no folder", "输出“{1}”所在的文件夹不存在。"};
constexpr TextKey kOutputFolderNotWritable{"t13 checks", "output folder not writable", "无法写入输出文件夹 {1}：{2}。"};
constexpr TextKey kOutputIsFolder{"t13 checks", "output is folder", "输出“{1}”是一个文件夹。"};
constexpr TextKey kEntryHoldsOutput{"t13 checks", "entry holds output",
                                    "程序条目“{1}”包含输出文件夹 {2}：正在写入的整合包会被打进它自己的安装程序。请把整合包保存到别处。"};
constexpr TextKey kSfxMissing{"t13 checks", "sfx missing", "缺少安装程序 SFX 模块，查找过的位置：{1}\n{2}请把它放在其中一处，或用 --sfx 指定。"};

bool hasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// The message names what kind of text it is, the text itself and the code page number.
std::optional<std::string> ansiProblem(std::string_view text, const TextKey& what)
{
    if (representableInAnsi(text))
        return std::nullopt;
    return say(kNotInCodePage, {say(what), text, ansiCodePage()});
}

std::optional<std::string> programEntryProblem(const std::string& entry, const fs::path& workFolderBase)
{
    if (entry.empty())
        return say(kEmptyEntry);
    if (hasLineBreak(entry) || entry.find('"') != std::string::npos)
        return say(kEntryQuote, {entry});
    // 7-Zip reads * and ? as wildcards and a leading - as a switch.
    if (entry.find_first_of("*?") != std::string::npos)
        return say(kEntryWildcard, {entry});
    if (!fs::path(entry).is_absolute())
        return say(kEntryNotFull, {entry});
    if (auto problem = ansiProblem(entry, kWhatProgramEntry))
        return problem;
    std::error_code ec;
    const fs::file_status status = fs::status(entry, ec);
    // fs::status follows links, so a link to a folder counts as a folder; errors are ignored, and
    // a missing path is neither kind.
    const bool isFolder = fs::is_directory(status);
    // A link passes here even when it is broken, so that the walk below reports it as a link to
    // nothing rather than as missing.
    if (!isFolder && !fs::is_regular_file(status) && !fs::is_symlink(fs::symlink_status(entry, ec)))
        return say(kEntryMissing, {entry});
    // Refused when the work folder base is this folder entry or lies within it, because the run's
    // work files would be packed as well.
    if (isFolder && isSameOrWithin(workFolderBase, entry))
        return say(kEntryHoldsProgram, {entry, workFolderBase.string()});
    // Walked now, so that what 7-Zip would leave out stops the run before it packs anything.
    try {
        // The items are discarded; only the UserError matters here, and its text becomes the
        // problem.
        programEntryItems({entry, isFolder});
    } catch (const UserError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}


// larger than any installer stub: a file this big is not one
constexpr std::uintmax_t kLargestSfxModule = 16u << 20;

// `key` in the module's bytes as ASCII or as UTF-16LE text.
bool holdsKey(std::string_view bytes, std::string_view key)
{
    if (bytes.find(key) != std::string_view::npos)
        return true;
    // e.g. "GUIMode" becomes G,0,U,0,... byte pairs, so a key stored as Windows wide text is found
    // too.
    std::string wide;
    for (char c : key) {
        wide += c;
        wide += '\0';
    }
    return bytes.find(wide) != std::string_view::npos;
}

// 7-Zip's own installer module ignores InstallPath, runs only the first RunProgram and
// stops setup with a box when that fails; only a module that knows the keys will do.
std::optional<std::string> sfxModuleKindProblem(const fs::path& sfxModule)
{
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(sfxModule, ec);
    std::string bytes;
    // Files over 16 MiB (16 << 20) are not read, so they end up reported as unreadable.
    if (!ec && size <= kLargestSfxModule) {
        std::ifstream in(sfxModule, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A read error other than reaching the end empties the bytes, which are then reported as
        // unreadable.
        if (!in && !in.eof())
            bytes.clear();
    }
    if (ec || bytes.empty())
        return say(kSfxUnreadable, {sfxModule.string()});
    // Every Windows executable begins with the MZ signature.
    if (!bytes.starts_with("MZ"))
        return say(kSfxNotWindows, {sfxModule.string(), say(kWhichSfxModule)});
    // A module whose bytes lack either key name is taken for 7-Zip's own module.
    if (!holdsKey(bytes, "InstallPath") || !holdsKey(bytes, "GUIMode"))
        return say(kSfxWrongKind, {sfxModule.string(), say(kWhichSfxModule)});
    return std::nullopt;
}

bool isBlankText(std::string_view text)
{
    // Empty text counts as blank, and so does text made only of spaces and tabs.
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

bool isSetupExe(const fs::path& name)
{
    // Compared in ASCII upper case because Windows file names ignore case, so Setup.exe matches.
    return asciiUpper(name.filename().string()) == "SETUP.EXE";
}

// setup.exe where the module looks for it: a file entry of that name, or one directly
// inside a folder entry (a folder's contents go in at the root).
bool hasSetupExeAtRoot(const Package& package)
{
    for (const std::string& entry : package.programs) {
        std::error_code ec;
        // Errors are ignored: an entry that cannot be examined simply does not count.
        if (fs::is_regular_file(entry, ec) && isSetupExe(entry))
            return true;
        if (!fs::is_directory(entry, ec))
            continue;
        // Only the folder's direct children are checked, not subfolders, since a folder's contents
        // land at the archive root.
        for (const auto& e : fs::directory_iterator(entry, ec))
            if (isSetupExe(e.path()) && fs::is_regular_file(e.path(), ec))
                return true;
    }
    return false;
}

// With nothing to run and nowhere to keep the files, the module looks for setup.exe and,
// finding none, waits for a click that stops Windows setup.
std::optional<std::string> unattendedRunProblem(const Package& package)
{
    // Any non-blank extract path or run command is enough to keep setup unattended; only when
    // there is neither is setup.exe searched for.
    if (!isBlankText(package.extractPath))
        return std::nullopt;
    for (const std::string& command : package.runCommands)
        if (!isBlankText(command))
            return std::nullopt;
    if (hasSetupExeAtRoot(package))
        return std::nullopt;
    return say(kNotUnattended);
}

} // namespace

std::optional<std::string> installerNameProblem(std::string_view name)
{
    // Windows forbids \ / : * ? " < > | and control characters in file names; cmd splits
    // an unquoted word at blanks , ; = and treats & ^ % specially; svcpack.inf reads
    // ; as a comment, , as a field break and %...% as a string key.
    static constexpr std::string_view forbidden = "\\/:*?\"<>|&^%,;= ";
    // Each byte is checked on its own; bytes of 0x80 and above pass here and are left to the code
    // page check.
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // 0x7f is DEL, which is also a control character.
        if (u < 0x20 || u == 0x7f)
            return say(kNameControl, {name});
        if (forbidden.find(c) != std::string_view::npos)
            return say(kNameForbidden, {name, std::string(1, c)});
    }
    // Checked after the characters, so a device name such as CON, which has no forbidden
    // character, is still refused.
    if (isWindowsDeviceName(name))
        return say(kNameDevice, {name});
    return ansiProblem(name, kWhatName);
}

std::optional<std::string> packageProblem(const Package& package, const fs::path& workFolderBase)
{
    // The three required fields are checked before any content check, so an empty name is reported
    // as missing, not as a bad name.
    if (package.name.empty())
        return say(text::kNameMissing);
    if (auto problem = installerNameProblem(package.name))
        return problem;
    if (package.version.empty())
        return say(text::kVersionMissing);
    if (package.programs.empty())
        return say(text::kProgramsMissing);

    if (hasLineBreak(package.version))
        return say(kVersionBreak, {package.version});
    if (auto problem = ansiProblem(package.version, kWhatVersion))
        return problem;
    if (hasLineBreak(package.extractPath) || package.extractPath.find('"') != std::string::npos)
        return say(kExtractQuote, {package.extractPath});
    if (auto problem = ansiProblem(package.extractPath, kWhatExtractPath))
        return problem;
    // Program entries are checked before the run commands, and each entry is walked in full, so
    // the first bad entry stops everything.
    for (const std::string& entry : package.programs)
        if (auto problem = programEntryProblem(entry, workFolderBase))
            return problem;
    for (const std::string& command : package.runCommands) {
        if (hasLineBreak(command))
            return say(kRunBreak, {command});
        if (auto problem = ansiProblem(command, kWhatRunCommand))
            return problem;
    }
    // Comes last because it reads the program entries from disk, and the earlier checks have
    // already refused bad ones.
    return unattendedRunProblem(package);
}

std::optional<std::string> outputProblem(const fs::path& output)
{
    const std::string text = output.string();
    // A path that ends in a separator has an empty filename, e.g. "out/" gives no file name.
    if (output.filename().empty())
        return say(kOutputNoFile, {text});
    if (hasLineBreak(text) || text.find_first_of("\"*?") != std::string::npos)
        return say(kOutputChars, {text});
    if (auto problem = ansiProblem(text, kWhatOutput))
        return problem;
    std::error_code ec;
    // A bare file name has no parent, so the current folder is the one checked, e.g. "pack.7z"
    // checks ".".
    const fs::path folder = output.has_parent_path() ? output.parent_path() : fs::path(".");
    // The folder must exist and must also allow write and search (W_OK | X_OK), which are the
    // rights needed to create a file in it.
    if (!fs::is_directory(folder, ec))
        return say(kOutputNoFolder, {text});
    // 7-Zip would say so only after packing everything, naming its temporary file
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return say(kOutputFolderNotWritable, {folder.string(), systemErrorText(errno)});
    // An output that names an existing folder is refused; a missing output file is fine, since
    // 7-Zip creates it.
    if (fs::is_directory(output, ec))
        return say(kOutputIsFolder, {text});
    return std::nullopt;
}

std::optional<std::string> outputInsideProgramsProblem(const Package& package, const fs::path& output)
{
    // Uses the same parent rule as outputProblem, so both judge the same folder.
    const fs::path folder = output.has_parent_path() ? output.parent_path() : fs::path(".");
    for (const std::string& entry : package.programs) {
        std::error_code ec;
        // Empty entries and file entries are skipped, because only a folder entry can hold the
        // output folder.
        if (!entry.empty() && fs::is_directory(entry, ec) && isSameOrWithin(folder, entry))
            return say(kEntryHoldsOutput, {entry, folder.string()});
    }
    return std::nullopt;
}

std::optional<std::string> sfxModuleProblem(const std::vector<fs::path>& places)
{
    const fs::path sfxModule = firstSfxModule(places);
    if (sfxModule.empty()) {
        std::string looked;
        // Each place searched goes on its own indented line of the message.
        for (const fs::path& place : places)
            looked += "\n  " + place.string();
        return say(kSfxMissing, {looked, say(kWhichSfxModule)});
    }
    // Only the first module found is inspected; a wrong one there is reported even if a later
    // place holds a suitable one.
    return sfxModuleKindProblem(sfxModule);
}

std::vector<ProgramSource> programSources(const Package& package)
{
    std::vector<ProgramSource> sources;
    for (const std::string& entry : package.programs) {
        std::error_code ec;
        // is_directory follows links, so a link to a folder becomes a folder source, as in
        // programEntryProblem.
        sources.push_back({entry, fs::is_directory(entry, ec)});
    }
    return sources;
}

} // namespace pw::t13
