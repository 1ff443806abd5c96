#pragma once
// The flags of `packwright inf`. They are read in order, like clicks in the editor: a
// --code applies to every later --source, a --method or --setup-code to every later
// --advanced. New options are rows of the option table in InfCommandLine.cpp.
#include "infpack/InfPackProject.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pw {

// A malformed command line (exit status 2), as opposed to input that is refused.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

struct InfCommandLine {
    bool help = false;
    InfPackProject project;
    std::optional<std::filesystem::path> textOnlyFolder;
    std::optional<std::filesystem::path> output; // -o: the whole pack
    bool overwrite = false;
    bool verbose = false;
};

extern const char* const kInfUsage;

// Throws UsageError for malformed flags, UserError for refused input (an advanced file
// without a setup directory code, an advanced file that is not there).
InfCommandLine parseInfCommandLine(const std::vector<std::string>& args);

} // namespace pw
