#pragma once
// Windows' own limit on where a scanned file lands: a full path holds at most 259
// characters (MAX_PATH less its terminator), or setup cannot copy the file. Where a
// destination code takes the file is known only on the installed system, so the
// folder behind a code is reckoned as a default XP installation spells it
// (%16422% = "C:\Program Files"). A path longer than the limit even on a bare drive
// root cannot install at all and is refused; one that passes the limit only behind the
// reckoned folder is warned about. Folders whose names differ only in case become one
// folder on Windows: a file in each under one name is refused by checkScanResults,
// otherwise their contents merge, which is warned about.
#include "infgen/GenerationWorkLists.h"
#include "shell/UserInterface.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

inline constexpr std::size_t kMaxWindowsPath = 259;

// The folder a destination code names on a default English XP installation on C:,
// or "C:" for a code whose folder cannot be foreseen.
std::string_view typicalFolderOfCode(std::string_view code);

// The installed path of each scanned file, reckoned as above, in scan order.
struct InstalledPath {
    std::string path; // with backslashes, the code's folder spelt out
    std::size_t leastLength; // on a bare drive root: no shorter anywhere
};
std::vector<InstalledPath> installedPaths(const GenerationWorkLists& lists);

// Throws UserError naming the paths that cannot install anywhere.
void checkInstalledPathLengths(const GenerationWorkLists& lists);

// The warnings a pack that may be made still deserves: paths over the limit behind the
// reckoned folder, folders that differ only in case. Empty when there is nothing to say.
std::vector<std::string> installedPathWarnings(const GenerationWorkLists& lists);

// Each warning in the run log, then all of them in one box; the pack is still made.
void warnAboutInstalledPaths(const GenerationWorkLists& lists, UserInterface& ui);

} // namespace pw
