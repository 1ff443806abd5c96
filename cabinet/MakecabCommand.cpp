// makecab.exe's command line: "/f DIRECTIVES [/v[n]] [/d Var=Value ...]" or the one-file

#include "cabinet/MakecabTexts.h"


// form "[/d Var=Value ...] [/l DIR] SOURCE [DESTINATION]". Runs in-process for the
// command host, so it keeps no state between calls and reports through its result.
#include "cabinet/MakecabCommand.h"

#include "cabinet/CabinetWriter.h"
#include "cabinet/DirectiveFile.h"
#include "cabinet/MakecabSettings.h"
#include "cabinet/SourceFile.h"
#include "shell/AsciiText.h"
#include "shell/CodePage.h"
#include "shell/FileOps.h"
#include "shell/ProgressChannel.h"
#include "shell/SubcommandBoundary.h"
#include "shell/UsageError.h"
#include "shell/UserError.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <set>
#include <stdexcept>

#include <sys/stat.h>

namespace pw {

namespace {

namespace fs = std::filesystem;
using namespace pw::cab;

// Collected from the whole command line before anything is acted on; positional keeps every token
// that is not a known option, including unknown ones such as "/x".
struct Arguments {
    std::optional<std::string> directiveFile;
    std::vector<std::pair<std::string, std::string>> defines;
    std::vector<std::string> positional;
    std::optional<std::string> outputDirectory;
    bool verbose = false;
    bool help = false;
};


// Matches "/NAME" or "-NAME" in any letter case, exactly; the caller has already rejected empty
// tokens, so t[0] exists.
bool isOption(const std::string& token, const char* name)
{
    const std::string t = asciiLower(token);
    return (t[0] == '/' || t[0] == '-') && t.substr(1) == name;
}

Arguments parseArguments(const std::vector<std::string>& args)
{
    Arguments out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Consumes the following argument by advancing i, so the loop skips it; at the end of the
        // list it throws naming the option and what it needed, e.g. "/f" given last.
        auto value = [&](const TextKey& what) -> const std::string& {
            if (i + 1 >= args.size())
                throw UsageError(say(text::kNeeds, {a, say(what)}));
            return args[++i];
        };
        const std::string l = asciiLower(a);
        if (a.empty())
            throw UsageError(say(text::kEmptyArgument));
        if (isOption(a, "?") || l == "--help" || isOption(a, "h"))
            out.help = true;
        else if (isOption(a, "f")) {
            // A second /f is an error, while /d adds one more definition each time and a later /l
            // replaces an earlier one.
            if (out.directiveFile)
                throw UsageError(say(text::kOneDirectiveFile));
            out.directiveFile = value(text::kNeedsDirectiveFile);
        } else if (isOption(a, "d")) {
            out.defines.push_back(splitAssignment(value(text::kNeedsAssignment), "/d"));
        } else if (isOption(a, "l")) {
            out.outputDirectory = value(text::kNeedsFolder);
        } else if ((l[0] == '/' || l[0] == '-') && l.size() <= 3 && l[1] == 'v'
                   && (l.size() == 2 || (l[2] >= '0' && l[2] <= '3'))) {
            out.verbose = l.size() == 2 || l[2] != '0';
        } else {
            out.positional.push_back(a);
        }
    }
    return out;
}

// The one-file form's default destination: "setup.exe" -> "setup.ex_", "a.b" -> "a.b_".
std::string defaultCompressedName(const std::string& name)
{
    // No dot: "README" becomes "README._".
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return name + "._";
    // An extension shorter than three characters gets "_" appended: "a.b" becomes "a.b_", "a."
    // becomes "a._"; three or more lose their last character to "_".
    if (name.size() - dot - 1 < 3)
        return name + "_";
    return name.substr(0, name.size() - 1) + "_";
}

std::string storedNameFor(const fs::path& source)
{
    // Only the last component is stored; the folders of the source path are dropped. A path ending
    // in a separator has an empty filename and is refused below.
    const std::string name = source.filename().string();
    if (name.empty() || name == "." || name == "..")
        throw UserError(say(text::kNamesNoFile, {displayPath(source)}));
    std::string stored = utf8ToAnsi(name, say(text::kFileName, {name}));
    stored.shrink_to_fit(); // the conversion leaves room for four bytes a character
    return stored;
}

// Stored names must be unique, ignoring letter case as Windows does.
void checkUniqueNames(const std::vector<CabinetEntry>& entries)
{
    std::set<std::string> seen;
    for (const CabinetEntry& e : entries) {
        // Keys are lowercased, so "A.TXT" after "a.txt" fails; the message names the later entry's
        // source.
        if (!seen.insert(asciiLower(e.storedName)).second)
            throw UserError(
                say(text::kSameName, {ansiToUtf8(e.storedName, say(text::kAFileName)), displayPath(e.source)}));
    }
}

// Writing a cabinet over one of its sources would destroy that source; links and other
// spellings of the path are caught by comparing file identities.
void refuseCabinetAmongSources(const fs::path& destination, const std::vector<CabinetEntry>& entries,
                               const std::vector<int>& lines, const std::string& listName)
{
    struct stat st {};
    // A destination that does not exist yet cannot be one of the sources, so nothing is compared.
    if (::stat(destination.c_str(), &st) != 0)
        return;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Device and inode identify the file itself, so a hard link or a differently spelled path
        // to a source is still caught.
        if (entries[i].device == static_cast<std::uint64_t>(st.st_dev)
            && entries[i].inode == static_cast<std::uint64_t>(st.st_ino)) {
            const int line = lines[i];
            const std::string where =
                line ? " (" + say(text::kAtLine, {listName, std::to_string(line)}) + ")" : std::string();
            throw UserError(say(text::kOwnSource, {displayPath(destination), displayPath(entries[i].source), where}));
        }
    }
}

int run(const std::vector<std::string>& argv)
{
    const Arguments args = parseArguments(argv);
    // Help is printed and the run ends before any setting or file is looked at.
    if (args.help) {
        std::fputs(say(text::kUsage).c_str(), stdout);
        return 0;
    }
    MakecabSettings settings;
    // /d definitions are applied first, so a .Set line of the directive file for the same variable
    // overrides them.
    for (const auto& [name, value] : args.defines)
        applySetting(settings, name, value, "/d");

    // path, directive line (0: command line); plain strings, as a path keeps every
    // component and a cabinet may list 65535 files
    std::vector<std::pair<std::string, int>> sources;
    std::string listName;
    fs::path destination;
    if (args.directiveFile) {
        // /f excludes the one-file form: any positional argument alongside it is an error.
        if (!args.positional.empty())
            throw UsageError(say(text::kArgumentWithF, {args.positional.front()}));
        listName = *args.directiveFile;
        const Directives directives = readDirectiveFile(readFileBytes(nativePath(listName)), listName);
        for (const DirectiveSetting& s : directives.settings)
            applySetting(settings, s.name, s.value, say(text::kAtLine, {listName, std::to_string(s.line)}));
        for (const DirectiveSource& s : directives.sources)
            sources.emplace_back(nativePath(s.path).string(), s.line);
        if (sources.empty())
            throw UserError(say(text::kListsNoFiles, {listName}));
        // With /f the cabinet's path comes only from CabinetNameTemplate and
        // DiskDirectoryTemplate.
        destination = cabinetPath(settings);
    } else {
        if (args.positional.empty())
            throw UsageError(say(text::kNoSource));
        if (args.positional.size() > 2)
            throw UsageError(say(text::kUnexpectedArgument, {args.positional[2]}));
        const fs::path source = nativePath(args.positional[0]);
        sources.emplace_back(source.string(), 0);
        // The default destination is the source's file name alone, so it is made in the current
        // folder, not beside the source.
        destination = args.positional.size() == 2 ? nativePath(args.positional[1])
                                                  : fs::path(defaultCompressedName(source.filename().string()));
    }
    if (args.outputDirectory)
        destination = nativePath(*args.outputDirectory) / destination;
    // The count is checked before any source is opened or described.
    if (sources.size() > kMaxFilesPerCabinet)
        throw UserError(say(text::kTooMany, {std::to_string(sources.size()), std::to_string(kMaxFilesPerCabinet)}));

    std::vector<CabinetEntry> entries;
    std::vector<int> lines;
    entries.reserve(sources.size());
    lines.reserve(sources.size());
    for (auto& [path, line] : sources) {
        // The line is recorded before the path is moved into describeSourceFile, so lines[i] stays
        // paired with entries[i].
        lines.push_back(line);
        try {
            std::string storedName = storedNameFor(path);
            entries.push_back(describeSourceFile(std::move(path), std::move(storedName)));
        } catch (const UserError& e) {
            // Errors for a command-line source pass through unchanged; those of a listed source
            // are prefixed with the list's name and line.
            if (line == 0)
                throw;
            throw UserError(say(text::kAtLineSays, {listName, std::to_string(line), e.what()}));
        }
    }
    checkUniqueNames(entries);
    // Swapping with an empty vector releases the path strings, which were moved out above, before
    // the cabinet is written.
    std::vector<std::pair<std::string, int>>().swap(sources);
    refuseCabinetAmongSources(destination, entries, lines, listName);

    CabinetOptions options;
    // Compress=off forces no compression whatever CompressionType says.
    options.compression = settings.effectiveCompression();
    options.lzxWindowBits = settings.compressionMemory;
    options.maxCabinetSize = settings.maxDiskSize;
    ProgressChannel& channel = ProgressChannel::ofThisProcess();
    // Progress is reported only when the process has an open progress channel; otherwise options
    // keep no callbacks.
    if (channel.isOpen()) {
        channel.begin("makecab");
        options.progress = [&channel](std::uint64_t done, std::uint64_t total, std::string_view file) {
            // The file name is cut after the last '/'; with no slash, find_last_of gives npos and
            // npos + 1 wraps to 0, keeping the whole name.
            channel.bytes(done, total, file.substr(file.find_last_of('/') + 1));
        };
        options.sourcesOpen = [&channel] { channel.sourcesOpen(); };
    }
    writeCabinet(destination, entries, options);

    if (args.verbose) {
        std::uint64_t total = 0;
        for (const CabinetEntry& e : entries)
            total += e.size;
        std::error_code ec;
        // The error_code form does not throw: a cabinet whose size cannot be read is reported as 0
        // bytes.
        const auto made = fs::file_size(destination, ec);
        std::printf("%s: %zu files, %llu bytes, cabinet %llu bytes\n", displayPath(destination).c_str(), entries.size(),
                    static_cast<unsigned long long>(total), static_cast<unsigned long long>(ec ? 0 : made));
    }
    return 0;
}

} // namespace

int runMakecabCommand(const std::vector<std::string>& args)
{
    // The usage text and run are handed to runSubcommand, whose result is the exit status returned
    // to the command host.
    return runSubcommand("makecab", say(text::kUsage), [&] { return run(args); });
}

} // namespace pw
