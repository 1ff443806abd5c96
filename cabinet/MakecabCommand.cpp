#include "cabinet/MakecabCommand.h"

#include <cstdio>

namespace pw {

int runMakecabCommand(const std::vector<std::string>&)
{
    std::fputs("packwright makecab: not built yet\n", stderr);
    return 2;
}

} // namespace pw
