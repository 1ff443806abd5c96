#pragma once
// What the installer's inner archive must hold once the batch has packed the program
// entries: 7-Zip skips what it cannot read with a warning only, and the run would
// otherwise report an installer that silently lacks files.
#include "t13/T13Texts.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pw::t13 {

struct ExpectedItem {
    std::string archivePath; // as 7-Zip lists it, '/'-separated
    std::string sourcePath;  // where it comes from, for the message
};

// A folder entry gives everything below it, relative to it; a file entry its name (see
// ProgramEntryItems.h). Throws UserError for an entry 7-Zip could not pack whole.
std::vector<ExpectedItem> expectedInstallerItems(const std::vector<ProgramSource>& sources);

// The first expected item that the listing lacks.
std::optional<ExpectedItem> firstMissingItem(const std::vector<ExpectedItem>& expected,
                                             const std::vector<std::string>& listed);

} // namespace pw::t13
