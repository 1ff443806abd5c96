/*
 * Maps Windows-style names to this system's separators and recognises names that only mean
 * something on Windows.
 */
#include "shell/WindowsPath.h"

#include "shell/AsciiText.h"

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

bool isWindowsDeviceName(std::string_view name)
{
    // With no dot the whole name is the stem. "com1.txt" gives COM1 and is a device, while COM10
    // or COM0 is not.
    const std::string stem = asciiUpper(name.substr(0, name.find('.')));
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL")
        return true;
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' && stem[3] <= '9';
}

} // namespace pw
