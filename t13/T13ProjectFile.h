#pragma once
// A T-13 package in a project file: one [t13] section with the texts, the target, the
// compression and the output, and one `program` or `run` entry per list line, in order.
#include "t13/T13Package.h"
#include "shell/ProjectDocument.h"

#include <filesystem>
#include <vector>

namespace pw::t13 {

struct ProjectFile {
    Package package;
    std::filesystem::path output; // the add-on pack; empty: not chosen yet
};

std::vector<ProjectSection> projectSections(const Package& package, const std::filesystem::path& output,
                                            const std::filesystem::path& projectFolder);

// Refuses (UserError naming file, line and key) unknown sections and keys and values
// outside target and compression. Program entries are not looked at: one that is gone
// loads, and Generate's checks report it.
ProjectFile readProject(const ProjectDocument& document);

void saveProject(const std::filesystem::path& file, const Package& package, const std::filesystem::path& output);
// Refuses an INF pack project as well.
ProjectFile loadProject(const std::filesystem::path& file);

} // namespace pw::t13
