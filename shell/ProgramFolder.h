#pragma once
// The program folder: the folder of the running executable. In a build the language
// files and the SFX module lie there; installed, they lie in <prefix>/share/packwright
// (the executable in <prefix>/bin). PACKWRIGHT_PROGRAM_FOLDER overrides the program
// folder, so that tests can give each run a folder of its own.
#include <filesystem>

namespace pw {

std::filesystem::path programFolder();
std::filesystem::path programExecutable();

// <prefix>/share/packwright for the executable in <prefix>/bin.
std::filesystem::path installedDataFolder();

// $XDG_DATA_HOME/packwright, or ~/.local/share/packwright; empty when neither is known.
std::filesystem::path userDataFolder();

} // namespace pw
