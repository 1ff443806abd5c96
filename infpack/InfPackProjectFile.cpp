/*
 * Converts an INF pack project to and from the sections of a project document. Writing emits the
 * [inf] section first, then one section per source folder, advanced file and shortcut, in list
 * order. Reading takes the front section as [inf] and passes each later section by name to a
 * reader. Those readers append through the same project and shortcut-list methods the editor uses,
 * so loaded rows meet the editor's own rules. Each reader takes its keys through a
 * ProjectSectionReader and calls finish once it has read the keys it knows.
 */
#include "infpack/InfPackProjectFile.h"

#include "shell/ProjectFileTexts.h"

#include "infpack/DirectoryCodeTables.h"
#include "shell/FileOps.h"
#include "shell/UserError.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace pw {

namespace fs = std::filesystem;

namespace {

// Section names shared by writer and reader; the unknown-section message names all three.
constexpr const char* kSourceSection = "inf.source";
constexpr const char* kAdvancedSection = "inf.advanced";
constexpr const char* kShortcutSection = "inf.shortcut";

// Looks the entry's value up in the given code table and hands back that same string, so the
// stored code is the file's text exactly. The result refers into entry, which must outlive its
// use. tableName only names the table in the refusal.
const std::string& codeFrom(ProjectSectionReader& reader, const ProjectEntry& entry, std::span<const CodeRow> table,
                            const TextKey& tableName)
{
    if (!findCodeRow(table, entry.value))
        reader.fail(entry, say(projectfiletext::kNotACode, {entry.value, say(tableName)}));
    return entry.value;
}

// A missing key or "1" gives SourceFiles and "100" gives Patch; any other text, for example "2",
// is refused at that entry.
IntegrationMethod methodFrom(ProjectSectionReader& reader, const ProjectEntry* entry)
{
    if (entry == nullptr || entry->value == "1")
        return IntegrationMethod::SourceFiles;
    if (entry->value == "100")
        return IntegrationMethod::Patch;
    reader.fail(*entry, say(projectfiletext::kMethod, {entry->value}));
}

// An [inf.source] row needs both keys and a non-empty path text; the path is made with the
// document's folder, then appended with its checked destination code.
void readSource(InfPackProject& project, const ProjectSection& section, const ProjectDocument& document)
{
    ProjectSectionReader reader(section, document.file);
    const ProjectEntry& path = reader.required("path");
    const ProjectEntry& code = reader.required("code");
    if (path.value.empty())
        reader.fail(path, say(projectfiletext::kEmptySource));
    project.appendSourceFolder(pathFromProjectText(path.value, document.folder),
                               codeFrom(reader, code, destinationCodeTable(), projectfiletext::kDestinationCodes));
    reader.finish();
}

// An [inf.advanced] path must end in a file name, for example "drivers/a.sys" and not "drivers/",
// because it is split into folder and name as the editor splits a chosen file.
void readAdvanced(InfPackProject& project, const ProjectSection& section, const ProjectDocument& document)
{
    ProjectSectionReader reader(section, document.file);
    const ProjectEntry& pathEntry = reader.required("path");
    const ProjectEntry& code = reader.required("code");
    const fs::path path = pathFromProjectText(pathEntry.value, document.folder);
    if (!path.has_filename())
        reader.fail(pathEntry, say(projectfiletext::kAdvancedPath, {pathEntry.value}));
    // The file takes the project's current method, so the row's own method is put on the project
    // just for this append and the editor's choice is restored afterwards. A row without "method"
    // gets SourceFiles, whatever the editor had chosen.
    const IntegrationMethod editorMethod = project.integrationMethod;
    project.integrationMethod = methodFrom(reader, reader.optional("method"));
    project.appendAdvancedFile(path.parent_path(), path.filename().string(),
                               codeFrom(reader, code, setupDirCodeTable(), projectfiletext::kSetupCodes));
    project.integrationMethod = editorMethod;
    reader.finish();
}

// Ties each LinkPlace to the word written under "place"; writing and reading share this one table.
struct PlaceName {
    LinkPlace place;
    const char* name;
};
constexpr PlaceName kPlaceNames[] = {
    {LinkPlace::Desktop, "desktop"},
    {LinkPlace::StartMenu, "start-menu"},
    {LinkPlace::QuickLaunch, "quick-launch"},
};

// A place missing from the table is written as "desktop", the same place a section without "place"
// reads as.
const char* placeName(LinkPlace place)
{
    for (const PlaceName& known : kPlaceNames)
        if (known.place == place)
            return known.name;
    return "desktop";
}

// Added again through the list, so a shortcut the editor would refuse is refused here,
// and its texts and numbers are made as an Add makes them.
void readShortcut(InfPackProject& project, const ProjectSection& section, const ProjectDocument& document)
{
    ProjectSectionReader reader(section, document.file);
    ShortcutFields fields;
    fields.name = reader.required("name").value;
    fields.target = reader.required("target").value;
    fields.startIn = reader.text("start-in");
    fields.arguments = reader.text("arguments");
    fields.description = reader.text("description");
    // Without "place" the shortcut goes on the desktop; a word not in kPlaceNames is refused at
    // its entry.
    LinkPlace place = LinkPlace::Desktop;
    const ProjectEntry* placeEntry = reader.optional("place");
    if (placeEntry != nullptr) {
        const auto known = std::find_if(std::begin(kPlaceNames), std::end(kPlaceNames),
                                        [&](const PlaceName& p) { return p.name == placeEntry->value; });
        if (known == std::end(kPlaceNames))
            reader.fail(*placeEntry, say(projectfiletext::kPlace, {placeEntry->value}));
        place = known->place;
    }
    const ProjectEntry* group = reader.optional("group");
    // A group is accepted only for the start menu, matching the writer, which writes "group" only
    // for start-menu shortcuts.
    if (group != nullptr && place != LinkPlace::StartMenu)
        reader.fail(*group, say(projectfiletext::kGroupOnlyStartMenu));
    reader.finish();
    // The place is chosen on the list before add, as in the editor; a UserError from either call
    // becomes a failure of the whole section carrying the list's message.
    try {
        project.shortcuts().choosePlace(place);
        project.shortcuts().add(fields, group != nullptr ? group->value : std::string());
    } catch (const UserError& e) {
        reader.failSection(e.what());
    }
}

} // namespace

// The [inf] section must come first, because readInfProject reads the front section as [inf].
// Every path goes through projectPathText with projectFolder.
std::vector<ProjectSection> infProjectSections(const InfPackProject& project, const fs::path& output,
                                               const fs::path& projectFolder)
{
    std::vector<ProjectSection> sections;
    ProjectSection inf{std::string(projectKindSection(ProjectKind::Inf)), {}, 0};
    inf.add("name", project.softwareName)
        .add("version", project.softwareVersion)
        .add("website", project.website)
        .add("registry", projectPathText(project.registryFile, projectFolder))
        .add("method", integrationMethodText(project.integrationMethod))
        .add("output", projectPathText(output, projectFolder));
    sections.push_back(std::move(inf));
    for (const SourceFolder& folder : project.sourceFolders())
        sections.push_back(ProjectSection{kSourceSection, {}, 0}
                               .add("code", folder.code)
                               .add("path", projectPathText(folder.path, projectFolder)));
    for (const AdvancedFile& file : project.advancedFiles())
        sections.push_back(ProjectSection{kAdvancedSection, {}, 0}
                               .add("method", file.method)
                               .add("code", file.code)
                               .add("path", projectPathText(file.path, projectFolder)));
    for (const Shortcut& shortcut : project.shortcuts().shortcuts()) {
        ProjectSection section{kShortcutSection, {}, 0};
        section.add("name", shortcut.fields.name)
            .add("target", shortcut.fields.target)
            .add("start-in", shortcut.fields.startIn)
            .add("arguments", shortcut.fields.arguments)
            .add("description", shortcut.fields.description)
            .add("place", placeName(shortcut.place));
        if (shortcut.place == LinkPlace::StartMenu)
            section.add("group", shortcut.linkGroup);
        sections.push_back(std::move(section));
    }
    return sections;
}

InfProjectFile readInfProject(const ProjectDocument& document)
{
    // Any kind other than Inf is refused with the file's display path before anything is built.
    if (document.kind != ProjectKind::Inf)
        throw UserError(say(projectfiletext::kIsT13, {displayPath(document.file)}));
    InfProjectFile result;
    InfPackProject& project = result.project;
    ProjectSectionReader inf(document.sections.front(), document.file);
    project.softwareName = inf.required("name").value;
    project.softwareVersion = inf.required("version").value;
    project.website = inf.text("website");
    project.registryFile = pathFromProjectText(inf.text("registry"), document.folder);
    project.integrationMethod = methodFrom(inf, inf.optional("method"));
    result.output = pathFromProjectText(inf.text("output"), document.folder);
    inf.finish();

    // Index 0 was the [inf] section. Each later section is matched by exact name; any other name
    // ends the load with an error at that section's line that lists the three accepted names.
    for (std::size_t i = 1; i < document.sections.size(); ++i) {
        const ProjectSection& section = document.sections[i];
        if (section.name == kSourceSection)
            readSource(project, section, document);
        else if (section.name == kAdvancedSection)
            readAdvanced(project, section, document);
        else if (section.name == kShortcutSection)
            readShortcut(project, section, document);
        else
            throw UserError(projectFileError(document.file, section.line, {},
                                             say(projectfiletext::kUnknownInfSection,
                                                 {section.name, kSourceSection, kAdvancedSection, kShortcutSection})));
    }
    // the next shortcut of the editor starts on the desktop, as in a fresh run
    project.shortcuts().choosePlace(LinkPlace::Desktop);
    return result;
}

void saveInfProject(const fs::path& file, const InfPackProject& project, const fs::path& output)
{
    writeProjectDocument(file, infProjectSections(project, output, projectFolderOf(file)));
}

// Parses the file into a document and reads it; a refusal leaves as a UserError and no project
// comes back.
InfProjectFile loadInfProject(const fs::path& file)
{
    return readInfProject(readProjectDocument(file));
}

} // namespace pw
