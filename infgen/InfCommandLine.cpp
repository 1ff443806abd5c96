#include "infgen/InfCommandLine.h"

#include "infpack/DirectoryCodeTables.h"
#include "shell/FileOps.h"
#include "shell/UserError.h"

#include <functional>
#include <span>
#include <string_view>
#include <system_error>

namespace pw {

namespace fs = std::filesystem;

const char* const kInfUsage =
    "Usage: packwright inf --name NAME --version VERSION [--website TEXT]\n"
    "                      [--code CODE] --source DIR [[--code CODE] --source DIR ...]\n"
    "                      [--method 1|100] [--setup-code CODE] [--advanced FILE ...]\n"
    "                      [--reg FILE.reg] (--text-only OUTDIR | -o FILE.cab [--overwrite])\n"
    "                      [--verbose]\n"
    "\n"
    "Builds an INF add-on pack from a project given by flags. Flags are read in order:\n"
    "  --code CODE        destination code for the following --source folders\n"
    "                     (one of the 32 destination codes; default 16422)\n"
    "  --source DIR       a folder of the software, installed under its own name\n"
    "  --method 1|100     integration method for the following --advanced files\n"
    "                     (1 = source files, 100 = patch; default 1)\n"
    "  --setup-code CODE  setup directory code for the following --advanced files\n"
    "                     (one of the 155 setup directory codes; required before them)\n"
    "  --advanced FILE... files added to the install source itself\n"
    "  --reg FILE.reg     a registry export whose values the pack installs\n"
    "  --text-only OUTDIR write only <NAME>.inf and Entries_<NAME>.ini into OUTDIR\n"
    "  -o FILE.cab        build the whole add-on pack (outer cabinet) at FILE.cab\n"
    "  --overwrite        replace FILE.cab if it exists (otherwise it is refused)\n"
    "  --verbose          print the run log (every folder and file scanned)\n"
    "  --help             show this text\n"
    "\n"
    "Exit status: 0 done, 1 input refused (message on stderr), 2 usage error.\n";

namespace {

struct ParseState {
    InfCommandLine result;
    std::string destinationCode{kDefaultDestinationCode};
    std::string setupDirCode; // none until given
    std::vector<std::string> singleValuedSeen;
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

const std::vector<OptionSpec>& optionTable()
{
    static const std::vector<OptionSpec> table{
        {"--help", Takes::Nothing, false, [](ParseState& s, auto) { s.result.help = true; }},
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
        {"-o", Takes::OneValue, true,
         [](ParseState& s, auto v) {
             if (v[0].empty())
                 throw UsageError("-o needs a file.");
             s.result.output = absoluteClean(v[0]);
         }},
        {"--overwrite", Takes::Nothing, true, [](ParseState& s, auto) { s.result.overwrite = true; }},
        {"--verbose", Takes::Nothing, true, [](ParseState& s, auto) { s.result.verbose = true; }},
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
    return std::move(state.result);
}

} // namespace pw
