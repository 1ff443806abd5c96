#pragma once
// The flags of `packwright t13`, read into a package and the answers the editor's
// dialogs would give.
#include "t13/T13Package.h"

#include <string>
#include <vector>

namespace pw {

struct T13CommandLine {
    T13Package package;
    std::string output;    // -o
    std::string sfxModule; // --sfx; empty: 7zs.sfx in the program folder
    bool overwrite = false;
    bool help = false;
};

// Paths are taken as given; the caller makes them absolute. Throws UsageError on a flag
// it does not know or one that lacks its value.
T13CommandLine parseT13CommandLine(const std::vector<std::string>& args);

extern const char* const kT13Usage;

} // namespace pw
