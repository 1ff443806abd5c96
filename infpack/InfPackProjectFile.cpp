#include "infpack/InfPackProjectFile.h"

#include "infpack/DirectoryCodeTables.h"
#include "shell/FileOps.h"
#include "shell/UserError.h"

#include <span>

namespace pw {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSourceSection = "inf.source";
constexpr const char* kAdvancedSection = "inf.advanced";
constexpr const char* kShortcutSection = "inf.shortcut";

const std::string& codeFrom(ProjectSectionReader& reader, const ProjectEntry& entry, std::span<const CodeRow> table,
                            std::string_view tableName)
{
    if (!findCodeRow(table, entry.value))
        reader.fail(entry, "\"" + entry.value + "\" is not one of the " + std::string(tableName) + ".");
    return entry.value;
}

IntegrationMethod methodFrom(ProjectSectionReader& reader, const ProjectEntry* entry)
{
    if (entry == nullptr || entry->value == "1")
        return IntegrationMethod::SourceFiles;
    if (entry->value == "100")
        return IntegrationMethod::Patch;
    reader.fail(*entry, "the integration method is 1 or 100, not \"" + entry->value + "\".");
}

void readSource(InfPackProject& project, const ProjectSection& section, const ProjectDocument& document)
{
    ProjectSectionReader reader(section, document.file);
    const ProjectEntry& path = reader.required("path");
    const ProjectEntry& code = reader.required("code");
    if (path.value.empty())
        reader.fail(path, "the source folder is empty.");
    project.appendSourceFolder(pathFromProjectText(path.value, document.folder),
                               codeFrom(reader, code, destinationCodeTable(), "32 destination codes"));
    reader.finish();
}

void readAdvanced(InfPackProject& project, const ProjectSection& section, const ProjectDocument& document)
{
    ProjectSectionReader reader(section, document.file);
    const ProjectEntry& pathEntry = reader.required("path");
    const ProjectEntry& code = reader.required("code");
    const fs::path path = pathFromProjectText(pathEntry.value, document.folder);
    if (!path.has_filename())
        reader.fail(pathEntry, "an advanced file needs a file path, not \"" + pathEntry.value + "\".");
    const IntegrationMethod editorMethod = project.integrationMethod;
    project.integrationMethod = methodFrom(reader, reader.optional("method"));
    project.appendAdvancedFile(path.parent_path(), path.filename().string(),
                               codeFrom(reader, code, setupDirCodeTable(), "155 setup directory codes"));
    project.integrationMethod = editorMethod;
    reader.finish();
}

} // namespace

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
    return sections;
}

InfProjectFile readInfProject(const ProjectDocument& document)
{
    if (document.kind != ProjectKind::Inf)
        throw UserError(displayPath(document.file) + " is a T-13 project, not an INF pack project.");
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

    for (std::size_t i = 1; i < document.sections.size(); ++i) {
        const ProjectSection& section = document.sections[i];
        if (section.name == kSourceSection)
            readSource(project, section, document);
        else if (section.name == kAdvancedSection)
            readAdvanced(project, section, document);
        else
            throw UserError(projectFileError(document.file, section.line, {},
                                             "unknown section [" + section.name + "] (an INF pack project has [" +
                                                 kSourceSection + "], [" + kAdvancedSection + "] and [" +
                                                 kShortcutSection + "])."));
    }
    return result;
}

void saveInfProject(const fs::path& file, const InfPackProject& project, const fs::path& output)
{
    writeProjectDocument(file, infProjectSections(project, output, projectFolderOf(file)));
}

InfProjectFile loadInfProject(const fs::path& file)
{
    return readInfProject(readProjectDocument(file));
}

} // namespace pw
