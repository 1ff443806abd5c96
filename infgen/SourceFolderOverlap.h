#pragma once
// Source folders that would put two files under one packed name: the same folder twice
// (under any spelling), or a folder inside another whose flattened names meet. makecab
// would fail on such a pack long after the user's choice, pointing nowhere near it, so
// the editor's Add, a project file and the command line are all refused up front, in
// the same words.
#include "infpack/InfPackProject.h"

#include <filesystem>
#include <optional>
#include <string>

namespace pw {

// What Add refuses: the project's own refusals (sourceFolderProblem), then a folder
// that lies inside a listed folder, or holds one, with a packed name in common.
std::optional<std::string> addedSourceFolderProblem(const InfPackProject& project, const std::filesystem::path& folder,
                                                    const std::filesystem::path& programFolder);

// The first row that Add would have refused for the rows above it; a row that is no
// folder is left to the scan, which names every missing one.
std::optional<std::string> sourceRowsProblem(const InfPackProject& project);

} // namespace pw
