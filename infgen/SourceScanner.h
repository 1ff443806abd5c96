#pragma once
// Walks one source folder breadth-first and appends a record for each folder (its copy
// section and where it goes on the target) and each file (where it is read from and the
// flattened name it goes into the inner cabinet under, <root>_<sub>_<sub>_<file>). It
// reads only names; nothing is written.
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

} // namespace pw
