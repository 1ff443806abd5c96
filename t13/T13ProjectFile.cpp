/*
 * Converts a Package and its output path into one [t13] project section and back again.
 * projectSections writes the fixed keys first, then one program entry per program and one run
 * entry per command, in list order. readProject checks the document's kind and section count, then
 * reads the same keys through a section reader that reports a bad entry with its file and line.
 * Output and program paths go through projectPathText when saved and pathFromProjectText against
 * the document's folder when loaded. saveProject and loadProject wrap these with the file writing
 * and reading.
 */
#include "t13/T13ProjectFile.h"

#include "shell/ProjectFileTexts.h"

#include "shell/FileOps.h"
#include "shell/UserError.h"

namespace pw::t13 {

namespace fs = std::filesystem;

namespace {

// Any target other than Rvmi is written as nlite; readProject accepts exactly these two words.
std::string targetText(Target target)
{
    return target == Target::Rvmi ? "rvmi" : "nlite";
}

// Only None writes none, every other value writes high; these are the two words readProject
// accepts.
std::string compressionText(Compression compression)
{
    return compression == Compression::None ? "none" : "high";
}

} // namespace

std::vector<ProjectSection> projectSections(const Package& package, const fs::path& output,
                                            const fs::path& projectFolder)
{
    // The section is named after the T13 project kind, the same kind readProject requires of a
    // document.
    ProjectSection t13{std::string(projectKindSection(ProjectKind::T13)), {}, 0};
    t13.add("name", package.name)
        .add("version", package.version)
        .add("extract-path", package.extractPath)
        .add("target", targetText(package.target))
        .add("compression", compressionText(package.compression))
        .add("output", projectPathText(output, projectFolder));
    // Programs are written through projectPathText against projectFolder, like the output, so that
    // pathFromProjectText can restore them on load; run commands are not paths and are written as
    // typed.
    for (const std::string& program : package.programs)
        t13.add("program", projectPathText(program, projectFolder));
    for (const std::string& command : package.runCommands)
        t13.add("run", command);
    return {t13};
}

ProjectFile readProject(const ProjectDocument& document)
{
    // An INF pack project, or any other kind, is refused with its file name before any section is
    // read.
    if (document.kind != ProjectKind::T13)
        throw UserError(say(projectfiletext::kIsInf, {displayPath(document.file)}));
    // Only one section is allowed; the error names the second section and its line, so any section
    // after [t13] fails there.
    if (document.sections.size() > 1)
        throw UserError(projectFileError(document.file, document.sections[1].line, {},
                                         say(projectfiletext::kUnknownT13Section, {document.sections[1].name})));
    ProjectFile result;
    Package& package = result.package;
    ProjectSectionReader reader(document.sections.front(), document.file);
    package.name = reader.required("name").value;
    package.version = reader.required("version").value;
    package.extractPath = reader.text("extract-path");
    // Target and compression may be absent, which keeps the Package defaults NLite and High; a
    // present value other than the two known words fails at that entry.
    if (const ProjectEntry* target = reader.optional("target")) {
        if (target->value == "nlite")
            package.target = Target::NLite;
        else if (target->value == "rvmi")
            package.target = Target::Rvmi;
        else
            reader.fail(*target, say(projectfiletext::kTarget, {target->value}));
    }
    if (const ProjectEntry* compression = reader.optional("compression")) {
        if (compression->value == "high")
            package.compression = Compression::High;
        else if (compression->value == "none")
            package.compression = Compression::None;
        else
            reader.fail(*compression, say(projectfiletext::kCompression, {compression->value}));
    }
    // The output is resolved against the document's folder, which undoes projectPathText in
    // projectSections.
    result.output = pathFromProjectText(reader.text("output"), document.folder);
    // list yields the program entries in file order, so the rows come back in the order they were
    // saved.
    for (const ProjectEntry* program : reader.list("program"))
        package.programs.push_back(pathFromProjectText(program->value, document.folder).string());
    for (const ProjectEntry* command : reader.list("run"))
        package.runCommands.push_back(command->value);
    // Called last, once every key this kind knows has been read.
    reader.finish();
    return result;
}

void saveProject(const fs::path& file, const Package& package, const fs::path& output)
{
    // Paths are written against the folder of the destination file, not the folder of any project
    // loaded earlier.
    writeProjectDocument(file, projectSections(package, output, projectFolderOf(file)));
}

ProjectFile loadProject(const fs::path& file)
{
    // Reading and interpreting are separate steps, so readProject also works on a document that is
    // already in memory; failures from either step surface as exceptions.
    return readProject(readProjectDocument(file));
}

} // namespace pw::t13
