#pragma once
// Where a T-13 run looks for the installer SFX module when none is named: beside the
// program (a build), the user's data folder, then the installed share/packwright.
#include <filesystem>
#include <vector>

namespace pw::t13 {

std::vector<std::filesystem::path> defaultSfxModulePlaces(const std::filesystem::path& programFolder);

// The first place that holds a file; empty when none does.
std::filesystem::path firstSfxModule(const std::vector<std::filesystem::path>& places);

} // namespace pw::t13
