#include "infgen/InfCommand.h"

#include <cstdio>

namespace pw {

int runInfCommand(const std::vector<std::string>&)
{
    std::fputs("packwright inf: not built yet\n", stderr);
    return 2;
}

} // namespace pw
