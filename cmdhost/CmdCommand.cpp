#include "cmdhost/CmdCommand.h"

#include "cmdhost/CommandHost.h"
#include "shell/CommandRunner.h"
#include "shell/SubcommandBoundary.h"
#include "shell/Tools.h"
#include "shell/UsageError.h"
#include "shell/UserError.h"
#include "shell/SystemErrorText.h"

#include <cstdlib>
#include <iostream>

namespace pw {

namespace {

const char* const kUsage =
    "Usage: packwright cmd COMMAND-LINE\n"
    "Runs one Windows command line as the generators write it, in the current folder:\n"
    "a .bat file, makecab.exe, reg2inf.exe, 7z (7zz), copy /b A + B DEST,\n"
    "rd /s /q .\\NAME (only inside the current folder) or cmd /c COMMAND.\n"
    "Commands write only inside the current folder, or the path named by\n"
    "PACKWRIGHT_RUN_OUTPUT (the output of the run that started the host).\n"
    "Nothing is handed to a shell. PACKWRIGHT_DISABLE_TOOLS=makecab,7z,... makes tools\n"
    "unavailable.\n";

// Several arguments are joined back into one line; words with blanks keep their quotes.
std::string joinArguments(const std::vector<std::string>& args)
{
    std::string line;
    for (const std::string& arg : args) {
        if (!line.empty())
            line += ' ';
        if (arg.empty() || arg.find_first_of(" \t") != std::string::npos)
            line += '"' + arg + '"';
        else
            line += arg;
    }
    return line;
}

} // namespace

int runCmdCommand(const std::vector<std::string>& args)
{
    return runSubcommand("cmd", kUsage, [&] {
        if (args.empty())
            throw UsageError("no command line given");
        if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
            std::cout << kUsage;
            return 0;
        }
        std::error_code ec;
        cmd::HostContext ctx{std::filesystem::current_path(ec), disabledToolsOfThisProcess(), std::cout, std::cerr};
        if (const char* output = std::getenv(kRunOutputVariable); output != nullptr && *output != '\0')
            ctx.allowedOutput = output;
        if (ec)
            throw UserError("the current folder is not available: " + systemErrorText(ec) + ".");
        const int status = cmd::runCommandLine(args.size() == 1 ? args[0] : joinArguments(args), ctx);
        std::cout.flush();
        return status;
    });
}

} // namespace pw
