/*
 * Keeps the editor's source-folder and advanced-file rows in private vectors that change only
 * through append, remove and reset. Free functions read a project: the checks run before Add and
 * before Generate, the root name of a source folder, and the folders handed to the shortcut
 * editor.
 */
#include "infpack/InfPackProject.h"

#include "shell/FileOps.h"

#include <filesystem>
#include <stdexcept>

namespace pw {

namespace {

constexpr TextKey kChooseFolder{"inf project", "choose folder", "请先在文件夹树中选择一个文件夹，再点击添加。"};
constexpr TextKey kNotAFolder{"inf project", "not a folder", "“{1}”不是文件夹。"};
constexpr TextKey kListedAlready{"inf project", "listed already", "文件夹“{1}”已在列表中；它的文件会以相同的名称被打包两次。"};
constexpr TextKey kHoldsProgram{"inf project", "holds program", "文件夹“{1}”包含 Packwright 自己的文件夹，其中的工作文件会被打进包里。请选择要打包的软件的文件夹。"};

} // namespace

std::string integrationMethodText(IntegrationMethod method)
{
    // Any method other than Patch, SourceFiles included, gives "1".
    return method == IntegrationMethod::Patch ? "100" : "1";
}

void InfPackProject::appendSourceFolder(const std::filesystem::path& folder, const std::string& code)
{
    sourceFolders_.push_back({folder, code});
}

void InfPackProject::removeSourceFolder(std::size_t row)
{
    // An out-of-range row throws std::out_of_range instead of erasing nothing.
    if (row >= sourceFolders_.size())
        throw std::out_of_range("source folder row " + std::to_string(row));
    sourceFolders_.erase(sourceFolders_.begin() + static_cast<std::ptrdiff_t>(row));
}

void InfPackProject::appendAdvancedFile(const std::filesystem::path& folder, const std::string& name,
                                        const std::string& setupDirCode)
{
    // The method text is fixed here from the current integrationMethod, and the path is the folder
    // joined with the name.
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
    // Only the first row is checked for an empty path; later rows are not examined here.
    if (project.sourceFolders().empty() || project.sourceFolders().front().path.empty())
        return say(kNoSourceFolderMessage);
    if (project.softwareName.empty())
        return say(kNoSoftwareNameMessage);
    if (project.softwareVersion.empty())
        return say(kNoSoftwareVersionMessage);
    return std::nullopt;
}

std::string sourceRootName(const std::filesystem::path& folder)
{
    std::filesystem::path path = folder;
    // Example: "C:/app/bin/" has an empty filename, so it becomes "C:/app/bin" and yields "bin";
    // "/" has no relative path and yields "".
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
        return say(kChooseFolder);
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return say(kNotAFolder, {folder.string()});
    // Called with an error code, equivalent returns false on failure, so a listed folder that no
    // longer exists never matches; different spellings of one existing folder do match.
    for (const SourceFolder& listed : project.sourceFolders())
        if (fs::equivalent(listed.path, folder, ec))
            return say(kListedAlready, {folder.string()});
    // Skipped when no program folder is known.
    if (!programFolder.empty() && isSameOrWithin(programFolder, folder))
        return say(kHoldsProgram, {folder.string()});
    return std::nullopt;
}

} // namespace pw
