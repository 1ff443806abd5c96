#pragma once
// The success message of a run names the file it wrote, so the user knows where to look.
#include <filesystem>
#include <string>

namespace pw {

// `made` (the specified success text), then the file on a line of its own.
std::string madeFileText(const std::string& made, const std::filesystem::path& file);

} // namespace pw
