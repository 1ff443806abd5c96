#pragma once
// A project file as a whole: the [packwright] header with its format number, then the
// sections of one pack kind, which that kind's own mapping reads (infpack, t13). Paths
// inside are relative to the file's folder when they lie under it, so a project folder
// can be moved or shared, and absolute otherwise.
#include "shell/ProjectText.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

inline constexpr int kProjectFormat = 1;
inline constexpr std::string_view kProjectExtension = ".pwproj";
inline constexpr std::string_view kProjectMimeType = "application/x-packwright-project";

enum class ProjectKind { Inf, T13 };

// The section that names the kind: "inf" or "t13".
std::string_view projectKindSection(ProjectKind kind);

struct ProjectDocument {
    std::filesystem::path file;
    std::filesystem::path folder; // absolute; relative paths in the file start here
    ProjectKind kind = ProjectKind::Inf;
    std::vector<ProjectSection> sections; // the kind's section first, without the header
};

// Refuses (UserError naming file, line and key) a missing or unknown header, a format
// newer than this program reads, and a file whose first section after the header is
// no pack kind.
ProjectDocument parseProjectDocument(std::string_view text, const std::filesystem::path& file);
ProjectDocument readProjectDocument(const std::filesystem::path& file);

// The header, then `sections`; the file is replaced only once the new one is complete.
std::string projectDocumentText(const std::vector<ProjectSection>& sections);
void writeProjectDocument(const std::filesystem::path& file, const std::vector<ProjectSection>& sections);

// The folder relative paths of `file` start from.
std::filesystem::path projectFolderOf(const std::filesystem::path& file);

// How a path is stored: relative with '/' when it lies under `projectFolder`,
// absolute otherwise; empty stays empty.
std::string projectPathText(const std::filesystem::path& path, const std::filesystem::path& projectFolder);
std::filesystem::path pathFromProjectText(std::string_view text, const std::filesystem::path& projectFolder);

// Reads the entries of one section strictly: each key asked for at most once, a
// second entry of a single key refused, and finish() refuses whatever no one asked for.
class ProjectSectionReader {
public:
    ProjectSectionReader(const ProjectSection& section, const std::filesystem::path& file);

    const ProjectEntry* optional(std::string_view key);
    const ProjectEntry& required(std::string_view key);
    std::string text(std::string_view key, std::string_view fallback = {});
    std::vector<const ProjectEntry*> list(std::string_view key);
    void finish();

    [[noreturn]] void fail(const ProjectEntry& entry, std::string_view what) const;
    [[noreturn]] void failSection(std::string_view what) const;

private:
    const ProjectSection& section_;
    std::filesystem::path file_;
    std::vector<bool> taken_;
    std::vector<std::string> known_;
};

} // namespace pw
