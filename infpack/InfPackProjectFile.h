#pragma once
// The INF pack project in a project file: [inf] with the texts, the registry file, the
// integration method the next advanced file takes and the output, then one
// [inf.source], [inf.advanced] or [inf.shortcut] section per row, in list order.
#include "infpack/InfPackProject.h"
#include "shell/ProjectDocument.h"

#include <filesystem>
#include <vector>

namespace pw {

struct InfProjectFile {
    InfPackProject project;
    std::filesystem::path output; // the outer cabinet; empty: not chosen yet
};

std::vector<ProjectSection> infProjectSections(const InfPackProject& project, const std::filesystem::path& output,
                                               const std::filesystem::path& projectFolder);

// Refuses (UserError naming file, line and key) unknown sections and keys, codes that
// are not in their tables and methods other than 1 and 100. Paths are not looked at:
// one that is gone loads, and Generate's checks report it.
InfProjectFile readInfProject(const ProjectDocument& document);

void saveInfProject(const std::filesystem::path& file, const InfPackProject& project,
                    const std::filesystem::path& output);
// Refuses a T-13 project as well.
InfProjectFile loadInfProject(const std::filesystem::path& file);

} // namespace pw
