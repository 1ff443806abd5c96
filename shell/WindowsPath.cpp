#include "shell/WindowsPath.h"

#include <algorithm>

namespace pw {

std::string withNativeSeparators(std::string_view windowsStyle)
{
    std::string native(windowsStyle);
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

bool isWindowsDrivePath(std::string_view path)
{
    const bool driveLetter = path.size() >= 2 && path[1] == ':' &&
                             ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return driveLetter || (!path.empty() && path.front() == '\\');
}

} // namespace pw
