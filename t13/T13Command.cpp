#include "t13/T13Command.h"

#include "t13/T13CommandLine.h"
#include "t13/T13Generator.h"

#include "shell/ConsoleUserInterface.h"
#include "shell/ProcessCommandRunner.h"
#include "shell/ProgramFolder.h"
#include "shell/SubcommandBoundary.h"

#include <cstdio>
#include <filesystem>

namespace pw {

namespace fs = std::filesystem;

namespace {

// The batch file runs in the program folder, so paths typed relative to the caller's
// folder are made absolute first; an empty entry stays empty for the checks to refuse.
std::string absoluteText(const std::string& path)
{
    return path.empty() ? path : fs::absolute(path).string();
}

} // namespace

int runT13Command(const std::vector<std::string>& args)
{
    return runSubcommand("t13", kT13Usage, [&] {
        T13CommandLine line = parseT13CommandLine(args);
        if (line.help) {
            std::fputs(kT13Usage, stdout);
            return 0;
        }
        for (std::string& program : line.package.programs)
            program = absoluteText(program);
        const std::string output = absoluteText(line.output);
        const fs::path folder = programFolder();

        ConsoleUserInterface ui({output, line.overwrite, false});
        ProcessCommandRunner runner(folder);
        const T13GenerateSettings settings = t13SettingsForThisProcess(
            folder, line.sfxModule.empty() ? fs::path() : fs::path(absoluteText(line.sfxModule)),
            "The output file exists. Replace it?");

        const T13Outcome outcome = generateT13Package(line.package, ui, runner, settings);
        if (outcome == T13Outcome::Made)
            return 0;
        if (outcome == T13Outcome::Cancelled)
            std::fprintf(stderr, "packwright t13: %s exists; add --overwrite to replace it.\n", output.c_str());
        return 1;
    });
}

} // namespace pw
