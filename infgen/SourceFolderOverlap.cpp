/*
 * Decides whether a source folder may join a project's list, beyond sourceFolderProblem's checks.
 * A folder that contains, or lies within, a listed folder is scanned quietly alongside it, and the
 * first packed name both scans share, ignoring case, is reported. sourceRowsProblem replays the
 * rows in order, each against the rows above it.
 */
#include "infgen/SourceFolderOverlap.h"

#include "infgen/CaseInsensitiveNames.h"
#include "infgen/SourceScanner.h"
#include "shell/FileOps.h"
#include "shell/UserError.h"
#include "shell/UserText.h"

#include <map>

namespace pw {

namespace fs = std::filesystem;

namespace {

constexpr TextKey kNamesMeet{"inf project", "names meet",
                             "文件夹“{1}”与列表中的文件夹“{2}”会以相同的名称 {3} 打包文件；请只保留其中一个。"};

class QuietScan : public ScanProgress {
public:
    void logLine(const std::string&) override {}
    void setStatus(const std::string&) override {}
};

// Only nested folders are scanned: elsewhere a shared name means two different files,
// which Generate's scan check names.
std::optional<std::string> packedNamesMeet(const SourceFolder& listed, const fs::path& folder)
{
    if (!isSameOrWithin(folder, listed.path) && !isSameOrWithin(listed.path, folder))
        return std::nullopt;
    GenerationWorkLists listedNames;
    GenerationWorkLists addedNames;
    QuietScan quiet;
    try {
        scanSourceFolder(listed, listedNames, quiet);
        // The added folder is scanned under the listed row's destination code.
        scanSourceFolder({folder, listed.code}, addedNames, quiet);
    } catch (const UserError&) {
        return std::nullopt; // what keeps a folder from being scanned, Generate says
    }
    // Folding makes A.txt and a.txt meet, and the message shows the added folder's spelling.
    std::map<std::string, bool> names;
    for (const auto& scanned : listedNames.folders)
        for (const auto& file : scanned.files)
            names.emplace(foldCase(file.packedName), true);
    for (const auto& scanned : addedNames.folders)
        for (const auto& file : scanned.files)
            if (names.count(foldCase(file.packedName)) != 0)
                return say(kNamesMeet, {folder.string(), listed.path.string(), file.packedName});
    return std::nullopt;
}

} // namespace

std::optional<std::string> addedSourceFolderProblem(const InfPackProject& project, const fs::path& folder,
                                                    const fs::path& programFolder)
{
    if (auto problem = sourceFolderProblem(project, folder, programFolder))
        return problem;
    for (const SourceFolder& listed : project.sourceFolders())
        if (auto problem = packedNamesMeet(listed, folder))
            return problem;
    return std::nullopt;
}

std::optional<std::string> sourceRowsProblem(const InfPackProject& project)
{
    InfPackProject above;
    for (const SourceFolder& row : project.sourceFolders()) {
        std::error_code ec;
        // A row that is not a directory is not checked, but it still joins the rows above, so
        // later rows are compared with it.
        if (fs::is_directory(row.path, ec))
            if (auto problem = addedSourceFolderProblem(above, row.path, {}))
                return problem;
        above.appendSourceFolder(row.path, row.code);
    }
    return std::nullopt;
}

} // namespace pw
