#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pw {

// Lines as text-mode reading on Windows sees them: split on CR LF, lone CR and lone
// LF; a final line end adds no empty line.
std::vector<std::string> splitTextLines(std::string_view text);

} // namespace pw
