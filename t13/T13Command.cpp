/*
 * Runs the `t13` subcommand from the console. It parses the arguments, makes every path absolute,
 * and then either writes a project file or generates the package through the console interface and
 * a process runner. It then turns the outcome, or a cancelling signal, into the process exit
 * status. The work happens inside `runSubcommand`, whose usage text is the t13 usage.
 */
#include "t13/T13Command.h"

#include "t13/T13CommandLine.h"
#include "t13/T13Generator.h"
#include "t13/T13ProjectFile.h"
#include "t13/T13WorkFiles.h"

#include "shell/CommandLineTexts.h"
#include "shell/ConsoleUserInterface.h"
#include "shell/ProcessCommandRunner.h"
#include "shell/ProgramFolder.h"
#include "shell/RunCancellation.h"
#include "shell/SubcommandBoundary.h"
#include "shell/WorkFileOwnership.h"

#include <cstdio>
#include <filesystem>

namespace pw {

namespace fs = std::filesystem;

namespace {

// The batch file runs in the run's work folder, so paths typed relative to the caller's
// folder are made absolute first; an empty entry stays empty for the checks to refuse.
std::string absoluteText(const std::string& path)
{
    return path.empty() ? path : fs::absolute(path).string();
}

} // namespace

int runT13Command(const std::vector<std::string>& args)
{
    return runSubcommand("t13", say(t13::kUsage), [&] {
        t13::CommandLine line = t13::parseCommandLine(args);
        if (line.help) {
            std::fputs(say(t13::kUsage).c_str(), stdout);
            return 0;
        }
        // The programs and the output are made absolute before the `--save-project` branch, so a
        // saved project also holds absolute paths.
        for (std::string& program : line.package.programs)
            program = absoluteText(program);
        const std::string output = absoluteText(line.output);
        // Saving a project returns before signal handling, the program folder or any runner is set
        // up, so nothing is built. The printed path is the absolute one.
        if (!line.saveProject.empty()) {
            const std::string file = absoluteText(line.saveProject);
            t13::saveProject(file, line.package, output);
            std::printf("%s\n", file.c_str());
            return 0;
        }
        const fs::path folder = programFolder();

        CancelOnSignals cancel;
        ConsoleUserInterface ui({output, line.overwrite, false, line.progress});
        const t13::GenerateSettings settings = t13::settingsForThisProcess(
            folder, absoluteText(line.sfxModule), say(clitext::kReplaceQuestion));
        t13::Outcome outcome = t13::Outcome::Failed;
        {
            ProcessCommandRunner runner(folder);
            outcome = t13::generatePackage(line.package, ui, runner, settings);
        }
        // The signal is checked before the outcome, so a signalled run never exits 0. The status
        // is 128 plus the signal: SIGINT 2 gives 130 and SIGTERM 15 gives 143, as the usage text
        // states.
        if (const int signal = cancellingSignal()) {
            // the tool that was ended could not take its own temporaries away
            removeDeadRunTemporaries(fs::path(output).parent_path());
            std::fprintf(stderr, "%s\n", say(clitext::kCancelled, {"t13"}).c_str());
            return 128 + signal;
        }
        if (outcome == t13::Outcome::Made)
            return 0;
        // A Cancelled outcome is reported on stderr as the output already existing, and it still
        // exits 1. Refused, NotMade and Failed exit 1 without a line here.
        if (outcome == t13::Outcome::Cancelled)
            std::fprintf(stderr, "%s\n",
                         say(clitext::kSubcommandSays, {"t13", say(clitext::kOutputExists, {output})}).c_str());
        return 1;
    });
}

} // namespace pw
