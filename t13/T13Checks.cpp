#include "t13/T13Checks.h"

#include "t13/ProgramEntryItems.h"
#include "t13/T13Messages.h"
#include "t13/T13WorkFiles.h"

#include "shell/CodePage.h"
#include "shell/UserError.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace pw {

namespace fs = std::filesystem;

namespace {

bool hasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string upperAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool isReservedDeviceName(std::string_view name)
{
    static const std::array<std::string_view, 4> plain = {"CON", "PRN", "AUX", "NUL"};
    const std::string upper = upperAscii(name);
    if (std::find(plain.begin(), plain.end(), upper) != plain.end())
        return true;
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' &&
           upper[3] <= '9';
}

std::optional<std::string> ansiProblem(std::string_view text, std::string_view what)
{
    if (representableInAnsi(text))
        return std::nullopt;
    return std::string(what) + " \"" + std::string(text) + "\" holds a character that the code page " +
           ansiCodePage() + " cannot hold; the Windows files of the package are written in it.";
}

// True when `inner` is `outer` or lies below it.
bool isWithin(const fs::path& inner, const fs::path& outer)
{
    std::error_code ec;
    std::string in = fs::weakly_canonical(inner, ec).generic_string();
    std::string out = fs::weakly_canonical(outer, ec).generic_string();
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    if (!in.ends_with('/'))
        in += '/';
    return in.starts_with(out == "/" ? out : out + "/");
}

std::optional<std::string> programEntryProblem(const std::string& entry, const fs::path& programFolder)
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
    if (isFolder && isWithin(programFolder, entry))
        return "The program entry \"" + entry + "\" holds the program folder, where the run makes its work "
               "files; they would end up in the installer.";
    // Walked now, so that what 7-Zip would leave out stops the run before it packs anything.
    try {
        programEntryItems({entry, isFolder});
    } catch (const UserError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> t13InstallerNameProblem(std::string_view name)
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
    if (isReservedDeviceName(name))
        return "The software name \"" + std::string(name) + "\" is a Windows device name and cannot be a file name.";
    return ansiProblem(name, "The software name");
}

std::optional<std::string> t13PackageProblem(const T13Package& package, const fs::path& programFolder)
{
    if (package.name.empty())
        return std::string(t13text::kNameMissing);
    if (auto problem = t13InstallerNameProblem(package.name))
        return problem;
    if (package.version.empty())
        return std::string(t13text::kVersionMissing);
    if (package.programs.empty())
        return std::string(t13text::kProgramsMissing);

    if (hasLineBreak(package.version))
        return "The version \"" + package.version + "\" holds a line break.";
    if (auto problem = ansiProblem(package.version, "The version"))
        return problem;
    if (hasLineBreak(package.extractPath) || package.extractPath.find('"') != std::string::npos)
        return "The extract path \"" + package.extractPath + "\" holds a line break or a double quote.";
    if (auto problem = ansiProblem(package.extractPath, "The extract path"))
        return problem;
    for (const std::string& entry : package.programs)
        if (auto problem = programEntryProblem(entry, programFolder))
            return problem;
    for (const std::string& command : package.runCommands) {
        if (hasLineBreak(command))
            return "The run command \"" + command + "\" holds a line break.";
        if (auto problem = ansiProblem(command, "The run command"))
            return problem;
    }
    return std::nullopt;
}

std::optional<std::string> t13OutputProblem(const fs::path& output, const fs::path& programFolder)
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
    if (fs::equivalent(folder, programFolder, ec) && isT13WorkFileName(output.filename().string()))
        return "The output \"" + text + "\" would overwrite a work file of the program folder; choose another name.";
    return std::nullopt;
}

std::optional<std::string> t13SfxModuleProblem(const fs::path& sfxModule)
{
    std::error_code ec;
    if (!fs::is_regular_file(sfxModule, ec))
        return "The 7-Zip installer SFX module " + sfxModule.string() +
               " is missing. Get 7zS.sfx from the 7-Zip \"extra\" package (7-zip.org) and put it beside "
               "the program as 7zs.sfx.";
    const std::string text = sfxModule.string();
    if (hasLineBreak(text) || text.find('"') != std::string::npos)
        return "The SFX module path \"" + text + "\" holds a line break or a double quote, which the batch file "
               "cannot carry.";
    return ansiProblem(text, "The SFX module path");
}

std::vector<T13ProgramSource> t13ProgramSources(const T13Package& package)
{
    std::vector<T13ProgramSource> sources;
    for (const std::string& entry : package.programs) {
        std::error_code ec;
        sources.push_back({entry, fs::is_directory(entry, ec)});
    }
    return sources;
}

} // namespace pw
