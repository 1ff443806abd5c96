#pragma once
// Walks one source folder breadth-first and appends what the component INF, the Entries
// file and the cabinet step need: one copy section per folder, one line per file, and
// the flattened packed name under which each file goes into the inner cabinet
// (<root>_<sub>_<sub>_<file>). It reads only names; nothing is written.
//
// Folders and files are taken in case-insensitive name order, hidden ones included.
// Symbolic links to folders are not followed (a loop would never end); a link to a
// file is packed as that file. Sockets, pipes and devices are skipped. Each skip is
// said in the run log.
#include "infgen/GenerationWorkLists.h"
#include "infgen/ScanProgress.h"
#include "infpack/InfPackProject.h"

namespace pw {

// The status text shows the current folder once every this many folders and files.
inline constexpr int kScanTickInterval = 99;

void scanSourceFolder(const SourceFolder& source, GenerationWorkLists& lists, ScanProgress& progress);

// Every source folder of the project in row order, into fresh work lists.
GenerationWorkLists scanAllSourceFolders(const InfPackProject& project, ScanProgress& progress);

// The name a source folder is packed under: its last path component.
std::string sourceRootName(const std::filesystem::path& folder);

} // namespace pw
