#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pw::t13 {

// Why the installer module could not unpack the inner archive (a method it lacks, or a
// header it cannot read), or nothing when it can.
std::optional<std::string> innerArchiveMethodProblem(const std::filesystem::path& innerArchive);

} // namespace pw::t13
