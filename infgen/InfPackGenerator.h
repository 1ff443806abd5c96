#pragma once
// Generate of the INF pack editor: from a project to the outer cabinet. The checks,
// the save choice and the overwrite question come first and change nothing; then, in a
// private work folder of the run, the folders are scanned, the texts written, the
// program files copied into an extraction folder and two generated batch files run
// makecab through the command runner. The
// user is asked and told everything through the UserInterface.
#include "infgen/InfPackTexts.h"
#include "infpack/InfPackProject.h"
#include "shell/CommandRunner.h"
#include "shell/UserInterface.h"

#include <filesystem>
#include <string>

namespace pw {

struct InfGenerateSettings {
    std::filesystem::path workFolderBase; // where the run's work folder is made; empty: the default
    std::string overwriteQuestion; // [runinfo] create of the language table
    std::string buildDate;         // the Entries file's builddate
};

enum class InfOutcome {
    Refused,   // a check failed; nothing was written
    Cancelled, // no file chosen, or replacing it declined
    Made,      // this run made the outer cabinet at the chosen path
    NotMade,   // the cabinet steps ran but made no pack
    Failed,    // an error stopped the run; it was reported and cleaned up
    Stopped,   // the user cancelled the run behind the busy window; it was cleaned up
};

// Made resets the project's rows for the next pack; a run that made nothing keeps them.
// The project's shortcuts go into the INF and stay in the project.
InfOutcome generateInfPack(InfPackProject& project, UserInterface& ui, CommandRunner& runner,
                           const InfGenerateSettings& settings);

} // namespace pw
