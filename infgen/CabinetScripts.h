#pragma once
// The directive lists and batch files that have makecab.exe build the two cabinets:
// the inner one of every program file (LZX, 2 MiB window) and the outer add-on pack
// (MSZIP) of the Entries file, the INF, the inner cabinet and the advanced files.
#include "infgen/GenerationWorkLists.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pw {

struct CabinetScriptTexts {
    std::string directiveList; // UTF-8, CR LF line ends
    std::string batch;
};

// Lists every file of the scan under its packed name in the extraction folder.
CabinetScriptTexts innerCabinetScript(const std::filesystem::path& extractFolder,
                                      const std::vector<ScannedFolder>& folders, const std::string& packName);

// `advancedNames` are listed only when the first of them is not empty.
CabinetScriptTexts outerCabinetScript(const std::string& packName, const std::vector<std::string>& advancedNames,
                                      const std::filesystem::path& chosenPath);

} // namespace pw
