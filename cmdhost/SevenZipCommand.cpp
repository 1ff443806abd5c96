#include "cmdhost/SevenZipCommand.h"

#include "shell/ProcessSearchPath.h"
#include "shell/ProcessSpawn.h"

#include <algorithm>

namespace pw {

std::vector<std::string> sevenZipArguments(const std::vector<std::string>& args)
{
    std::vector<std::string> out = args;
    for (std::string& word : out)
        if (!word.empty() && word.front() != '/' && word.front() != '-')
            std::replace(word.begin(), word.end(), '\\', '/');
    return out;
}

int runSevenZipCommand(const std::vector<std::string>& args, HostContext& ctx)
{
    const auto program = findOnPath("7zz");
    if (!program) {
        ctx.err << "7z: 7-Zip (7zz) was not found on PATH; install the 7zip package.\n";
        return kCommandNotFound;
    }
    SpawnRequest request;
    request.program = *program;
    request.arguments = sevenZipArguments(args);
    request.workingFolder = ctx.currentFolder;
    ctx.out.flush();
    return waitForExit(spawnProcess(request));
}

} // namespace pw
