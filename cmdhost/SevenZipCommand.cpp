#include "cmdhost/SevenZipCommand.h"

#include "cmdhost/CommandLine.h"
#include "cmdhost/WorkFileTimes.h"
#include "cmdhost/WriteTargets.h"
#include "shell/Tools.h"
#include "shell/ProcessSearchPath.h"
#include "shell/ProcessSpawn.h"
#include "shell/UserError.h"
#include "shell/WindowsPath.h"

#include <algorithm>

namespace pw::cmd {

namespace {

bool isAllowedSwitch(const std::string& word)
{
    const std::string s = toolName(word);
    if (s == "-t7z")
        return true;
    return s.size() == 4 && s.starts_with("-mx") && s[3] >= '0' && s[3] <= '9';
}

} // namespace

std::vector<std::string> sevenZipArguments(const std::vector<std::string>& args)
{
    std::vector<std::string> out = args;
    for (std::string& word : out)
        if (!word.empty() && word.front() != '/' && word.front() != '-')
            word = withNativeSeparators(word);
    return out;
}

void checkSevenZipArguments(const std::vector<std::string>& args, const HostContext& ctx)
{
    std::vector<std::string> operands;
    for (const std::string& word : args) {
        if (!word.empty() && word.front() == '-') {
            if (!isAllowedSwitch(word))
                throw UserError("7z: the switch " + word + " is refused; this host passes only -t7z and -mx0 to -mx9.");
            continue;
        }
        operands.push_back(word);
    }
    if (operands.empty())
        throw UserError("7z: no command given.");
    const std::string command = toolName(operands.front());
    if (command == "l" || command == "t")
        return;
    if (command != "a")
        throw UserError("7z: the command '" + operands.front() +
                        "' is refused; this host runs only a (add), l (list) and t (test).");
    if (operands.size() < 2)
        throw UserError("7z: no archive given.");
    std::filesystem::path archive = hostPath(operands[1]);
    // 7-Zip adds ".7z" to an archive name without an extension.
    if (!archive.has_extension())
        archive += ".7z";
    checkWriteTarget(archive, ctx, "7z");
}

int runSevenZipCommand(const std::vector<std::string>& args, HostContext& ctx)
{
    checkSevenZipArguments(args, ctx);
    const char* path = std::getenv("PATH");
    const auto program = findSevenZip(path != nullptr ? path : "");
    if (!program) {
        ctx.err << "7z: 7-Zip (7zz) was not found on PATH; install the 7zip package.\n";
        return kCommandNotFound;
    }
    std::vector<std::string> operands;
    for (const std::string& word : args)
        if (!word.empty() && word.front() != '-')
            operands.push_back(word);
    if (operands.size() > 2 && toolName(operands[0]) == "a")
        settleWorkFileTimes({operands.begin() + 2, operands.end()}, ctx);
    SpawnRequest request;
    request.program = *program;
    request.arguments = sevenZipArguments(args);
    request.workingFolder = ctx.currentFolder;
    ctx.out.flush();
    return waitForExit(spawnProcess(request));
}

} // namespace pw::cmd
