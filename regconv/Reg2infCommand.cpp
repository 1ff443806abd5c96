#include "regconv/Reg2infCommand.h"

#include <cstdio>

namespace pw {

int runReg2infCommand(const std::vector<std::string>&)
{
    std::fputs("packwright reg2inf: not built yet\n", stderr);
    return 2;
}

} // namespace pw
