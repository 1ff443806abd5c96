#pragma once
// The program folder: the folder of the running executable. Language files, work
// files and the SFX module live there. PACKWRIGHT_PROGRAM_FOLDER overrides it, so that
// tests can give each run a folder of its own.
#include <filesystem>

namespace pw {

std::filesystem::path programFolder();
std::filesystem::path programExecutable();

} // namespace pw
