#pragma once
// The two text files of an INF add-on pack, made from a checked project and its scan,
// and written into a folder in the ANSI code page.
#include "infgen/ComponentInfWriter.h"
#include "infgen/EntriesFileWriter.h"
#include "infgen/GenerationWorkLists.h"
#include "infpack/InfPackProject.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pw {

struct InfPackTexts {
    std::string infFileName;
    std::string infText; // UTF-8
    std::string entriesFileName;
    std::string entriesText; // UTF-8
};

EntriesFileInput entriesFileInputFrom(const InfPackProject& project, const std::string& buildDate);

// The shortcuts come from the project.
ComponentInfInput componentInfInputFrom(const InfPackProject& project, const GenerationWorkLists& lists,
                                        std::vector<std::string> registryLines);

InfPackTexts makeInfPackTexts(const InfPackProject& project, const GenerationWorkLists& lists,
                              std::vector<std::string> registryLines, const std::string& buildDate);

// Both files or neither: both are converted and written under temporary names first,
// and only then take their real names. Returns the two paths.
std::vector<std::filesystem::path> writeInfPackTexts(const std::filesystem::path& folder, const InfPackTexts& texts);

} // namespace pw
