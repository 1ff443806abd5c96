#pragma once
// The short list of projects the start window offers: newest first, each file once.
#include <cstddef>
#include <filesystem>
#include <vector>

namespace pw {

inline constexpr std::size_t kRecentProjectLimit = 8;

std::vector<std::filesystem::path> withRecentProject(std::vector<std::filesystem::path> list,
                                                     const std::filesystem::path& file,
                                                     std::size_t limit = kRecentProjectLimit);

} // namespace pw
