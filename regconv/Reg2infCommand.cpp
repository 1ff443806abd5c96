#include "regconv/Reg2infCommand.h"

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

const char* const kUsage =
    "Usage: packwright reg2inf -w [-t] IN.reg OUT\n"
    "\n"
    "Converts a registry export (REGEDIT4 or version 5.00) into an INF file whose\n"
    "Reg_AddReg section holds one AddReg line per value.\n"
    "  -w  write INF AddReg syntax (required)\n"
    "  -t  add a [Strings] section after the AddReg section\n";

struct Options {
    bool withStrings = false;
    std::string input;
    std::string output;
};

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
            throw UsageError("unknown switch '" + arg + "'");
        else
            files.push_back(arg);
    }
    if (!addReg)
        throw UsageError("the switch -w is required");
    if (files.size() != 2)
        throw UsageError("expected an input .reg file and an output file");
    options.input = files[0];
    options.output = files[1];
    return options;
}

} // namespace

int runReg2infCommand(const std::vector<std::string>& args)
{
    return runSubcommand("reg2inf", kUsage, [&] {
        if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        const Options options = parseArguments(args);
        const std::filesystem::path input = options.input;
        reg::RegFileInput source(input);
        reg::ReplacingFile output(options.output);
        const std::vector<std::string> warnings = reg::convertRegFile(
            [&source](char* buffer, std::size_t size) { return source.read(buffer, size); },
            [&output](std::string_view bytes) { output.write(bytes); }, displayPath(input), options.withStrings);
        output.commit();
        for (const auto& warning : warnings)
            std::fprintf(stderr, "packwright reg2inf: warning: %s\n", warning.c_str());
        return 0;
    });
}

} // namespace pw
