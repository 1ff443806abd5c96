#pragma once
// The checks Generate makes before it writes anything. Each returns the message that
// refuses the input, or nothing when the input may be used.
#include "t13/T13Package.h"
#include "t13/T13Texts.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw::t13 {

// Name, version and programs in the editor's order of checks, then what the batch file
// and the SFX configuration cannot carry. Program entries are full paths.
std::optional<std::string> packageProblem(const Package& package, const std::filesystem::path& programFolder);

// The name becomes <name>.exe and stands unquoted in the batch file and in svcpack.inf.
std::optional<std::string> installerNameProblem(std::string_view name);

// The chosen output archive: quoted in the batch file, in an existing folder, and not one
// of the work files that the run deletes.
std::optional<std::string> outputProblem(const std::filesystem::path& output, const std::filesystem::path& programFolder);

// The 7-Zip installer SFX module that heads the installer.
std::optional<std::string> sfxModuleProblem(const std::filesystem::path& sfxModule);

// The program entries as the batch file adds them; call after packageProblem.
std::vector<ProgramSource> programSources(const Package& package);

} // namespace pw::t13
