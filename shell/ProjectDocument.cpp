/*
 * Reads and writes whole project files. parseProjectText splits the text into sections,
 * parseProjectDocument checks the [packwright] header and the pack-kind section that must follow
 * it, and ProjectSectionReader lets each mapping take keys one at a time, then refuses any key
 * left over. On writing, the header is rebuilt with the current format number. Path helpers store
 * paths relative to the project folder when they lie under it.
 */
#include "shell/ProjectDocument.h"

#include "shell/ProjectFileTexts.h"

#include "shell/AsciiText.h"
#include "shell/FileOps.h"
#include "shell/TextLines.h"
#include "shell/UserError.h"

#include <charconv>
#include <system_error>

namespace pw {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeaderSection = "packwright";

std::string sectionName(std::string_view name)
{
    return "[" + std::string(name) + "]";
}

// "a/b/" has an empty filename and becomes "a/b"; a root such as "/" has no relative path and
// stays as it is.
fs::path withoutTrailingSeparator(fs::path path)
{
    if (path.has_relative_path() && !path.has_filename())
        path = path.parent_path();
    return path;
}

// Only the first line that is not blank and not a comment decides: it must be exactly
// [packwright]. A file that cannot be read counts as no project.
bool looksLikeProjectFile(const fs::path& file)
{
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return false;
    std::string_view text;
    std::string bytes;
    try {
        bytes = readFileBytes(file);
    } catch (const std::exception&) {
        return false;
    }
    text = bytes;
    if (text.starts_with("\xef\xbb\xbf"))
        text.remove_prefix(3);
    for (const std::string& line : splitTextLines(text)) {
        const std::string_view content = trimmed(line);
        if (content.empty() || content.front() == ';' || content.front() == '#')
            continue;
        return content == "[" + std::string(kHeaderSection) + "]";
    }
    return false;
}

} // namespace

std::string_view projectKindSection(ProjectKind kind)
{
    return kind == ProjectKind::T13 ? "t13" : "inf";
}

ProjectDocument parseProjectDocument(std::string_view text, const fs::path& file)
{
    std::vector<ProjectSection> sections = parseProjectText(text, file);
    if (sections.empty() || sections.front().name != kHeaderSection)
        throw UserError(projectFileError(file, sections.empty() ? 0 : sections.front().line, {},
                                         say(projectfiletext::kNoHeader)));
    ProjectSectionReader header(sections.front(), file);
    const ProjectEntry& format = header.required("format");
    int number = 0;
    // The whole value must be a number: "1x", "" and "0" are all refused.
    const auto [end, ec] = std::from_chars(format.value.data(), format.value.data() + format.value.size(), number);
    if (ec != std::errc() || end != format.value.data() + format.value.size() || number < 1)
        header.fail(format, say(projectfiletext::kNoFormatNumber, {format.value}));
    if (number > kProjectFormat)
        header.fail(format, say(projectfiletext::kFormatTooNew, {format.value, std::to_string(kProjectFormat)}));
    // Refuses any header key other than format.
    header.finish();

    ProjectDocument document;
    document.file = file;
    document.folder = projectFolderOf(file);
    // With the header gone, the pack-kind section must come first; it stays in document.sections.
    sections.erase(sections.begin());
    if (sections.empty())
        throw UserError(projectFileError(file, 0, {}, say(projectfiletext::kNoPack)));
    if (sections.front().name == projectKindSection(ProjectKind::Inf))
        document.kind = ProjectKind::Inf;
    else if (sections.front().name == projectKindSection(ProjectKind::T13))
        document.kind = ProjectKind::T13;
    else
        throw UserError(projectFileError(file, sections.front().line, {},
                                         say(projectfiletext::kExpectedKind, {sectionName(sections.front().name)})));
    document.sections = std::move(sections);
    return document;
}

ProjectDocument readProjectDocument(const fs::path& file)
{
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        throw UserError(say(projectfiletext::kNoSuchFile, {displayPath(file)}));
    return parseProjectDocument(readFileBytes(file), file);
}

std::string projectDocumentText(const std::vector<ProjectSection>& sections)
{
    std::vector<ProjectSection> all;
    all.push_back(ProjectSection{std::string(kHeaderSection), {}, 0}.add("format", std::to_string(kProjectFormat)));
    all.insert(all.end(), sections.begin(), sections.end());
    return "; Packwright project: plain UTF-8 text; paths are relative to this file's folder\n\n" +
           projectText(all);
}

void writeProjectDocument(const fs::path& file, const std::vector<ProjectSection>& sections)
{
    // a slip of the name must not cost the user a file of theirs
    std::error_code ec;
    // A missing file, or one whose existence cannot be checked, is written straight away.
    if (fs::exists(file, ec) && !looksLikeProjectFile(file))
        throw UserError(say(projectfiletext::kNotAProject, {displayPath(file)}));
    writeFileReplacing(file, projectDocumentText(sections));
}

fs::path projectFolderOf(const fs::path& file)
{
    return fs::absolute(file).lexically_normal().parent_path();
}

std::string projectPathText(const fs::path& path, const fs::path& projectFolder)
{
    if (path.empty())
        return {};
    // Example: folder /p, path /p/src/ gives "src", path /q/x gives "/q/x", and /p itself gives
    // ".".
    const fs::path absolute = withoutTrailingSeparator(fs::absolute(path).lexically_normal());
    const fs::path relative = absolute.lexically_relative(withoutTrailingSeparator(projectFolder.lexically_normal()));
    // An empty result (lexically_relative found no relation) or a leading ".." means the path lies
    // outside the folder.
    if (!relative.empty() && *relative.begin() != "..")
        return relative.generic_string();
    return absolute.generic_string();
}

fs::path pathFromProjectText(std::string_view text, const fs::path& projectFolder)
{
    if (text.empty())
        return {};
    const fs::path path(text);
    return withoutTrailingSeparator((path.is_absolute() ? path : projectFolder / path).lexically_normal());
}

// One taken_ flag per entry, in the section's entry order.
ProjectSectionReader::ProjectSectionReader(const ProjectSection& section, const fs::path& file)
    : section_(section), file_(file), taken_(section.entries.size(), false)
{
}

const ProjectEntry* ProjectSectionReader::optional(std::string_view key)
{
    const std::vector<const ProjectEntry*> entries = list(key);
    // The error points at the second entry and names the line of the first.
    if (entries.size() > 1)
        fail(*entries[1],
             say(projectfiletext::kKeyTwice, {sectionName(section_.name), std::to_string(entries[0]->line)}));
    return entries.empty() ? nullptr : entries.front();
}

const ProjectEntry& ProjectSectionReader::required(std::string_view key)
{
    const ProjectEntry* entry = optional(key);
    if (entry == nullptr)
        throw UserError(projectFileError(file_, section_.line, key,
                                         say(projectfiletext::kKeyMissing, {sectionName(section_.name)})));
    return *entry;
}

std::string ProjectSectionReader::text(std::string_view key, std::string_view fallback)
{
    const ProjectEntry* entry = optional(key);
    return entry != nullptr ? entry->value : std::string(fallback);
}

std::vector<const ProjectEntry*> ProjectSectionReader::list(std::string_view key)
{
    // Every key asked for is recorded, found or not, so finish() can list the keys this section
    // accepts.
    known_.emplace_back(key);
    std::vector<const ProjectEntry*> entries;
    for (std::size_t i = 0; i < section_.entries.size(); ++i)
        if (section_.entries[i].key == key) {
            // Marking the entry as taken keeps finish() from refusing it.
            taken_[i] = true;
            entries.push_back(&section_.entries[i]);
        }
    return entries;
}

void ProjectSectionReader::finish()
{
    // fail() throws, so only the first entry that no one took is reported.
    for (std::size_t i = 0; i < section_.entries.size(); ++i) {
        if (taken_[i])
            continue;
        std::string keys;
        // The keys appear in the order they were asked for.
        for (const std::string& key : known_)
            keys += (keys.empty() ? "" : ", ") + key;
        fail(section_.entries[i], say(projectfiletext::kUnknownKey, {sectionName(section_.name), keys}));
    }
}

void ProjectSectionReader::fail(const ProjectEntry& entry, std::string_view what) const
{
    throw UserError(projectFileError(file_, entry.line, entry.key, what));
}

void ProjectSectionReader::failSection(std::string_view what) const
{
    throw UserError(projectFileError(file_, section_.line, {}, what));
}

} // namespace pw
