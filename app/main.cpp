// One executable: no arguments starts the wizard, a subcommand runs the same engine
// headless. Each subcommand owns its parsing; shell/SubcommandBoundary turns its
// failures into a message and an exit status, alike for all of them.
#include "cabinet/MakecabCommand.h"
#include "cmdhost/CmdCommand.h"
#include "infgen/InfCommand.h"
#include "regconv/Reg2infCommand.h"
#include "app/wizard/WizardMain.h"
#include "shell/CommandLineLanguage.h"
#include "shell/LanguageFiles.h"
#include "shell/ProgramFolder.h"
#include "shell/ProjectDocument.h"
#include "t13/T13Command.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const kUsage =
    "Usage: packwright [COMMAND [ARGS...] | PROJECT.pwproj]\n"
    "\n"
    "Without a command the wizard starts; given a project file, on that project.\n"
    "Commands:\n"
    "  inf      build an INF add-on pack from a project given by flags or a file\n"
    "  t13      build a T-13 package (7-Zip self-extracting installer)\n"
    "  makecab  make a cabinet, like makecab.exe (/f DIRECTIVES or SOURCE [DEST])\n"
    "  reg2inf  convert a .reg export into INF AddReg lines (-w -t IN.reg OUT)\n"
    "  cmd      run a generated Windows command line or batch file\n"
    "\n"
    "Run 'packwright COMMAND --help' for a command's options.\n";

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return pw::ui::runWizard(argc, argv);
    const std::string command = argv[1];
    // how the desktop entry opens a project file
    if (argc == 2 && command.size() > pw::kProjectExtension.size() && command.ends_with(pw::kProjectExtension))
        return pw::ui::runWizard(1, argv, command);
    pw::useCommandLineLanguage(pw::languageFolder(pw::programFolder()));
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "inf")
        return pw::runInfCommand(args);
    if (command == "makecab")
        return pw::runMakecabCommand(args);
    if (command == "reg2inf")
        return pw::runReg2infCommand(args);
    if (command == "t13")
        return pw::runT13Command(args);
    if (command == "cmd")
        return pw::runCmdCommand(args);
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::fprintf(stderr, "packwright: unknown command '%s'\n\n%s", command.c_str(), kUsage);
    return 2;
}
