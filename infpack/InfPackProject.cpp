#include "infpack/InfPackProject.h"

#include "shell/FileOps.h"

#include <filesystem>
#include <stdexcept>

namespace pw {

std::string integrationMethodText(IntegrationMethod method)
{
    return method == IntegrationMethod::Patch ? "100" : "1";
}

void InfPackProject::appendSourceFolder(const std::filesystem::path& folder, const std::string& code)
{
    sourceFolders_.push_back({folder, code});
}

void InfPackProject::removeSourceFolder(std::size_t row)
{
    if (row >= sourceFolders_.size())
        throw std::out_of_range("source folder row " + std::to_string(row));
    sourceFolders_.erase(sourceFolders_.begin() + static_cast<std::ptrdiff_t>(row));
}

void InfPackProject::appendAdvancedFile(const std::filesystem::path& folder, const std::string& name,
                                        const std::string& setupDirCode)
{
    advancedFiles_.push_back({folder / name, name, integrationMethodText(integrationMethod), setupDirCode});
}

void InfPackProject::removeAdvancedFile(std::size_t row)
{
    if (row >= advancedFiles_.size())
        throw std::out_of_range("advanced file row " + std::to_string(row));
    advancedFiles_.erase(advancedFiles_.begin() + static_cast<std::ptrdiff_t>(row));
}

void InfPackProject::resetAfterGeneration()
{
    sourceFolders_.clear();
    advancedFiles_.clear();
}

std::optional<std::string> generationCheckFailure(const InfPackProject& project)
{
    if (project.sourceFolders().empty() || project.sourceFolders().front().path.empty())
        return kNoSourceFolderMessage;
    if (project.softwareName.empty())
        return kNoSoftwareNameMessage;
    if (project.softwareVersion.empty())
        return kNoSoftwareVersionMessage;
    return std::nullopt;
}

std::string sourceRootName(const std::filesystem::path& folder)
{
    std::filesystem::path path = folder;
    while (!path.empty() && path.has_relative_path() && !path.has_filename())
        path = path.parent_path(); // drop trailing separators
    return path.has_relative_path() ? path.filename().string() : std::string();
}

std::vector<InstalledFolder> installedFolders(const InfPackProject& project)
{
    std::vector<InstalledFolder> folders;
    for (const SourceFolder& source : project.sourceFolders())
        folders.push_back({source.path, source.code, sourceRootName(source.path)});
    return folders;
}

std::optional<std::string> sourceFolderProblem(const InfPackProject& project, const std::filesystem::path& folder,
                                               const std::filesystem::path& programFolder)
{
    namespace fs = std::filesystem;
    if (folder.empty())
        return std::string("Choose a folder in the folder tree first, then Add.");
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return "\"" + folder.string() + "\" is not a folder.";
    for (const SourceFolder& listed : project.sourceFolders())
        if (fs::equivalent(listed.path, folder, ec))
            return "The folder \"" + folder.string() + "\" is in the list already; its files would be packed twice "
                   "under the same names.";
    if (!programFolder.empty() && isSameOrWithin(programFolder, folder))
        return "The folder \"" + folder.string() + "\" holds Packwright's own folder, whose work files would end up "
               "in the pack. Choose the folder of the software to pack.";
    return std::nullopt;
}

} // namespace pw
