/*
 * Runs the "inf" subcommand: parses its arguments, then either prints usage, saves a project file,
 * writes only the text files to a folder, or makes the whole pack into an output cabinet. Unless
 * help or save is asked for, exactly one of --text-only and -o must be given. runSubcommand runs
 * the body with the usage text at hand.
 */
#include "infgen/InfCommand.h"

#include "shell/BuildDate.h"
#include "infgen/GenerationInputChecks.h"
#include "infgen/InfCommandLine.h"
#include "infgen/InfPackGenerator.h"
#include "infgen/InfPackTexts.h"
#include "infgen/InstalledPathLimits.h"
#include "infgen/SourceScanner.h"
#include "infpack/InfPackProjectFile.h"
#include "shell/CommandLineTexts.h"
#include "shell/ConsoleUserInterface.h"
#include "shell/FileOps.h"
#include "shell/ProcessCommandRunner.h"
#include "shell/ProgramFolder.h"
#include "shell/RunCancellation.h"
#include "shell/SubcommandBoundary.h"
#include "shell/WorkFileOwnership.h"
#include "shell/UserError.h"

#include <cstdio>

namespace pw {

namespace {

void makeTextOnlyPack(const InfCommandLine& line, UserInterface& ui)
{
    // The text-only path runs the checks and the scan itself, in this order: project checks, scan,
    // scan checks, path warnings, then texts. It prints each path that is written.
    checkProjectForGeneration(line.project);
    UserInterfaceScanProgress progress(ui);
    const GenerationWorkLists lists = scanAllSourceFolders(line.project, progress);
    checkScanResults(lists);
    warnAboutInstalledPaths(lists, ui);
    const InfPackTexts texts = makeInfPackTexts(line.project, lists, {}, todaysBuildDate());
    for (const auto& written : writeInfPackTexts(*line.textOnlyFolder, texts))
        std::printf("%s\n", displayPath(written).c_str());
}

constexpr TextKey kWhereToWrite{"inf command line", "where to write", "请指定写到哪里：--text-only OUTDIR 或 -o FILE.cab，二者选一。"};
constexpr TextKey kOverwriteWithOutput{"inf command line", "overwrite with output", "--overwrite 要和 -o 一起使用。"};

// The whole pack, through the same Generate as the editor's. 0 only when it was made.
int makeWholePack(const InfCommandLine& line)
{
    // The signal handler lives for the whole function, and cancellingSignal is read only after the
    // generation has returned.
    CancelOnSignals cancel;
    ConsoleUserInterface ui({line.output->string(), line.overwrite, line.verbose, line.progress});
    InfOutcome outcome = InfOutcome::Failed;
    {
        // The runner and the project copy live in an inner scope, so the runner is destroyed
        // before the signal check below.
        ProcessCommandRunner runner(programFolder());
        InfPackProject project = line.project;
        outcome = generateInfPack(project, ui, runner, {{}, "", todaysBuildDate()});
    }
    if (const int signal = cancellingSignal()) {
        // the tool that was ended could not take its own temporaries away
        removeDeadRunTemporaries(line.output->parent_path());
        std::fprintf(stderr, "%s\n", say(clitext::kCancelled, {"inf"}).c_str());
        // The exit status follows the shell convention of 128 plus the signal number, so signal 2
        // gives 130.
        return 128 + signal;
    }
    // A Cancelled outcome is reported to the user as the output file already existing.
    if (outcome == InfOutcome::Cancelled)
        ui.message(say(clitext::kOutputExists, {displayPath(*line.output)}), {},
                   MessageIcon::Critical);
    return outcome == InfOutcome::Made ? 0 : 1;
}

} // namespace

int runInfCommand(const std::vector<std::string>& args)
{
    return runSubcommand("inf", say(kInfUsage), [&] {
        const InfCommandLine line = parseInfCommandLine(args);
        if (line.help) {
            std::fputs(say(kInfUsage).c_str(), stdout);
            return 0;
        }
        if (line.saveProject) {
            // Saving needs no output; when -o is absent, an empty path is stored in the project
            // file.
            saveInfProject(*line.saveProject, line.project, line.output.value_or(std::filesystem::path()));
            std::printf("%s\n", displayPath(*line.saveProject).c_str());
            return 0;
        }
        // Giving both options or neither is a usage error.
        if (line.textOnlyFolder.has_value() == line.output.has_value())
            throw UsageError(say(kWhereToWrite));
        if (line.overwrite && !line.output)
            throw UsageError(say(kOverwriteWithOutput));
        if (line.output)
            return makeWholePack(line);
        ConsoleUserInterface ui({});
        makeTextOnlyPack(line, ui);
        return 0;
    });
}

} // namespace pw
