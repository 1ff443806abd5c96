#pragma once
// Finding a program by name on PATH, the way a shell would, but without one.
#include <filesystem>
#include <optional>
#include <string>

namespace pw {

// The first executable regular file called `name` in the folders of `searchPath`
// (colon-separated, like PATH; empty entries are skipped).
std::optional<std::filesystem::path> findOnSearchPath(const std::string& name, const std::string& searchPath);

// The same over the PATH of this process.
std::optional<std::filesystem::path> findOnPath(const std::string& name);

} // namespace pw
