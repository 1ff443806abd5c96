#pragma once
// The flags of `packwright t13`, read into a package and the answers the editor's
// dialogs would give.
#include "t13/T13Package.h"
#include "shell/UserText.h"

#include <string>
#include <vector>

namespace pw::t13 {

struct CommandLine {
    Package package;
    std::string output;    // -o, or the project's
    std::string saveProject; // --save-project: write the package's project, build nothing
    std::string sfxModule; // --sfx; empty: 7zs.sfx in the program folder
    bool overwrite = false;
    bool progress = false; // progress lines when stderr is no terminal
    bool help = false;
};

// Paths are taken as given; the caller makes them absolute. --project comes first and
// loads a saved package, which the later flags change. Throws UsageError on a flag
// it does not know or one that lacks its value.
CommandLine parseCommandLine(const std::vector<std::string>& args);

extern const TextKey kUsage;

} // namespace pw::t13
