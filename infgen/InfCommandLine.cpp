/*
 * Reads the arguments of `packwright inf` left to right into an InfCommandLine. Each argument is
 * looked up in a static option table, whose row says how many values follow, whether the option
 * may repeat, and which function applies those values to a shared ParseState. That state keeps the
 * current destination code and setup code, so each --source and --advanced picks up whatever code
 * was last given before it. Shortcuts are gathered as pending records and turned into project
 * shortcuts only after the whole list is read. Malformed flags throw UsageError; refused input
 * throws UserError.
 */
#include "infgen/InfCommandLine.h"

#include "infpack/DirectoryCodeTables.h"
#include "shortcuts/InstalledLocation.h"
#include "shortcuts/ProgramFileFields.h"
#include "infpack/InfPackProjectFile.h"
#include "shell/FileOps.h"
#include "shell/UserError.h"
#include "shell/UserText.h"

#include <functional>
#include <optional>
#include <utility>
#include <span>
#include <string_view>
#include <system_error>

namespace pw {

namespace fs = std::filesystem;

// Declared extern in the header so the caller can print it; it describes the options that
// optionTable accepts, except the -h alias.
const TextKey kInfUsage{
    "inf command line", "usage",
    "用法：packwright inf [--project FILE.pwproj] --name NAME --version VERSION [--website TEXT]\n"
    "                      [--code CODE] --source DIR [[--code CODE] --source DIR ...]\n"
    "                      [--method 1|100] [--setup-code CODE] [--advanced FILE ...]\n"
    "                      [--reg FILE.reg] [--shortcut NAME=TARGET [--shortcut-args A]\n"
    "                      [--shortcut-place PLACE] [--shortcut-start-in DIR]\n"
    "                      [--shortcut-description TEXT] ...]\n"
    "                      (--text-only OUTDIR | -o FILE.cab [--overwrite])\n"
    "                      [--verbose] [--progress] [--save-project FILE.pwproj]\n"
    "\n"
    "按参数描述的项目生成 INF 整合包。参数按顺序读取：\n"
    "  --project FILE     从保存的项目开始（必须是第一个参数）；其后的参数修改它：\n"
    "                     --name 等替换其值，--source 和 --advanced 添加行，-o 替换输出\n"
    "  --code CODE        其后的 --source 文件夹的地址代码\n"
    "                     （32 个地址代码之一；默认 16422）\n"
    "  --source DIR       软件的一个文件夹，以它自己的名称安装\n"
    "  --method 1|100     其后的 --advanced 文件的整合方式\n"
    "                     （1 = 原文件方式，100 = 补丁方式；默认 1）\n"
    "  --setup-code CODE  其后的 --advanced 文件的高级地址代码\n"
    "                     （155 个安装目录代码之一；在它们之前必须给出）\n"
    "  --advanced FILE... 直接加到安装源中的文件\n"
    "  --reg FILE.reg     整合包要安装其中的值的注册表导出文件\n"
    "  --shortcut NAME=TARGET\n"
    "                     名为 NAME 的快捷方式，在 Windows 安装整合包时创建。\n"
    "                     TARGET 是某个 --source 文件夹中的文件（按安装后的位置，\n"
    "                     如 %16422%\\MyApp\\myapp.exe），或安装后的 Windows 看到的路径\n"
    "                     （%16422%\\...，C:\\...）\n"
    "  --shortcut-args A  前一个快捷方式的运行参数（默认没有）\n"
    "  --shortcut-place desktop|quicklaunch|programs:GROUP\n"
    "                     前一个快捷方式的位置：桌面（默认）、快速启动栏，\n"
    "                     或开始菜单“程序”中的 GROUP 文件夹\n"
    "  --shortcut-start-in DIR\n"
    "                     它的起始位置（默认：目标所在的文件夹）\n"
    "  --shortcut-description TEXT\n"
    "                     它的描述（默认：目标的名称去掉 .exe）\n"
    "  --text-only OUTDIR 只把 <NAME>.inf 和 Entries_<NAME>.ini 写入 OUTDIR\n"
    "  -o FILE.cab        在 FILE.cab 生成完整的整合包（外层 CAB 文件）\n"
    "  --overwrite        FILE.cab 已存在时替换它（否则拒绝）\n"
    "  --verbose          打印运行记录（扫描到的每个文件夹和文件）\n"
    "  --save-project FILE  把这些参数描述的项目写入文件，不生成整合包\n"
    "  --progress         即使标准错误输出不是终端也打印进度行\n"
    "                     （在终端上总是显示一行进度）\n"
    "  --help             显示这段说明\n"
    "\n"
    "退出状态：0 完成，1 输入被拒绝（原因写在标准错误输出），2 用法错误，\n"
    "130 / 143 被 Ctrl-C / SIGTERM 取消（这次运行的东西不会留下）。\n"};

namespace {

// {1} is the option, {2} the rejected code, and {3} the table's name, taken from kDestinationCodes
// or kSetupCodes.
constexpr TextKey kNotACode{"inf command line", "not a code", "{1}：“{2}”不是 {3}之一。"};
constexpr TextKey kDestinationCodes{"inf command line", "destination codes", "32 个地址代码"};
constexpr TextKey kSetupCodes{"inf command line", "setup codes", "155 个安装目录代码"};
// Thrown as UserError, not UsageError, so it counts as refused input rather than malformed flags.
constexpr TextKey kSetupCodeFirst{"inf command line", "setup code first", "请在 --advanced 之前用 --setup-code 选择高级地址代码。"};
constexpr TextKey kAdvancedNotAFile{"inf command line", "advanced not a file", "高级文件不存在或不是普通文件：{1}"};
constexpr TextKey kBelongsToShortcut{"inf command line", "belongs to shortcut", "{1} 属于在它之前给出的 --shortcut。"};
constexpr TextKey kTwiceForShortcut{"inf command line", "twice for shortcut", "同一个 --shortcut 给了两次 {1}。"};
constexpr TextKey kShortcutForm{"inf command line", "shortcut form", "--shortcut 的写法是 NAME=TARGET，不是“{1}”。"};
constexpr TextKey kPlaceForm{"inf command line", "place form", "--shortcut-place 只能是 desktop、quicklaunch 或 programs:GROUP，不能是“{1}”。"};
constexpr TextKey kNeedsFile{"inf command line", "needs file", "{1} 需要一个文件。"};
constexpr TextKey kNeedsFolder{"inf command line", "needs folder", "{1} 需要一个文件夹。"};
constexpr TextKey kMethodForm{"inf command line", "method form", "--method 只能是 1 或 100，不能是“{1}”。"};
constexpr TextKey kUnknownOption{"inf command line", "unknown option", "未知的选项“{1}”。"};
constexpr TextKey kUnexpectedArgument{"inf command line", "unexpected argument", "多余的参数“{1}”。"};
constexpr TextKey kProjectFirst{"inf command line", "project first", "--project 必须在所有其他参数之前，其后的参数修改它的项目。"};
constexpr TextKey kMoreThanOnce{"inf command line", "more than once", "{1} 给了不止一次。"};
constexpr TextKey kNeedsValue{"inf command line", "needs value", "{1} 需要一个值。"};
constexpr TextKey kNeedsFiles{"inf command line", "needs files", "{1} 至少需要一个文件。"};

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

// The state that option functions share while parsing. destinationCode starts at the default and
// is replaced by each --code. setupDirCode stays empty until a --setup-code is given.
// singleValuedSeen holds the names of onlyOnce options already met.
struct ParseState {
    InfCommandLine result;
    std::string destinationCode{kDefaultDestinationCode};
    std::string setupDirCode; // none until given
    std::vector<std::string> singleValuedSeen;
    std::vector<PendingShortcut> shortcuts;
    // True only while result.output came from the loaded project file; a later -o sets it back to
    // false.
    bool outputFromProject = false;
};

// Nothing is a bare flag. OneValue takes exactly the next argument. Values takes every following
// argument up to the first one that looks like an option, and needs at least one.
enum class Takes { Nothing, OneValue, Values };

struct OptionSpec {
    std::string_view name;
    Takes takes;
    bool onlyOnce;
    // Receives exactly the values counted by the parser: an empty span for Nothing, one element
    // for OneValue.
    std::function<void(ParseState&, std::span<const std::string>)> apply;
};

// Resolves a relative path against the current directory and removes "." and ".." parts. It also
// drops a trailing separator: "out/" becomes "/cwd/out". A root path has no relative part, so it
// is kept as it is.
fs::path absoluteClean(const std::string& text)
{
    fs::path path = fs::absolute(fs::path(text)).lexically_normal();
    if (path.has_relative_path() && !path.has_filename())
        path = path.parent_path(); // no trailing separator
    return path;
}

// Returns the code unchanged when the table has a row for it; otherwise the usage error names the
// option and the table.
std::string requireCode(std::span<const CodeRow> table, const std::string& code, std::string_view option,
                        const TextKey& tableName)
{
    if (!findCodeRow(table, code))
        throw UsageError(say(kNotACode, {option, code, say(tableName)}));
    return code;
}

// The file is checked at parse time; any filesystem error counts as "not a regular file". The
// folder and the file name are stored apart, each with the setup code current at this point.
void addAdvancedFile(ParseState& state, const std::string& text)
{
    if (state.setupDirCode.empty())
        throw UserError(say(kSetupCodeFirst));
    const fs::path path = absoluteClean(text);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        throw UserError(say(kAdvancedNotAFile, {displayPath(path)}));
    state.result.project.appendAdvancedFile(path.parent_path(), path.filename().string(), state.setupDirCode);
}

// Every --shortcut-... option belongs to the most recent --shortcut. Given before any --shortcut,
// it is a usage error.
PendingShortcut& lastShortcut(ParseState& state, std::string_view option)
{
    if (state.shortcuts.empty())
        throw UsageError(say(kBelongsToShortcut, {option}));
    return state.shortcuts.back();
}

// Each --shortcut-... option is given once per shortcut.
template <typename T>
void setOnce(std::optional<T>& slot, T value, std::string_view option)
{
    if (slot)
        throw UsageError(say(kTwiceForShortcut, {option}));
    slot = std::move(value);
}

// Splits at the first '=', so the target may hold more of them: "App=C:\a=b.exe" gives name "App"
// and target "C:\a=b.exe". An empty name or an empty target is accepted here.
void startShortcut(ParseState& state, const std::string& text)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos)
        throw UsageError(say(kShortcutForm, {text}));
    state.shortcuts.push_back({text.substr(0, equals), text.substr(equals + 1), {}, {}, {}, {}});
}

// "programs:" is 9 characters, and a group name is required. "programs:Tools" gives StartMenu with
// group "Tools", while "programs:" alone falls through to the error.
std::pair<LinkPlace, std::string> parseShortcutPlace(const std::string& text)
{
    if (text == "desktop")
        return {LinkPlace::Desktop, ""};
    if (text == "quicklaunch")
        return {LinkPlace::QuickLaunch, ""};
    if (text.starts_with("programs:") && text.size() > 9)
        return {LinkPlace::StartMenu, text.substr(9)};
    throw UsageError(say(kPlaceForm, {text}));
}

// The same fields the editor's Get and Add make: a file of this machine is placed
// through the source folders, a path of the installed system is taken as written.
void addShortcuts(ParseState& state)
{
    // Runs after every --source has been read, so installedFolders sees all of them.
    InfPackProject& project = state.result.project;
    for (const PendingShortcut& pending : state.shortcuts) {
        ProgramFileFields suggested;
        // A path as the installed system sees it is read as written. Only the start-in folder
        // loses a trailing backslash.
        if (isInstalledSystemPath(pending.target)) {
            suggested = fieldsFromProgramFile(pending.target);
            if (suggested.startIn.ends_with('\\'))
                suggested.startIn.pop_back();
        } else if (!pending.target.empty()) {
            // A file on this machine is made absolute and mapped onto the source folder that holds
            // it. An empty target leaves every suggested field default-constructed.
            suggested = installedProgramFileFields(absoluteClean(pending.target), installedFolders(project));
        }
        // Values given on the command line override the suggestions; arguments default to empty.
        const ShortcutFields fields{suggested.target, pending.startIn.value_or(suggested.startIn),
                                    pending.arguments.value_or(""), pending.description.value_or(suggested.description),
                                    pending.name};
        // Without --shortcut-place, the shortcut goes to the desktop with no group.
        const auto [place, group] = pending.place.value_or(std::pair{LinkPlace::Desktop, std::string()});
        // A place is chosen before every add, so each shortcut's own place is set just before it
        // is added.
        project.shortcuts().choosePlace(place);
        project.shortcuts().add(fields, group);
    }
}

// Built once on first use. onlyOnce marks options that may appear only once; --code, --source,
// --method, --setup-code, --advanced and the shortcut options may repeat.
const std::vector<OptionSpec>& optionTable()
{
    static const std::vector<OptionSpec> table{
        {"--help", Takes::Nothing, false, [](ParseState& s, auto) { s.result.help = true; }},
        {"--project", Takes::OneValue, true,
         [](ParseState& s, auto v) {
             // The loaded project replaces result.project completely. Since --project must come
             // first, no earlier option's effect is lost. Options named after it change the loaded
             // values.
             if (v[0].empty())
                 throw UsageError(say(kNeedsFile, {"--project"}));
             InfProjectFile loaded = loadInfProject(absoluteClean(v[0]));
             s.result.project = std::move(loaded.project);
             if (!loaded.output.empty()) {
                 // Kept as loaded. outputFromProject lets a --text-only given later on the line
                 // drop it.
                 s.result.output = loaded.output;
                 s.outputFromProject = true;
             }
         }},
        {"--save-project", Takes::OneValue, true,
         [](ParseState& s, auto v) {
             if (v[0].empty())
                 throw UsageError(say(kNeedsFile, {"--save-project"}));
             s.result.saveProject = absoluteClean(v[0]);
         }},
        {"--name", Takes::OneValue, true, [](ParseState& s, auto v) { s.result.project.softwareName = v[0]; }},
        {"--version", Takes::OneValue, true, [](ParseState& s, auto v) { s.result.project.softwareVersion = v[0]; }},
        {"--website", Takes::OneValue, true, [](ParseState& s, auto v) { s.result.project.website = v[0]; }},
        {"--code", Takes::OneValue, false,
         [](ParseState& s, auto v) {
             // Affects only the --source options that follow; earlier source folders keep the code
             // they were given.
             s.destinationCode = requireCode(destinationCodeTable(), v[0], "--code", kDestinationCodes);
         }},
        {"--source", Takes::OneValue, false,
         [](ParseState& s, auto v) {
             if (v[0].empty())
                 throw UsageError(say(kNeedsFolder, {"--source"}));
             // Each source folder stores the destination code current at this point in the list.
             s.result.project.appendSourceFolder(absoluteClean(v[0]), s.destinationCode);
         }},
        {"--method", Takes::OneValue, false,
         [](ParseState& s, auto v) {
             // Sets the project's single integrationMethod; when --method is repeated, the last
             // one wins.
             if (v[0] == "1")
                 s.result.project.integrationMethod = IntegrationMethod::SourceFiles;
             else if (v[0] == "100")
                 s.result.project.integrationMethod = IntegrationMethod::Patch;
             else
                 throw UsageError(say(kMethodForm, {v[0]}));
         }},
        {"--setup-code", Takes::OneValue, false,
         [](ParseState& s, auto v) {
             // Must come before the --advanced it applies to; addAdvancedFile refuses any file
             // while no setup code is set.
             s.setupDirCode = requireCode(setupDirCodeTable(), v[0], "--setup-code", kSetupCodes);
         }},
        {"--advanced", Takes::Values, false,
         [](ParseState& s, auto v) {
             // The files are added in the order given, each checked on its own.
             for (const auto& file : v)
                 addAdvancedFile(s, file);
         }},
        {"--reg", Takes::OneValue, true,
         [](ParseState& s, auto v) {
             if (v[0].empty())
                 throw UsageError(say(kNeedsFile, {"--reg"}));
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
                 throw UsageError(say(kNeedsFile, {"-o"}));
             // -o always overrides an output loaded with --project, and it is kept even when
             // --text-only is also given.
             s.result.output = absoluteClean(v[0]);
             s.outputFromProject = false;
         }},
        {"--overwrite", Takes::Nothing, true, [](ParseState& s, auto) { s.result.overwrite = true; }},
        {"--verbose", Takes::Nothing, true, [](ParseState& s, auto) { s.result.verbose = true; }},
        {"--progress", Takes::Nothing, true, [](ParseState& s, auto) { s.result.progress = true; }},
        {"--text-only", Takes::OneValue, true,
         [](ParseState& s, auto v) {
             if (v[0].empty())
                 throw UsageError(say(kNeedsFolder, {"--text-only"}));
             s.result.textOnlyFolder = absoluteClean(v[0]);
         }},
    };
    return table;
}

// A linear search of the table, with -h taken as --help. An unknown name yields nullptr.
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
    // A lone "-" is not an option, so it can serve as a value. Any longer argument starting with
    // '-' counts as one, which also ends a --advanced file list.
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
                throw UsageError(say(kUnknownOption, {arg}));
            throw UsageError(say(kUnexpectedArgument, {arg}));
        }
        // --project is only valid as the very first argument.
        if (spec->name == "--project" && i != 0)
            throw UsageError(say(kProjectFirst));
        ++i;
        // The seen list starts empty on each parse, so a value loaded from --project can still be
        // replaced once on the line.
        if (spec->onlyOnce) {
            for (const auto& seen : state.singleValuedSeen)
                if (seen == spec->name)
                    throw UsageError(say(kMoreThanOnce, {spec->name}));
            state.singleValuedSeen.emplace_back(spec->name);
        }
        std::size_t count = 0;
        // A OneValue option takes the next argument whatever it looks like: "--name --verbose"
        // sets the name to "--verbose".
        if (spec->takes == Takes::OneValue) {
            if (i >= args.size())
                throw UsageError(say(kNeedsValue, {spec->name}));
            count = 1;
        } else if (spec->takes == Takes::Values) {
            // For ["--advanced", "a", "b", "--verbose"], the count stops at 2 and --verbose is
            // read as the next option.
            while (i + count < args.size() && !looksLikeOption(args[i + count]))
                ++count;
            if (count == 0)
                throw UsageError(say(kNeedsFiles, {spec->name}));
        }
        // The span starts after the option name; i then skips past the values consumed.
        spec->apply(state, std::span<const std::string>(args.data() + i, count));
        i += count;
    }
    // With --help, shortcut targets are not resolved, so a bad target cannot fail a help request.
    if (!state.result.help)
        addShortcuts(state);
    // the project's own output gives way to a text-only run asked for on the line
    if (state.outputFromProject && state.result.textOnlyFolder)
        state.result.output.reset();
    // Moved out because ParseState is local and discarded on return.
    return std::move(state.result);
}

} // namespace pw
