#pragma once
// Checks that keep a generation from producing a broken or unsafe pack. They run
// beside the project's own three checks: the pack checks before anything is scanned,
// the scan checks after every source folder has been scanned and before anything is
// written. Each throws a UserError whose message names what is wrong.
#include "infgen/GenerationWorkLists.h"
#include "infpack/InfPackProject.h"

#include <optional>
#include <string>
#include <string_view>

namespace pw {

// The project's generation checks followed by the pack checks below.
void checkProjectForGeneration(const InfPackProject& project);

// Pack name, version and website usable in file names, INF text and the code page;
// no source folder that is the file-system root; advanced file names that the Entries
// file can carry and that do not clash with each other or with the pack's own files.
void checkPackInputs(const InfPackProject& project);

// No missing source folder, no two different files under one packed name, no copy
// section with two destinations, only names the INF and the code page can carry, and
// no installed path over Windows' limit wherever it lands (InstalledPathLimits.h).
void checkScanResults(const GenerationWorkLists& lists);

// A pack needs at least one file, and its inner cabinet holds at most 65,535 (a
// cabinet folder counts its files in 16 bits). Run after checkScanResults, before any
// file is copied; a text-only pack has no cabinet and skips this.
void checkCabinetFileCount(const InfPackProject& project, const GenerationWorkLists& lists);

// Why an INF cannot carry this file or folder name; nothing when it can.
std::optional<std::string> infNameProblem(std::string_view name);

} // namespace pw
