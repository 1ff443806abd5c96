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

} // namespace pw
