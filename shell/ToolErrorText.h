#pragma once
// A tool's error output as a failure box can show it: blank lines, repeats and
// 7-Zip's bare "System ERROR:" headers go, long output keeps its last lines.
#include <string>
#include <string_view>

namespace pw {

std::string reducedToolErrorText(std::string_view output);

} // namespace pw
