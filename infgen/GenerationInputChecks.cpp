/*
 * Holds the pack checks and the scan checks, each throwing a UserError built from one of the
 * TextKey messages above. checkPackInputs looks only at the project: its three free texts, the
 * source roots and the advanced file names. checkScanResults looks at the scan's lists, in this
 * order: missing folders, every name, copy sections, packed names and installed path lengths.
 * Clashes are found through maps keyed on foldCase that store the first holder, so the message can
 * name both; two entries that resolve to the same file on disk are not a clash.
 */
#include "infgen/GenerationInputChecks.h"

#include "infgen/CaseInsensitiveNames.h"
#include "infgen/ComponentInfWriter.h"
#include "infgen/InfWorkFiles.h"
#include "infgen/InstalledPathLimits.h"
#include "infgen/SourceFolderOverlap.h"
#include "infgen/SourceScanner.h"
#include "shell/WindowsPath.h"
#include "shell/CodePage.h"
#include "shell/FileOps.h"
#include "shell/UserError.h"
#include "shell/UserText.h"

#include <map>
#include <system_error>

namespace pw {

namespace fs = std::filesystem;

namespace {

constexpr TextKey kWhatName{"inf checks", "what name", "软件名"};
constexpr TextKey kWhatVersion{"inf checks", "what version", "版本"};
constexpr TextKey kWhatWebsite{"inf checks", "what website", "网站"};
constexpr TextKey kNotInCodePage{"inf checks", "not in code page", "{1}含有代码页 {2} 无法表示的字符：{3}"};
constexpr TextKey kOnlyBlanks{"inf checks", "only blanks", "{1}不能只有空格。"};
constexpr TextKey kControlCharacter{"inf checks", "control character", "{1}不能含有控制字符（如换行）。"};
constexpr TextKey kForbiddenCharacter{"inf checks", "forbidden character", "{1}“{2}”含有不允许的字符 {3}（不能含有 {4}）。"};
constexpr TextKey kNameNotForInf{"inf checks", "name not for inf", "这个文件或文件夹的名称无法写入 INF 文件（{1}），请改名后再生成：{2}"};
constexpr TextKey kNameNotInCodePage{"inf checks", "name not in code page", "这个文件或文件夹的名称含有代码页 {1} 无法表示的字符：{2}"};
constexpr TextKey kNoFiles{"inf checks", "no files", "源文件夹中没有文件，没有可打包的内容。请添加文件或选择其他文件夹："};
constexpr TextKey kTooManyFiles{"inf checks", "too many files", "源文件夹中共有 {1} 个文件，超过一个 CAB 文件最多能容纳的 {2} 个。请把程序分成几个整合包。"};
constexpr TextKey kNameEmpty{"inf checks", "name empty", "名称为空"};
constexpr TextKey kNameControl{"inf checks", "name control", "含有控制字符"};
constexpr TextKey kNameInfCharacter{"inf checks", "name inf character", "含有字符 {1}"};
constexpr TextKey kNameWindowsCharacter{"inf checks", "name windows character", "含有 Windows 文件名不允许的字符 {1}"};
constexpr TextKey kNameBlankEnds{"inf checks", "name blank ends", "以空格开头或结尾"};
constexpr TextKey kNameFinalDot{"inf checks", "name final dot", "以点结尾"};
constexpr TextKey kNameDevice{"inf checks", "name device", "是 Windows 的设备名"};
constexpr TextKey kRootFolder{"inf checks", "root folder", "不能把文件系统根目录 {1} 作为源文件夹：它没有可用作包内名称的文件夹名，而且会把整个系统打进包里。"};
constexpr TextKey kAdvancedOwnName{"inf checks", "advanced own name", "高级文件 {1} 与整合包自己的文件 {2} 同名。"};
constexpr TextKey kAdvancedSameName{"inf checks", "advanced same name", "两个不同的高级文件同名（不区分大小写）：{1} 和 {2}"};
constexpr TextKey kMissingSources{"inf checks", "missing sources", "源文件夹不存在，未生成整合包："};
constexpr TextKey kSectionTwoPlaces{"inf checks", "section two places", "两个文件夹得到同一个复制节名，但目标不同：\n{1}（{2}）\n{3}（{4}）"};
constexpr TextKey kPackedNameTwice{"inf checks", "packed name twice", "两个不同的文件在包内同名（不区分大小写）{1}：\n{2}\n{3}"};

// Characters Windows refuses in a file name.
constexpr std::string_view kWindowsForbidden = "\\/:*?\"<>|";
// Characters that end or change an INF key, value or section name.
constexpr std::string_view kInfSpecial = ";,\"%[]=";

bool hasControlCharacter(std::string_view text)
{
    // Bytes below 0x20 and DEL count; every byte of a UTF-8 multibyte character is 0x80 or above,
    // so such characters never match.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F)
            return true;
    return false;
}

// Empty, or nothing but spaces, tabs and ideographic spaces.
bool onlyBlanks(std::string_view text)
{
    // The ideographic space is three bytes in UTF-8, so it is erased as a substring before the
    // byte-wise test; an empty text counts as only blanks.
    constexpr std::string_view ideographicSpace = "\u3000";
    std::string rest(text);
    for (auto at = rest.find(ideographicSpace); at != std::string::npos; at = rest.find(ideographicSpace))
        rest.erase(at, ideographicSpace.size());
    return rest.find_first_not_of(" \t") == std::string::npos;
}

std::string firstOf(std::string_view text, std::string_view set)
{
    const auto at = text.find_first_of(set);
    // Returns the first matching character as a one-byte string, or an empty string when none
    // matches; every set passed in is ASCII.
    return at == std::string_view::npos ? std::string() : std::string(1, text[at]);
}

void requireCodePage(std::string_view text, const TextKey& what)
{
    if (!representableInAnsi(text))
        throw UserError(say(kNotInCodePage, {say(what), ansiCodePage(), text}));
}

void checkPackText(std::string_view text, const TextKey& what, bool isName)
{
    // The order is fixed: blanks, then control characters, then forbidden characters, and the code
    // page last.
    if (onlyBlanks(text))
        throw UserError(say(kOnlyBlanks, {say(what)}));
    if (hasControlCharacter(text))
        throw UserError(say(kControlCharacter, {say(what)}));
    std::string bad = firstOf(text, kWindowsForbidden);
    // Only the software name is held to the INF-special set as well, since it is spelt into
    // section names, keys and file names. The Windows set is tested first, so a name holding both
    // "/" and ";" reports "/".
    if (bad.empty() && isName)
        bad = firstOf(text, ";,[]%="); // "=" would split the name's own key lines in two
    if (!bad.empty()) {
        const std::string forbidden = isName ? "\\ / : * ? \" < > | ; , [ ] % =" : "\\ / : * ? \" < > |";
        throw UserError(say(kForbiddenCharacter, {say(what), text, bad, forbidden}));
    }
    requireCodePage(text, what);
}

bool sameFile(const fs::path& a, const fs::path& b)
{
    // Equal normalised paths count as the same file without touching the disk; otherwise
    // equivalent is asked, and any error, such as a path that no longer exists, counts as
    // different.
    if (a.lexically_normal() == b.lexically_normal())
        return true;
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

void checkName(const std::string& name, const fs::path& where)
{
    if (const auto problem = infNameProblem(name))
        throw UserError(say(kNameNotForInf, {*problem, displayPath(where)}));
    if (!representableInAnsi(name))
        throw UserError(say(kNameNotInCodePage, {ansiCodePage(), displayPath(where)}));
}

// Every folder and file name of the scan; the code page is asked once for all of them
// and name by name only when something is amiss, as large trees hold many names.
void checkNames(const GenerationWorkLists& lists)
{
    // Each name keeps a pointer to its path for the message; the pointers point into lists, which
    // outlives this vector.
    std::vector<std::pair<std::string, const fs::path*>> names;
    names.reserve(lists.folders.size() + lists.fileCount());
    for (const auto& folder : lists.folders)
        names.emplace_back(sourceRootName(folder.path), &folder.path);
    for (const auto& folder : lists.folders)
        for (const auto& file : folder.files)
            names.emplace_back(file.source.filename().string(), &file.source);

    // Names are joined with "\n", which infNameProblem has already ruled out of every name as a
    // control character, so one code-page call covers them all; only if it fails does checkName
    // find the first offending name.
    std::string all;
    for (const auto& [name, path] : names) {
        if (const auto problem = infNameProblem(name))
            throw UserError(say(kNameNotForInf, {*problem, displayPath(*path)}));
        all += name;
        all += '\n';
    }
    if (representableInAnsi(all))
        return;
    for (const auto& [name, path] : names)
        checkName(name, *path);
}

} // namespace

void checkCabinetFileCount(const InfPackProject& project, const GenerationWorkLists& lists)
{
    constexpr std::size_t kMaxCabinetFiles = 65535;
    const std::size_t count = lists.fileCount();
    // An empty pack lists every source folder of the project in the message, one per line.
    if (count == 0) {
        std::string message = say(kNoFiles);
        for (const auto& source : project.sourceFolders())
            message += "\n" + displayPath(source.path);
        throw UserError(message);
    }
    if (count > kMaxCabinetFiles)
        throw UserError(say(kTooManyFiles, {std::to_string(count), std::to_string(kMaxCabinetFiles)}));
}

// The checks run in a fixed order and the first failure wins: " a;" reports the ";" rather than
// the leading blank.
std::optional<std::string> infNameProblem(std::string_view name)
{
    if (name.empty())
        return say(kNameEmpty);
    if (hasControlCharacter(name))
        return say(kNameControl);
    if (std::string bad = firstOf(name, kInfSpecial); !bad.empty())
        return say(kNameInfCharacter, {bad});
    if (std::string bad = firstOf(name, kWindowsForbidden); !bad.empty())
        return say(kNameWindowsCharacter, {bad});
    // Only the ASCII space is tested at the ends; a tab has already been refused as a control
    // character.
    if (name.front() == ' ' || name.back() == ' ')
        return say(kNameBlankEnds);
    // Windows drops a final dot and cannot make a file of a device's name, so such a
    // file would never arrive on the installed system
    if (name.back() == '.' && name != "." && name != "..")
        return say(kNameFinalDot);
    if (isWindowsDeviceName(name))
        return say(kNameDevice);
    return std::nullopt;
}

void checkProjectForGeneration(const InfPackProject& project)
{
    // The project's own generation checks run first and their message is thrown as it stands; the
    // pack checks run only when those pass.
    if (auto failure = generationCheckFailure(project))
        throw UserError(*failure);
    checkPackInputs(project);
}

void checkPackInputs(const InfPackProject& project)
{
    checkPackText(project.softwareName, kWhatName, true);
    checkPackText(project.softwareVersion, kWhatVersion, false);
    // Unlike the name and the version, the website may be empty or blank and may hold any
    // character except control characters, as long as the code page can carry it.
    if (hasControlCharacter(project.website))
        throw UserError(say(kControlCharacter, {say(kWhatWebsite)}));
    requireCodePage(project.website, kWhatWebsite);

    for (const auto& source : project.sourceFolders()) {
        // sourceRootName gives an empty name for a file-system root such as C:\, which has no
        // folder name to serve as <root> in section and packed names.
        if (sourceRootName(source.path).empty())
            throw UserError(say(kRootFolder, {displayPath(source.path)}));
    }
    // what the editor's Add refuses, from a project file or the command line
    if (auto problem = sourceRowsProblem(project))
        throw UserError(*problem);

    // The advanced files sit beside the pack's own files in the outer cabinet.
    std::map<std::string, const AdvancedFile*> byName;
    // The pack's three own file names go in first with a null holder, so a clash with one of them
    // is told apart from a clash between two advanced files.
    for (const std::string& own : {componentInfName(project.softwareName), innerCabinetName(project.softwareName),
                                  entriesFileName(project.softwareName)})
        byName.emplace(foldCase(own), nullptr);
    for (const auto& file : project.advancedFiles()) {
        checkName(file.name, file.path);
        // A second entry under the same folded name passes only when it is the same file on disk;
        // a.dll and A.DLL from two different folders are refused.
        const auto [it, added] = byName.emplace(foldCase(file.name), &file);
        if (added)
            continue;
        if (it->second == nullptr)
            throw UserError(say(kAdvancedOwnName, {displayPath(file.path), file.name}));
        if (!sameFile(it->second->path, file.path))
            throw UserError(say(kAdvancedSameName, {displayPath(it->second->path), displayPath(file.path)}));
    }
}

void checkScanResults(const GenerationWorkLists& lists)
{
    if (!lists.missingSourceFolders.empty()) {
        std::string message = say(kMissingSources);
        for (const auto& folder : lists.missingSourceFolders)
            message += "\n" + displayPath(folder);
        throw UserError(message);
    }

    checkNames(lists);

    // One section name, one destination (setup merges sections of one name).
    std::map<std::string, const ScannedFolder*> sections;
    for (const auto& folder : lists.folders) {
        // Two folders may share a folded section name only when their DestinationDirs lines match
        // once case is ignored, so merging the sections changes nothing.
        const auto [it, added] = sections.emplace(foldCase(folder.section), &folder);
        if (added)
            continue;
        const ScannedFolder& first = *it->second;
        const std::string firstLine = destinationDirLine(first);
        const std::string line = destinationDirLine(folder);
        if (foldCase(firstLine) != foldCase(line))
            throw UserError(
                say(kSectionTwoPlaces, {displayPath(first.path), firstLine, displayPath(folder.path), line}));
    }

    // One packed name, one file: the cabinet and setup cannot hold two.
    std::map<std::string, const PackedFile*> packed;
    for (const auto& folder : lists.folders)
        for (const auto& file : folder.files) {
            // The same file reached twice under one packed name is let through; two different
            // files whose names differ only in case are refused.
            const auto [it, added] = packed.emplace(foldCase(file.packedName), &file);
            if (added)
                continue;
            const PackedFile& first = *it->second;
            if (!sameFile(first.source, file.source))
                throw UserError(
                    say(kPackedNameTwice, {file.packedName, displayPath(first.source), displayPath(file.source)}));
        }

    // Installed path lengths are checked last, once every name is known to be usable.
    checkInstalledPathLengths(lists);
}

} // namespace pw
