#pragma once
// The flags of `packwright inf`. They are read in order, like clicks in the editor: a
// --code applies to every later --source, a --method or --setup-code to every later
// --advanced; a --shortcut-... option to the --shortcut before it. --project comes
// first: what follows it changes the project it loads. New options are rows of the
// option table in InfCommandLine.cpp.
#include "infpack/InfPackProject.h"
#include "shell/UsageError.h"
#include "shell/UserText.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pw {

struct InfCommandLine {
    bool help = false;
    InfPackProject project;
    std::optional<std::filesystem::path> textOnlyFolder;
    std::optional<std::filesystem::path> output; // -o: the whole pack
    std::optional<std::filesystem::path> saveProject;
    bool overwrite = false;
    bool verbose = false;
    bool progress = false; // progress lines when stderr is no terminal
};

extern const TextKey kInfUsage;

// Throws UsageError for malformed flags, UserError for refused input (an advanced file
// without a setup directory code, an advanced file that is not there).
InfCommandLine parseInfCommandLine(const std::vector<std::string>& args);

} // namespace pw
