#include "t13/T13Command.h"

#include "t13/T13CommandLine.h"
#include "t13/T13Generator.h"
#include "t13/T13WorkFiles.h"

#include "shell/ConsoleUserInterface.h"
#include "shell/ProcessCommandRunner.h"
#include "shell/ProgramFolder.h"
#include "shell/UserError.h"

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

// Installed, the module lies in share/packwright beside bin/; in the build folder it lies
// beside packwright, which is the program folder.
fs::path defaultSfxModule(const fs::path& folder)
{
    if (fs::exists(folder / kT13SfxModule))
        return {};
    const fs::path shared = programExecutable().parent_path().parent_path() / "share" / "packwright" / kT13SfxModule;
    return fs::exists(shared) ? shared : fs::path();
}

} // namespace

int runT13Command(const std::vector<std::string>& args)
{
    T13CommandLine line;
    try {
        line = parseT13CommandLine(args);
    } catch (const UserError& e) {
        std::fprintf(stderr, "packwright t13: %s\n\n%s", e.what(), kT13Usage);
        return 2;
    }
    if (line.help) {
        std::fputs(kT13Usage, stdout);
        return 0;
    }

    try {
        for (std::string& program : line.package.programs)
            program = absoluteText(program);
        const std::string output = absoluteText(line.output);
        const fs::path folder = programFolder();

        ConsoleUserInterface ui({output, line.overwrite, false});
        ProcessCommandRunner runner(folder);
        const T13GenerateSettings settings = t13SettingsForThisProcess(
            folder, line.sfxModule.empty() ? defaultSfxModule(folder) : fs::path(absoluteText(line.sfxModule)),
            "The output file exists. Replace it?");

        const T13Outcome outcome = generateT13Package(line.package, ui, runner, settings);
        if (outcome == T13Outcome::Made)
            return 0;
        if (outcome == T13Outcome::Cancelled)
            std::fprintf(stderr, "packwright t13: %s exists; add --overwrite to replace it.\n", output.c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "packwright t13: %s\n", e.what());
        return 1;
    }
}

} // namespace pw
