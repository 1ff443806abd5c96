#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pw {

// Why the installer module could not unpack the inner archive (a method it lacks, or a
// header it cannot read), or nothing when it can.
std::optional<std::string> t13InnerArchiveMethodProblem(const std::filesystem::path& innerArchive);

} // namespace pw
