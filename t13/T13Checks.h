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
// and the SFX configuration cannot carry. Program entries are full paths; none may hold
// `workFolderBase`, where the run makes its work files.
std::optional<std::string> packageProblem(const Package& package, const std::filesystem::path& workFolderBase);

// The name becomes <name>.exe and stands unquoted in the batch file and in svcpack.inf.
std::optional<std::string> installerNameProblem(std::string_view name);

// The chosen output archive: quoted in the batch file and in an existing folder.
std::optional<std::string> outputProblem(const std::filesystem::path& output);

// A program folder that holds the output's folder: 7-Zip would meet the package being
// written (and an older one) among the programs.
std::optional<std::string> outputInsideProgramsProblem(const Package& package, const std::filesystem::path& output);

// The 7-Zip installer SFX module that heads the installer: the first of `places` that is
// a file (the refusal of none names every place looked at), of a kind that reads the
// package's configuration.
std::optional<std::string> sfxModuleProblem(const std::vector<std::filesystem::path>& places);

// The program entries as the batch file adds them; call after packageProblem.
std::vector<ProgramSource> programSources(const Package& package);

} // namespace pw::t13
