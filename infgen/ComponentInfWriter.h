#pragma once
// The component INF <PackName>.inf: Windows XP setup installs it as an optional
// component through sysoc.inf and ocgen.dll, and advpack.dll runs its Uninstall section.
// The writer only places the texts it is given; the layout, blank lines included, is
// what the integration tools and earlier packs expect, so it is kept exactly.
#include "infgen/GenerationWorkLists.h"

#include <string>
#include <vector>

namespace pw {

// Three parallel lists from the shortcut editor, one entry per shortcut.
struct ShortcutInfTexts {
    std::vector<std::string> sectionNames;
    std::vector<std::string> sectionTexts; // each a complete section, its lines ended by CR LF
    std::vector<std::string> removalLines;
};

struct ComponentInfInput {
    std::string packName;
    std::string packVersion;
    std::string copyFilesList;
    std::vector<std::string> destinationDirLines;
    std::vector<std::string> sourceFileLines;
    std::vector<std::string> copySectionLines;
    std::vector<std::string> folderPathLines;
    std::vector<std::string> registryLines; // converted AddReg lines, without line ends
    ShortcutInfTexts shortcuts;
};

ComponentInfInput componentInfInputFrom(const std::string& packName, const std::string& packVersion,
                                        const GenerationWorkLists& lists,
                                        std::vector<std::string> registryLines, ShortcutInfTexts shortcuts);

// The whole file as UTF-8 text with CR LF line ends.
std::string writeComponentInf(const ComponentInfInput& input);

std::string componentInfFileName(const std::string& packName);

} // namespace pw
