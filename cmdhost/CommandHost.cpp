/*
 * Routes a split command line to the built-in handlers. runCommand is the one place errors are
 * caught: a UserError is written to ctx.err as it is, any other exception gets the command word in
 * front, and both give kCommandFailed. dispatch picks by toolName of the first word, handles cmd
 * /c by calling runCommand again, answers exit and echo itself, then checks the known list and the
 * disabled tools before calling a tool. Batch files recurse through runBatchFile, which calls
 * runCommand for each line.
 */
#include "cmdhost/CommandHost.h"

#include "cmdhost/HostTexts.h"

#include "cabinet/MakecabCommand.h"
#include "cmdhost/BatchFile.h"
#include "cmdhost/CommandLine.h"
#include "cmdhost/CopyCommand.h"
#include "cmdhost/RemoveDirCommand.h"
#include "cmdhost/SevenZipCommand.h"
#include "cmdhost/ToolOutputs.h"
#include "cmdhost/WriteTargets.h"
#include "regconv/Reg2infCommand.h"
#include "shell/Tools.h"
#include "shell/UserError.h"

#include <exception>

namespace pw::cmd {

namespace {

using Words = std::vector<std::string>;

Words after(const Words& words, size_t first)
{
    // Example: after({"cmd", "/c", "copy"}, 1) gives {"/c", "copy"}; a start at or past the end
    // gives an empty list.
    return first < words.size() ? Words(words.begin() + static_cast<long>(first), words.end()) : Words{};
}

bool isBatchName(const std::string& name)
{
    return name.size() > 4 && (name.ends_with(".bat") || name.ends_with(".cmd"));
}

// `exit /b 5` gives 5 and `exit` or `exit /b` gives 0. stoi reads leading digits, so "3x" gives 3;
// text with no number or out of int range throws and becomes kNotANumber.
int runExit(const Words& args)
{
    size_t i = 0;
    if (i < args.size() && toolName(args[i]) == "/b")
        ++i;
    if (i >= args.size())
        return 0;
    try {
        return std::stoi(args[i]);
    } catch (const std::exception&) {
        throw UserError(say(text::kNotANumber, {args[i]}));
    }
}

int dispatch(const Words& words, HostContext& ctx)
{
    const std::string name = toolName(words.front());
    const Words args = after(words, 1);

    if (name == "cmd") {
        // `cmd /c` with nothing after it runs an empty word list, which runCommand answers with 0.
        if (args.empty() || toolName(args.front()) != "/c")
            throw UserError(say(text::kCmdForm));
        return runCommand(after(args, 1), ctx);
    }
    if (name == "exit")
        return runExit(args);
    if (name == "echo") {
        // Only the switches of the generated batch files; the batch runner keeps the state.
        if (args.size() == 1 && (toolName(args[0]) == "off" || toolName(args[0]) == "on"))
            return 0;
        throw UserError(say(text::kEchoForm));
    }

    const bool known = name == "makecab" || name == "reg2inf" || name == "7z" || name == "copy" ||
                       name == "rd" || name == "rmdir" || isBatchName(name);
    if (!known) {
        ctx.err << say(text::kUnknownCommand, {words.front()}) << "\n";
        // 127 as shells report a command they cannot find.
        return kCommandNotFound;
    }
    // rmdir shares rd's key and every batch name shares "bat", so listing bat in the disabled
    // tools switches off all batch files.
    const std::string toolKey = name == "rmdir" ? "rd" : isBatchName(name) ? "bat" : name;
    if (ctx.disabledTools.count(toolKey) != 0) {
        ctx.err << say(text::kSwitchedOff, {words.front(), kDisableToolsVariable}) << "\n";
        return kCommandNotFound;
    }

    // The built-in tools resolve relative names against the process's current folder,
    // which is ctx.currentFolder when the host runs as `packwright cmd`.
    if (name == "makecab") {
        // The output path is checked against the write rules before the tool runs; a command with
        // no recognised output path is run without this check.
        if (const auto output = makecabOutput(args))
            checkWriteTarget(*output, ctx, "makecab");
        return runMakecabCommand(args);
    }
    if (name == "reg2inf") {
        if (const auto output = reg2infOutput(args))
            checkWriteTarget(*output, ctx, "reg2inf");
        return runReg2infCommand(args);
    }
    if (name == "7z")
        return runSevenZipCommand(args, ctx);
    if (name == "copy")
        return runCopyCommand(args, ctx);
    if (name == "rd" || name == "rmdir")
        return runRemoveDirCommand(args, ctx);
    // hostPath gives an absolute path for '/'-led words, and appending an absolute path replaces
    // currentFolder, so such a batch file is run from where it is named.
    return runBatchFile(ctx.currentFolder / hostPath(words.front()), ctx);
}

} // namespace

int runCommand(const Words& words, HostContext& ctx)
{
    // An empty line succeeds with status 0.
    if (words.empty())
        return 0;
    try {
        return dispatch(words, ctx);
    } catch (const UserError& e) {
        ctx.err << std::string(e.what()) + "\n"; // one write, so parallel hosts do not interleave
    } catch (const std::exception& e) {
        ctx.err << words.front() + ": " + e.what() + "\n";
    }
    return kCommandFailed;
}

int runCommandLine(std::string_view line, HostContext& ctx)
{
    return runCommand(splitCommandLine(line), ctx);
}

} // namespace pw::cmd
