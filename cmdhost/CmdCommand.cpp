#include "cmdhost/CmdCommand.h"

#include <cstdio>

namespace pw {

int runCmdCommand(const std::vector<std::string>&)
{
    std::fputs("packwright cmd: not built yet\n", stderr);
    return 2;
}

} // namespace pw
