/*
 * Predicts which file makecab or reg2inf will write, so the host can check that path first.
 * makecabOutput scans the switches the way makecab does. With /f, it applies the /d defines and
 * the directive file's settings through the cabinet library to get the cabinet path. Otherwise it
 * works the path out from one or two positional names, and /l adds a folder in front. A help
 * request, a missing value or any UserError while reading yields nothing.
 */
#include "cmdhost/ToolOutputs.h"

#include "cmdhost/HostTexts.h"

#include "cabinet/DirectiveFile.h"
#include "cabinet/MakecabSettings.h"
#include "shell/AsciiText.h"
#include "shell/CodePage.h"
#include "shell/FileOps.h"
#include "shell/UserError.h"

#include <algorithm>
#include <cctype>

namespace pw::cmd {

namespace fs = std::filesystem;

namespace {


// Either prefix works: "/f" and "-f" both match "f" after lowering.
bool isSwitch(const std::string& lowered, const char* name)
{
    return !lowered.empty() && (lowered[0] == '/' || lowered[0] == '-') && lowered.substr(1) == name;
}

// makecab's one-file default: "setup.exe" -> "setup.ex_".
std::string compressedName(const std::string& name)
{
    // With no dot the result is "README._"; an extension shorter than three characters gets '_'
    // added ("a.c" becomes "a.c_"); otherwise its last character is replaced.
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return name + "._";
    if (name.size() - dot - 1 < 3)
        return name + "_";
    return name.substr(0, name.size() - 1) + "_";
}

} // namespace

std::optional<fs::path> makecabOutput(const std::vector<std::string>& args)
{
    std::optional<std::string> list;
    std::optional<std::string> folder;
    std::vector<std::string> defines;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string l = asciiLower(args[i]);
        // A switch that needs a value but comes last makes no output.
        const bool takesValue = isSwitch(l, "f") || isSwitch(l, "d") || isSwitch(l, "l");
        if (takesValue && i + 1 >= args.size())
            return std::nullopt;
        // Testing for an empty word here also protects the l[0] reads below.
        if (l.empty() || isSwitch(l, "?") || isSwitch(l, "h") || l == "--help")
            return std::nullopt;
        if (isSwitch(l, "f"))
            list = args[++i];
        else if (isSwitch(l, "d"))
            defines.push_back(args[++i]);
        else if (isSwitch(l, "l"))
            folder = args[++i];
        else if ((l[0] == '/' || l[0] == '-') && l.size() <= 3 && l.size() >= 2 && l[1] == 'v')
            continue;
        else
            positional.push_back(args[i]);
    }
    try {
        fs::path destination;
        if (list) {
            cab::MakecabSettings settings;
            // The /d values are applied first and the directive file's .Set lines after them, in
            // the same settings object.
            for (const std::string& define : defines) {
                const auto [name, value] = cab::splitAssignment(define, "/d");
                cab::applySetting(settings, name, value, "/d");
            }
            // The directive file is read as ANSI text and converted to UTF-8 before it is parsed.
            const std::string text = ansiToUtf8(readFileBytes(cab::nativePath(*list)), say(text::kDirectiveText, {*list}));
            for (const cab::DirectiveSetting& s : cab::parseDirectives(text, *list).settings)
                cab::applySetting(settings, s.name, s.value, *list);
            destination = cab::cabinetPath(settings);
        } else if (positional.size() == 1 || positional.size() == 2) {
            destination = positional.size() == 2
                              ? cab::nativePath(positional[1])
                              : fs::path(compressedName(cab::nativePath(positional[0]).filename().string()));
        } else {
            return std::nullopt;
        }
        if (folder)
            destination = cab::nativePath(*folder) / destination;
        return destination;
    } catch (const UserError&) {
        return std::nullopt; // makecab stops on the same fault before it writes
    }
}

std::optional<fs::path> reg2infOutput(const std::vector<std::string>& args)
{
    std::vector<std::string> files;
    // A single "-" counts as a file; for "-w -t in.reg out.inf" the files are in.reg and out.inf,
    // and the result is out.inf.
    for (const std::string& arg : args)
        if (arg != "-w" && arg != "-t" && !(arg.size() > 1 && arg.front() == '-'))
            files.push_back(arg);
    if (files.size() != 2)
        return std::nullopt;
    return fs::path(files[1]);
}

} // namespace pw::cmd
