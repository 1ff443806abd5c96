#include "t13/T13Checks.h"

#include "t13/ProgramEntryItems.h"
#include "t13/SfxModulePlaces.h"
#include "t13/T13Messages.h"
#include "t13/T13WorkFiles.h"

#include "shell/AsciiText.h"
#include "shell/CodePage.h"
#include "shell/FileOps.h"
#include "shell/UserError.h"
#include "shell/WindowsPath.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>

namespace pw::t13 {

namespace fs = std::filesystem;

namespace {

bool hasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

std::optional<std::string> ansiProblem(std::string_view text, std::string_view what)
{
    if (representableInAnsi(text))
        return std::nullopt;
    return std::string(what) + " \"" + std::string(text) + "\" holds a character that the code page " +
           ansiCodePage() + " cannot hold; the Windows files of the package are written in it.";
}

std::optional<std::string> programEntryProblem(const std::string& entry, const fs::path& workFolderBase)
{
    if (entry.empty())
        return "A program entry is empty (a cancelled folder choice?). Remove it: an empty entry would pack the "
               "whole file system.";
    if (hasLineBreak(entry) || entry.find('"') != std::string::npos)
        return "The program entry \"" + entry + "\" holds a line break or a double quote, which the batch file "
               "cannot carry.";
    // 7-Zip reads * and ? as wildcards and a leading - as a switch.
    if (entry.find_first_of("*?") != std::string::npos)
        return "The program entry \"" + entry + "\" holds * or ?, which 7-Zip would read as a wildcard.";
    if (!fs::path(entry).is_absolute())
        return "The program entry \"" + entry + "\" is not a full path.";
    if (auto problem = ansiProblem(entry, "The program entry"))
        return problem;
    std::error_code ec;
    const fs::file_status status = fs::status(entry, ec);
    const bool isFolder = fs::is_directory(status);
    if (!isFolder && !fs::is_regular_file(status) && !fs::is_symlink(fs::symlink_status(entry, ec)))
        return "The program entry \"" + entry + "\" is neither a folder nor a file.";
    if (isFolder && isSameOrWithin(workFolderBase, entry))
        return "The program entry \"" + entry + "\" holds the folder " + workFolderBase.string() +
               ", where the run makes its work files; they would end up in the installer.";
    // Walked now, so that what 7-Zip would leave out stops the run before it packs anything.
    try {
        programEntryItems({entry, isFolder});
    } catch (const UserError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

constexpr std::string_view kWhichSfxModule =
    "T-13 packages need an installer SFX module that reads InstallPath, GUIMode and several RunProgram "
    "lines: Packwright's own 7zs.sfx (built when the mingw-w64 cross compiler is installed) or the "
    "modified 7-Zip installer SFX module (\"7z SFX Modified\", files named like 7zsd_All.sfx or 7zSD.sfx).";

// larger than any installer stub: a file this big is not one
constexpr std::uintmax_t kLargestSfxModule = 16u << 20;

// `key` in the module's bytes as ASCII or as UTF-16LE text.
bool holdsKey(std::string_view bytes, std::string_view key)
{
    if (bytes.find(key) != std::string_view::npos)
        return true;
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
    if (!ec && size <= kLargestSfxModule) {
        std::ifstream in(sfxModule, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in && !in.eof())
            bytes.clear();
    }
    if (ec || bytes.empty())
        return "The SFX module " + sfxModule.string() + " cannot be read.";
    if (!bytes.starts_with("MZ"))
        return "The SFX module " + sfxModule.string() + " is not a Windows program. " + std::string(kWhichSfxModule);
    if (!holdsKey(bytes, "InstallPath") || !holdsKey(bytes, "GUIMode"))
        return "The SFX module " + sfxModule.string() + " cannot read the installer's configuration (it looks like "
               "7-Zip's own 7zS.sfx, which ignores the extract path and runs only the first command). " +
               std::string(kWhichSfxModule);
    return std::nullopt;
}

bool isBlankText(std::string_view text)
{
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

bool isSetupExe(const fs::path& name)
{
    return asciiUpper(name.filename().string()) == "SETUP.EXE";
}

// setup.exe where the module looks for it: a file entry of that name, or one directly
// inside a folder entry (a folder's contents go in at the root).
bool hasSetupExeAtRoot(const Package& package)
{
    for (const std::string& entry : package.programs) {
        std::error_code ec;
        if (fs::is_regular_file(entry, ec) && isSetupExe(entry))
            return true;
        if (!fs::is_directory(entry, ec))
            continue;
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
    if (!isBlankText(package.extractPath))
        return std::nullopt;
    for (const std::string& command : package.runCommands)
        if (!isBlankText(command))
            return std::nullopt;
    if (hasSetupExeAtRoot(package))
        return std::nullopt;
    return std::string("The package has no extract path, no run command and no setup.exe at the root of its "
                       "programs: the installer would stop Windows setup with a question. Give a run command or "
                       "an extract path.");
}

} // namespace

std::optional<std::string> installerNameProblem(std::string_view name)
{
    // Windows forbids \ / : * ? " < > | and control characters in file names; cmd splits
    // an unquoted word at blanks , ; = and treats & ^ % specially; svcpack.inf reads
    // ; as a comment, , as a field break and %...% as a string key.
    static constexpr std::string_view forbidden = "\\/:*?\"<>|&^%,;= ";
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            return "The software name \"" + std::string(name) +
                   "\" holds a control character; it becomes the installer's file name.";
        if (forbidden.find(c) != std::string_view::npos)
            return "The software name \"" + std::string(name) + "\" holds \"" + std::string(1, c) +
                   "\"; it becomes the installer's file name, which stands unquoted in the batch file and in "
                   "svcpack.inf. Leave out blanks and the characters \\ / : * ? \" < > | & ^ % , ; =.";
    }
    if (isWindowsDeviceName(name))
        return "The software name \"" + std::string(name) + "\" is a Windows device name and cannot be a file name.";
    return ansiProblem(name, "The software name");
}

std::optional<std::string> packageProblem(const Package& package, const fs::path& workFolderBase)
{
    if (package.name.empty())
        return say(text::kNameMissing);
    if (auto problem = installerNameProblem(package.name))
        return problem;
    if (package.version.empty())
        return say(text::kVersionMissing);
    if (package.programs.empty())
        return say(text::kProgramsMissing);

    if (hasLineBreak(package.version))
        return "The version \"" + package.version + "\" holds a line break.";
    if (auto problem = ansiProblem(package.version, "The version"))
        return problem;
    if (hasLineBreak(package.extractPath) || package.extractPath.find('"') != std::string::npos)
        return "The extract path \"" + package.extractPath + "\" holds a line break or a double quote.";
    if (auto problem = ansiProblem(package.extractPath, "The extract path"))
        return problem;
    for (const std::string& entry : package.programs)
        if (auto problem = programEntryProblem(entry, workFolderBase))
            return problem;
    for (const std::string& command : package.runCommands) {
        if (hasLineBreak(command))
            return "The run command \"" + command + "\" holds a line break.";
        if (auto problem = ansiProblem(command, "The run command"))
            return problem;
    }
    return unattendedRunProblem(package);
}

std::optional<std::string> outputProblem(const fs::path& output)
{
    const std::string text = output.string();
    if (output.filename().empty())
        return "The output \"" + text + "\" names no file.";
    if (hasLineBreak(text) || text.find_first_of("\"*?") != std::string::npos)
        return "The output path \"" + text + "\" holds a line break, a double quote, * or ?, which the batch "
               "file cannot carry to 7-Zip.";
    if (auto problem = ansiProblem(text, "The output path"))
        return problem;
    std::error_code ec;
    const fs::path folder = output.has_parent_path() ? output.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec))
        return "The folder of the output \"" + text + "\" does not exist.";
    if (fs::is_directory(output, ec))
        return "The output \"" + text + "\" is a folder.";
    return std::nullopt;
}

std::optional<std::string> sfxModuleProblem(const std::vector<fs::path>& places)
{
    const fs::path sfxModule = firstSfxModule(places);
    if (sfxModule.empty()) {
        std::string looked;
        for (const fs::path& place : places)
            looked += "\n  " + place.string();
        return "The installer SFX module is missing; it was looked for in:" + looked + "\n" +
               std::string(kWhichSfxModule) + " Put it in one of these places, or name it with --sfx.";
    }
    return sfxModuleKindProblem(sfxModule);
}

std::vector<ProgramSource> programSources(const Package& package)
{
    std::vector<ProgramSource> sources;
    for (const std::string& entry : package.programs) {
        std::error_code ec;
        sources.push_back({entry, fs::is_directory(entry, ec)});
    }
    return sources;
}

} // namespace pw::t13
