#pragma once
// Generate of the T-13 editor: from a package to <name>_<version>_Addon.7z holding the
// self-extracting installer SVCPACK/<name>.exe and Entries.ini. The work files and a
// copy of the SFX module are put into the run's private work folder and packed by one
// batch file that the command runner runs there; the user is asked and told everything
// through the UserInterface.
#include "t13/T13Package.h"

#include "shell/CommandRunner.h"
#include "shell/UserInterface.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pw::t13 {

struct GenerateSettings {
    std::filesystem::path workFolderBase;              // where the work folder is made; empty: the default
    std::vector<std::filesystem::path> sfxModulePlaces; // looked at in order; the first file is the module
    std::string searchPath;           // where 7-Zip is looked for, like PATH
    std::string overwriteQuestion;    // [runinfo] create of the language table
    std::string buildDate;            // Entries.ini's builddate
};

// Settings for this process: PATH (empty when PACKWRIGHT_DISABLE_TOOLS names 7z), today's
// date, the default work folder; the SFX module as given (empty: the default places
// beside the program, in the user's and the installed data folders) and the question.
GenerateSettings settingsForThisProcess(std::filesystem::path programFolder, std::filesystem::path sfxModule,
                                              std::string overwriteQuestion);

enum class Outcome {
    Refused,   // a check failed; nothing was written
    Cancelled, // no file chosen, or replacing it declined
    Made,      // the archive exists and holds the installer and Entries.ini
    NotMade,   // the packing ran but gave no complete archive
    Failed,    // an error stopped the run; it was reported and cleaned up
    Stopped,   // the user cancelled the run behind the busy window; it was cleaned up
};

// After a package was made, the editor empties its fields and lists for the next one;
// a run that made nothing keeps them, so the user can mend the cause and try again.
inline bool runEmptiesEditor(Outcome outcome)
{
    return outcome == Outcome::Made;
}

Outcome generatePackage(const Package& package, UserInterface& ui, CommandRunner& runner,
                              const GenerateSettings& settings);

} // namespace pw::t13
