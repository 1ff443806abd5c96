/*
 * Reckons where each scanned file lands after installation and checks it against Windows'
 * 259-character path limit. installedPaths spells each path from its destination code's typical
 * folder and also records its length directly under a bare drive. checkInstalledPathLengths
 * refuses on that least length. installedPathWarnings warns on the full reckoned length and on
 * target folders differing only in case, and warnAboutInstalledPaths shows those warnings without
 * stopping the run.
 */
#include "infgen/InstalledPathLimits.h"

#include "infgen/CaseInsensitiveNames.h"
#include "shell/FileOps.h"
#include "shell/UserError.h"
#include "shell/UserText.h"

#include <array>
#include <map>
#include <utility>

namespace pw {

namespace {

constexpr TextKey kCannotInstall{"inf limits", "cannot install",
                                 "安装后的路径至少有 {1} 个字符，超过 Windows 的 259 个字符上限，无法安装：{2}"};
constexpr TextKey kMayNotInstall{
    "inf limits", "may not install",
    "警告：按 Windows XP 的默认文件夹计算，安装后的路径约有 {1} 个字符，超过 Windows 的 259 个字符上限，安装时可能失败：{2}"};
constexpr TextKey kFoldersDifferInCase{
    "inf limits", "folders differ in case",
    "警告：文件夹“{1}”和“{2}”的名称只有大小写不同，在 Windows 上会合并为一个文件夹。"};

constexpr std::string_view kAllUsers = "C:\\Documents and Settings\\All Users";

// Default folders of the destination codes; the rest are reckoned as a bare drive.
const std::map<std::string_view, std::string> kTypicalFolders{
    {"16422", "C:\\Program Files"},
    {"10", "C:\\WINDOWS"},
    {"11", "C:\\WINDOWS\\system32"},
    {"12", "C:\\WINDOWS\\system32\\drivers"},
    {"17", "C:\\WINDOWS\\inf"},
    {"18", "C:\\WINDOWS\\Help"},
    {"20", "C:\\WINDOWS\\Fonts"},
    {"21", "C:\\WINDOWS\\system32\\viewers"},
    {"23", "C:\\WINDOWS\\system32\\spool\\drivers\\color"},
    {"25", "C:\\WINDOWS"},
    {"50", "C:\\WINDOWS\\system"},
    {"51", "C:\\WINDOWS\\system32\\spool"},
    {"52", "C:\\WINDOWS\\system32\\spool\\drivers\\w32x86"},
    {"53", "C:\\Documents and Settings\\Default User"},
    {"55", "C:\\WINDOWS\\system32\\spool\\prtprocs\\w32x86"},
    {"16406", std::string(kAllUsers) + "\\Start Menu"},
    {"16407", std::string(kAllUsers) + "\\Start Menu\\Programs"},
    {"16408", std::string(kAllUsers) + "\\Start Menu\\Programs\\Startup"},
    {"16409", std::string(kAllUsers) + "\\Desktop"},
    {"16415", std::string(kAllUsers) + "\\Favorites"},
    {"16419", std::string(kAllUsers) + "\\Application Data"},
    {"16427", "C:\\Program Files\\Common Files"},
    {"16429", std::string(kAllUsers) + "\\Templates"},
    {"16430", std::string(kAllUsers) + "\\Documents"},
    {"16437", std::string(kAllUsers) + "\\Documents\\My Music"},
    {"16438", std::string(kAllUsers) + "\\Documents\\My Pictures"},
};

// Every least length is reckoned from this two-character root, whatever folder the code names.
constexpr std::string_view kBareDrive = "C:";

// Characters as Windows counts them: UTF-16 units, which for the names a pack can
// carry (the code page's characters) are one per character.
std::size_t windowsLength(std::string_view utf8)
{
    // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), so an ASCII character
    // counts 1 and a three-byte CJK character also counts 1.
    std::size_t count = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

} // namespace

std::string_view typicalFolderOfCode(std::string_view code)
{
    const auto it = kTypicalFolders.find(code);
    // A code missing from the table falls back to the bare drive, so the file is reckoned as
    // C:\<target>\<name>.
    return it == kTypicalFolders.end() ? kBareDrive : std::string_view(it->second);
}

std::vector<InstalledPath> installedPaths(const GenerationWorkLists& lists)
{
    std::vector<InstalledPath> paths;
    for (const ScannedFolder& folder : lists.folders)
        for (const PackedFile& file : folder.files) {
            // With target "App" and file "a.exe" this part is \App\a.exe, 10 characters. The least
            // length is therefore 2 + 10 = 12, and under code 16422 the path is C:\Program
            // Files\App\a.exe.
            const std::string below = "\\" + folder.targetFolder + "\\" + file.source.filename().string();
            paths.push_back({std::string(typicalFolderOfCode(folder.code)) + below,
                             windowsLength(kBareDrive) + windowsLength(below)});
        }
    return paths;
}

void checkInstalledPathLengths(const GenerationWorkLists& lists)
{
    // Refused paths are joined one per line, so a single error names every one of them.
    std::string refused;
    for (const InstalledPath& path : installedPaths(lists))
        if (path.leastLength > kMaxWindowsPath)
            refused += (refused.empty() ? "" : "\n") + say(kCannotInstall, {std::to_string(path.leastLength), path.path});
    if (!refused.empty())
        throw UserError(refused);
}

std::vector<std::string> installedPathWarnings(const GenerationWorkLists& lists)
{
    std::vector<std::string> warnings;
    for (const InstalledPath& path : installedPaths(lists)) {
        const std::size_t length = windowsLength(path.path);
        // Only a path that fits on a bare drive but not behind the reckoned folder warns. A path
        // over even its least length is refused by checkInstalledPathLengths instead.
        if (length > kMaxWindowsPath && path.leastLength <= kMaxWindowsPath)
            warnings.push_back(say(kMayNotInstall, {std::to_string(length), path.path}));
    }
    // the same installed folder under two spellings
    std::map<std::string, const ScannedFolder*> folders;
    for (const ScannedFolder& folder : lists.folders) {
        // The folded key joins code and target, so "App" and "app" under one code share an entry,
        // and the first folder seen keeps it. A repeat with identical spelling says nothing; only
        // a spelling difference warns, naming both source folders.
        const std::string installed = folder.code + "\\" + folder.targetFolder;
        const auto [it, added] = folders.emplace(foldCase(installed), &folder);
        if (!added && it->second->targetFolder != folder.targetFolder)
            warnings.push_back(say(kFoldersDifferInCase, {displayPath(it->second->path), displayPath(folder.path)}));
    }
    return warnings;
}

void warnAboutInstalledPaths(const GenerationWorkLists& lists, UserInterface& ui)
{
    // Each warning is logged as it comes; no warnings means no message box.
    std::string all;
    for (const std::string& warning : installedPathWarnings(lists)) {
        ui.logLine(warning);
        all += (all.empty() ? "" : "\n") + warning;
    }
    if (!all.empty())
        ui.message(all);
}

} // namespace pw
