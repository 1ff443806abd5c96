#pragma once
// The generated batch files and directive lists name files the Windows way; on this
// system the same relative or absolute names use forward slashes.
#include <string>
#include <string_view>

namespace pw {

// Every backslash a slash; nothing else changes.
std::string withNativeSeparators(std::string_view windowsStyle);

// "C:..." or "\..." : a name rooted in a Windows drive, which names nothing here.
bool isWindowsDrivePath(std::string_view path);

// CON, PRN, AUX, NUL, COM1..9, LPT1..9, with or without an extension (any letter case):
// Windows opens the device instead of making a file of that name.
bool isWindowsDeviceName(std::string_view name);

} // namespace pw
