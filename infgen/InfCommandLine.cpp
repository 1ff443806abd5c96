#include "infgen/InfCommandLine.h"

#include "infpack/DirectoryCodeTables.h"
#include "shortcuts/InstalledLocation.h"
#include "shortcuts/ProgramFileFields.h"
#include "infpack/InfPackProjectFile.h"
#include "shell/FileOps.h"
#include "shell/UserError.h"

#include <functional>
#include <optional>
#include <utility>
#include <span>
#include <string_view>
#include <system_error>

namespace pw {

namespace fs = std::filesystem;

const char* const kInfUsage =
    "Usage: packwright inf [--project FILE.pwproj] --name NAME --version VERSION [--website TEXT]\n"
    "                      [--code CODE] --source DIR [[--code CODE] --source DIR ...]\n"
    "                      [--method 1|100] [--setup-code CODE] [--advanced FILE ...]\n"
    "                      [--reg FILE.reg] [--shortcut NAME=TARGET [--shortcut-args A]\n"
    "                      [--shortcut-place PLACE] [--shortcut-start-in DIR]\n"
    "                      [--shortcut-description TEXT] ...]\n"
    "                      (--text-only OUTDIR | -o FILE.cab [--overwrite])\n"
    "                      [--verbose] [--progress] [--save-project FILE.pwproj]\n"
    "\n"
    "Builds an INF add-on pack from a project given by flags. Flags are read in order:\n"
    "  --project FILE     start from a saved project (first of all flags); the flags\n"
    "                     after it change it: --name and the like replace its values,\n"
    "                     --source and --advanced add rows, -o replaces its output\n"
    "  --code CODE        destination code for the following --source folders\n"
    "                     (one of the 32 destination codes; default 16422)\n"
    "  --source DIR       a folder of the software, installed under its own name\n"
    "  --method 1|100     integration method for the following --advanced files\n"
    "                     (1 = source files, 100 = patch; default 1)\n"
    "  --setup-code CODE  setup directory code for the following --advanced files\n"
    "                     (one of the 155 setup directory codes; required before them)\n"
    "  --advanced FILE... files added to the install source itself\n"
    "  --reg FILE.reg     a registry export whose values the pack installs\n"
    "  --shortcut NAME=TARGET\n"
    "                     a shortcut NAME, made when Windows setup installs the pack.\n"
    "                     TARGET is a file inside a --source folder (placed where\n"
    "                     setup installs it, e.g. %16422%\\MyApp\\myapp.exe) or a path\n"
    "                     as the installed Windows sees it (%16422%\\..., C:\\...)\n"
    "  --shortcut-args A  arguments of the shortcut before (default none)\n"
    "  --shortcut-place desktop|quicklaunch|programs:GROUP\n"
    "                     where the shortcut before goes: the desktop (default), the\n"
    "                     Quick Launch bar, or GROUP in the Start menu's programs\n"
    "  --shortcut-start-in DIR\n"
    "                     its start folder (default: the target's folder)\n"
    "  --shortcut-description TEXT\n"
    "                     its description (default: the target's name without .exe)\n"
    "  --text-only OUTDIR write only <NAME>.inf and Entries_<NAME>.ini into OUTDIR\n"
    "  -o FILE.cab        build the whole add-on pack (outer cabinet) at FILE.cab\n"
    "  --overwrite        replace FILE.cab if it exists (otherwise it is refused)\n"
    "  --verbose          print the run log (every folder and file scanned)\n"
    "  --save-project FILE  write the project these flags describe and build nothing\n"
    "  --progress         print progress lines even when stderr is not a terminal\n"
    "                     (on a terminal one progress line is always shown)\n"
    "  --help             show this text\n"
    "\n"
    "Exit status: 0 done, 1 input refused (message on stderr), 2 usage error,\n"
    "130 / 143 cancelled by Ctrl-C / SIGTERM (nothing of the run is left).\n";

namespace {

// A --shortcut and the --shortcut-... options after it; made once every --source is
// known, since its target may lie in any of them.
struct PendingShortcut {
    std::string name;
    std::string target;
    std::optional<std::string> arguments;
    std::optional<std::string> startIn;
    std::optional<std::string> description;
    std::optional<std::pair<LinkPlace, std::string>> place;
};

struct ParseState {
    InfCommandLine result;
    std::string destinationCode{kDefaultDestinationCode};
    std::string setupDirCode; // none until given
    std::vector<std::string> singleValuedSeen;
    std::vector<PendingShortcut> shortcuts;
    bool outputFromProject = false;
};

enum class Takes { Nothing, OneValue, Values };

struct OptionSpec {
    std::string_view name;
    Takes takes;
    bool onlyOnce;
    std::function<void(ParseState&, std::span<const std::string>)> apply;
};

fs::path absoluteClean(const std::string& text)
{
    fs::path path = fs::absolute(fs::path(text)).lexically_normal();
    if (path.has_relative_path() && !path.has_filename())
        path = path.parent_path(); // no trailing separator
    return path;
}

std::string requireCode(std::span<const CodeRow> table, const std::string& code, std::string_view option,
                        std::string_view tableName)
{
    if (!findCodeRow(table, code))
        throw UsageError(std::string(option) + ": '" + code + "' is not one of the " + std::string(tableName) + ".");
    return code;
}

void addAdvancedFile(ParseState& state, const std::string& text)
{
    if (state.setupDirCode.empty())
        throw UserError("请选择高级代码地址");
    const fs::path path = absoluteClean(text);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        throw UserError("高级文件不存在或不是普通文件：" + displayPath(path));
    state.result.project.appendAdvancedFile(path.parent_path(), path.filename().string(), state.setupDirCode);
}

PendingShortcut& lastShortcut(ParseState& state, std::string_view option)
{
    if (state.shortcuts.empty())
        throw UsageError(std::string(option) + " belongs to a --shortcut given before it.");
    return state.shortcuts.back();
}

// Each --shortcut-... option is given once per shortcut.
template <typename T>
void setOnce(std::optional<T>& slot, T value, std::string_view option)
{
    if (slot)
        throw UsageError(std::string(option) + " is given twice for one --shortcut.");
    slot = std::move(value);
}

void startShortcut(ParseState& state, const std::string& text)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos)
        throw UsageError("--shortcut takes NAME=TARGET, not '" + text + "'.");
    state.shortcuts.push_back({text.substr(0, equals), text.substr(equals + 1), {}, {}, {}, {}});
}

std::pair<LinkPlace, std::string> parseShortcutPlace(const std::string& text)
{
    if (text == "desktop")
        return {LinkPlace::Desktop, ""};
    if (text == "quicklaunch")
        return {LinkPlace::QuickLaunch, ""};
    if (text.starts_with("programs:") && text.size() > 9)
        return {LinkPlace::StartMenu, text.substr(9)};
    throw UsageError("--shortcut-place takes desktop, quicklaunch or programs:GROUP, not '" + text + "'.");
}

// The same fields the editor's Get and Add make: a file of this machine is placed
// through the source folders, a path of the installed system is taken as written.
void addShortcuts(ParseState& state)
{
    InfPackProject& project = state.result.project;
    for (const PendingShortcut& pending : state.shortcuts) {
        ProgramFileFields suggested;
        if (isInstalledSystemPath(pending.target)) {
            suggested = fieldsFromProgramFile(pending.target);
            if (suggested.startIn.ends_with('\\'))
                suggested.startIn.pop_back();
        } else if (!pending.target.empty()) {
            suggested = installedProgramFileFields(absoluteClean(pending.target), installedFolders(project));
        }
        const ShortcutFields fields{suggested.target, pending.startIn.value_or(suggested.startIn),
                                    pending.arguments.value_or(""), pending.description.value_or(suggested.description),
                                    pending.name};
        const auto [place, group] = pending.place.value_or(std::pair{LinkPlace::Desktop, std::string()});
        project.shortcuts().choosePlace(place);
        project.shortcuts().add(fields, group);
    }
}

const std::vector<OptionSpec>& optionTable()
{
    static const std::vector<OptionSpec> table{
        {"--help", Takes::Nothing, false, [](ParseState& s, auto) { s.result.help = true; }},
        {"--project", Takes::OneValue, true,
         [](ParseState& s, auto v) {
             if (v[0].empty())
                 throw UsageError("--project needs a file.");
             InfProjectFile loaded = loadInfProject(absoluteClean(v[0]));
             s.result.project = std::move(loaded.project);
             if (!loaded.output.empty()) {
                 s.result.output = loaded.output;
                 s.outputFromProject = true;
             }
         }},
        {"--save-project", Takes::OneValue, true,
         [](ParseState& s, auto v) {
             if (v[0].empty())
                 throw UsageError("--save-project needs a file.");
             s.result.saveProject = absoluteClean(v[0]);
         }},
        {"--name", Takes::OneValue, true, [](ParseState& s, auto v) { s.result.project.softwareName = v[0]; }},
        {"--version", Takes::OneValue, true, [](ParseState& s, auto v) { s.result.project.softwareVersion = v[0]; }},
        {"--website", Takes::OneValue, true, [](ParseState& s, auto v) { s.result.project.website = v[0]; }},
        {"--code", Takes::OneValue, false,
         [](ParseState& s, auto v) {
             s.destinationCode = requireCode(destinationCodeTable(), v[0], "--code", "32 destination codes");
         }},
        {"--source", Takes::OneValue, false,
         [](ParseState& s, auto v) {
             if (v[0].empty())
                 throw UsageError("--source needs a folder.");
             s.result.project.appendSourceFolder(absoluteClean(v[0]), s.destinationCode);
         }},
        {"--method", Takes::OneValue, false,
         [](ParseState& s, auto v) {
             if (v[0] == "1")
                 s.result.project.integrationMethod = IntegrationMethod::SourceFiles;
             else if (v[0] == "100")
                 s.result.project.integrationMethod = IntegrationMethod::Patch;
             else
                 throw UsageError("--method takes 1 or 100, not '" + v[0] + "'.");
         }},
        {"--setup-code", Takes::OneValue, false,
         [](ParseState& s, auto v) {
             s.setupDirCode = requireCode(setupDirCodeTable(), v[0], "--setup-code", "155 setup directory codes");
         }},
        {"--advanced", Takes::Values, false,
         [](ParseState& s, auto v) {
             for (const auto& file : v)
                 addAdvancedFile(s, file);
         }},
        {"--reg", Takes::OneValue, true,
         [](ParseState& s, auto v) {
             if (v[0].empty())
                 throw UsageError("--reg needs a file.");
             s.result.project.setRegistryFile(absoluteClean(v[0]));
         }},
        {"--shortcut", Takes::OneValue, false, [](ParseState& s, auto v) { startShortcut(s, v[0]); }},
        {"--shortcut-args", Takes::OneValue, false,
         [](ParseState& s, auto v) { setOnce(lastShortcut(s, "--shortcut-args").arguments, v[0], "--shortcut-args"); }},
        {"--shortcut-start-in", Takes::OneValue, false,
         [](ParseState& s, auto v) {
             setOnce(lastShortcut(s, "--shortcut-start-in").startIn, v[0], "--shortcut-start-in");
         }},
        {"--shortcut-description", Takes::OneValue, false,
         [](ParseState& s, auto v) {
             setOnce(lastShortcut(s, "--shortcut-description").description, v[0], "--shortcut-description");
         }},
        {"--shortcut-place", Takes::OneValue, false,
         [](ParseState& s, auto v) {
             setOnce(lastShortcut(s, "--shortcut-place").place, parseShortcutPlace(v[0]), "--shortcut-place");
         }},
        {"-o", Takes::OneValue, true,
         [](ParseState& s, auto v) {
             if (v[0].empty())
                 throw UsageError("-o needs a file.");
             s.result.output = absoluteClean(v[0]);
             s.outputFromProject = false;
         }},
        {"--overwrite", Takes::Nothing, true, [](ParseState& s, auto) { s.result.overwrite = true; }},
        {"--verbose", Takes::Nothing, true, [](ParseState& s, auto) { s.result.verbose = true; }},
        {"--progress", Takes::Nothing, true, [](ParseState& s, auto) { s.result.progress = true; }},
        {"--text-only", Takes::OneValue, true,
         [](ParseState& s, auto v) {
             if (v[0].empty())
                 throw UsageError("--text-only needs a folder.");
             s.result.textOnlyFolder = absoluteClean(v[0]);
         }},
    };
    return table;
}

const OptionSpec* findOption(std::string_view name)
{
    if (name == "-h")
        name = "--help";
    for (const auto& spec : optionTable())
        if (spec.name == name)
            return &spec;
    return nullptr;
}

bool looksLikeOption(const std::string& arg)
{
    return arg.size() > 1 && arg[0] == '-';
}

} // namespace

InfCommandLine parseInfCommandLine(const std::vector<std::string>& args)
{
    ParseState state;
    std::size_t i = 0;
    while (i < args.size()) {
        const std::string& arg = args[i];
        const OptionSpec* spec = findOption(arg);
        if (spec == nullptr) {
            if (looksLikeOption(arg))
                throw UsageError("unknown option '" + arg + "'.");
            throw UsageError("unexpected argument '" + arg + "'.");
        }
        if (spec->name == "--project" && i != 0)
            throw UsageError("--project comes before all other flags, which then change its project.");
        ++i;
        if (spec->onlyOnce) {
            for (const auto& seen : state.singleValuedSeen)
                if (seen == spec->name)
                    throw UsageError(std::string(spec->name) + " is given more than once.");
            state.singleValuedSeen.emplace_back(spec->name);
        }
        std::size_t count = 0;
        if (spec->takes == Takes::OneValue) {
            if (i >= args.size())
                throw UsageError(std::string(spec->name) + " needs a value.");
            count = 1;
        } else if (spec->takes == Takes::Values) {
            while (i + count < args.size() && !looksLikeOption(args[i + count]))
                ++count;
            if (count == 0)
                throw UsageError(std::string(spec->name) + " needs at least one file.");
        }
        spec->apply(state, std::span<const std::string>(args.data() + i, count));
        i += count;
    }
    if (!state.result.help)
        addShortcuts(state);
    // the project's own output gives way to a text-only run asked for on the line
    if (state.outputFromProject && state.result.textOnlyFolder)
        state.result.output.reset();
    return std::move(state.result);
}

} // namespace pw
