#pragma once
// PACKWRIGHT_DISABLE_TOOLS=makecab,7z makes the named tools unavailable, so that tests
// can walk the paths where a tool is missing.
#include <set>
#include <string>
#include <string_view>

namespace pw {

inline constexpr const char* kDisableToolsVariable = "PACKWRIGHT_DISABLE_TOOLS";

// Names separated by commas or blanks, compared as toolName() gives them.
std::set<std::string> parseDisabledTools(std::string_view list);

} // namespace pw
