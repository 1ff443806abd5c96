/*
 * Runs the reg2inf subcommand inside runSubcommand, so errors thrown in the lambda go there
 * together with the usage text. It parses the switches, opens the export through RegFileInput and
 * a ReplacingFile for the output, and passes both as read and write callbacks to convertRegFile.
 * The output is committed only after conversion returns, and the warnings go to stderr only after
 * that.
 */
#include "regconv/Reg2infCommand.h"

#include "regconv/Reg2infTexts.h"

#include "regconv/RegFileInput.h"
#include "regconv/RegToInf.h"
#include "regconv/ReplacingFile.h"
#include "shell/FileOps.h"
#include "shell/SubcommandBoundary.h"
#include "shell/UsageError.h"

#include <cstdio>
#include <filesystem>

namespace pw {

namespace {

struct Options {
    bool withStrings = false;
    std::string input;
    std::string output;
};

// Switches may appear in any order and may repeat. A lone "-" has size 1, so it counts as a file
// name. Exactly two files are needed: input, then output.
Options parseArguments(const std::vector<std::string>& args)
{
    Options options;
    bool addReg = false;
    std::vector<std::string> files;
    for (const auto& arg : args) {
        if (arg == "-w")
            addReg = true;
        else if (arg == "-t")
            options.withStrings = true;
        else if (arg.size() > 1 && arg.front() == '-')
            throw UsageError(say(reg::text::kUnknownSwitch, {arg}));
        else
            files.push_back(arg);
    }
    if (!addReg)
        throw UsageError(say(reg::text::kNeedsW));
    if (files.size() != 2)
        throw UsageError(say(reg::text::kNeedsFiles));
    options.input = files[0];
    options.output = files[1];
    return options;
}

} // namespace

int runReg2infCommand(const std::vector<std::string>& args)
{
    return runSubcommand("reg2inf", say(reg::text::kUsage), [&] {
        // Help is given only when it is the only argument; next to other arguments, "-h" is an
        // unknown switch.
        if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
            std::fputs(say(reg::text::kUsage).c_str(), stdout);
            return 0;
        }
        const Options options = parseArguments(args);
        const std::filesystem::path input = options.input;
        reg::RegFileInput source(input);
        reg::ReplacingFile output(options.output);
        const std::vector<std::string> warnings = reg::convertRegFile(
            [&source](char* buffer, std::size_t size) { return source.read(buffer, size); },
            [&output](std::string_view bytes) { output.write(bytes); }, displayPath(input), options.withStrings);
        // This is reached only when convertRegFile returned without throwing.
        output.commit();
        for (const auto& warning : warnings)
            std::fprintf(stderr, "%s\n", say(reg::text::kWarning, {warning}).c_str());
        return 0;
    });
}

} // namespace pw
