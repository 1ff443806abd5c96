/*
 * Entry point of `packwright cmd`: runSubcommand wraps the work with the usage text, the arguments
 * become one command line, and a HostContext built from the current folder, the disabled tools and
 * the standard streams runs it through runCommandLine.
 */
#include "cmdhost/CmdCommand.h"

#include "cmdhost/HostTexts.h"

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



// Several arguments are joined back into one line; words with blanks keep their quotes.
std::string joinArguments(const std::vector<std::string>& args)
{
    std::string line;
    for (const std::string& arg : args) {
        if (!line.empty())
            line += ' ';
        // Empty words get quotes too, so they survive splitCommandLine as empty words; for example
        // {"a", "b c", ""} joins to `a "b c" ""`.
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
    return runSubcommand("cmd", say(cmd::text::kUsage), [&] {
        if (args.empty())
            throw UsageError(say(cmd::text::kNoCommandLine));
        if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
            std::cout << say(cmd::text::kUsage);
            return 0;
        }
        std::error_code ec;
        // The context is built before the error is checked, so a failed current_path is reported
        // only after this line.
        cmd::HostContext ctx{std::filesystem::current_path(ec), disabledToolsOfThisProcess(), std::cout, std::cerr};
        // Only a set, non-empty variable names an output outside the folder; otherwise
        // allowedOutput stays empty.
        if (const char* output = std::getenv(kRunOutputVariable); output != nullptr && *output != '\0')
            ctx.allowedOutput = output;
        if (ec)
            throw UserError(say(cmd::text::kNoCurrentFolder, {systemErrorText(ec)}));
        // A single argument is taken as the whole line, so a quoted command line given as one
        // argument is split by splitCommandLine itself.
        const int status = cmd::runCommandLine(args.size() == 1 ? args[0] : joinArguments(args), ctx);
        std::cout.flush();
        return status;
    });
}

} // namespace pw
