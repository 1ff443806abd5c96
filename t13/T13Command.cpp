#include "t13/T13Command.h"

#include <cstdio>

namespace pw {

int runT13Command(const std::vector<std::string>&)
{
    std::fputs("packwright t13: not built yet\n", stderr);
    return 2;
}

} // namespace pw
