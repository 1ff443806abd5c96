#pragma once
// The component INF <PackName>.inf: Windows XP setup installs it as an optional
// component through sysoc.inf and ocgen.dll, and advpack.dll runs its Uninstall section.
// The writer spells every line from the scan's records and the shortcuts' texts; the
// layout, blank lines included, is what the integration tools and earlier packs expect,
// so it is kept exactly.
#include "infgen/GenerationWorkLists.h"
#include "shortcuts/ShortcutTexts.h"

#include <string>
#include <vector>

namespace pw {

struct ComponentInfInput {
    std::string packName;
    std::string packVersion;
    std::vector<ScannedFolder> folders;
    std::vector<std::string> registryLines; // converted AddReg lines, without line ends
    std::vector<ShortcutTexts> shortcuts;
};

// The whole file as UTF-8 text with CR LF line ends.
std::string writeComponentInf(const ComponentInfInput& input);

// A folder's [DestinationDirs] line; the scan checks show it when two folders clash.
std::string destinationDirLine(const ScannedFolder& folder);

} // namespace pw
