#pragma once
// Everything the user has told the INF pack editor about one add-on pack, its shortcuts
// included, so that Generate needs this object alone. Rows are records, so a folder
// and its code (or the four facts of an advanced file) can never drift apart; the
// windows mirror them into their lists. Nothing here is saved.
#include "shortcuts/InstalledLocation.h"
#include "shell/UserText.h"
#include "shortcuts/ShortcutList.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pw {

enum class IntegrationMethod { SourceFiles = 1, Patch = 100 };

// "1" or "100", as the Entries file writes it.
std::string integrationMethodText(IntegrationMethod method);

struct SourceFolder {
    std::filesystem::path path;
    std::string code; // destination code, exactly as its table row holds it
};

struct AdvancedFile {
    std::filesystem::path path;
    std::string name;   // the file name alone
    std::string method; // "1" or "100": the integration method when the row was added
    std::string code;   // setup directory code
};

class InfPackProject {
public:
    std::string softwareName;
    std::string softwareVersion;
    std::string website;
    std::filesystem::path registryFile; // empty: none
    IntegrationMethod integrationMethod = IntegrationMethod::SourceFiles;

    const std::vector<SourceFolder>& sourceFolders() const { return sourceFolders_; }
    const std::vector<AdvancedFile>& advancedFiles() const { return advancedFiles_; }

    // Takes the folder as it is; sourceFolderProblem says beforehand what Add refuses.
    void appendSourceFolder(const std::filesystem::path& folder, const std::string& code);
    void removeSourceFolder(std::size_t row);

    // Takes the current integration method; changing it later leaves this row alone.
    void appendAdvancedFile(const std::filesystem::path& folder, const std::string& name,
                            const std::string& setupDirCode);
    void removeAdvancedFile(std::size_t row);

    void setRegistryFile(const std::filesystem::path& file) { registryFile = file; }

    // Edited by the shortcut editor. The list and its link numbering live for the whole
    // run: a generation does not clear them, so section names stay unique across packs.
    ShortcutList& shortcuts() { return shortcuts_; }
    const ShortcutList& shortcuts() const { return shortcuts_; }

    // After a pack was made: the rows go, the texts, registry file, method and shortcuts
    // stay for the next pack.
    void resetAfterGeneration();

private:
    std::vector<SourceFolder> sourceFolders_;
    std::vector<AdvancedFile> advancedFiles_;
    ShortcutList shortcuts_;
};

// The name a source folder is packed and installed under: its last path component
// (empty for a root).
std::string sourceRootName(const std::filesystem::path& folder);

// The source folders as the shortcut editor's Get places files on the target.
std::vector<InstalledFolder> installedFolders(const InfPackProject& project);

// Why Add must not take this source folder: none chosen, not a folder, listed already
// (its files would be packed twice under the same names), or the program's own folder
// or one that holds it (its work files would end up in the pack). Nothing when it may.
std::optional<std::string> sourceFolderProblem(const InfPackProject& project, const std::filesystem::path& folder,
                                               const std::filesystem::path& programFolder);

// The three checks that must pass before anything is generated, in their order; the
// message of the first that fails, or nothing.
std::optional<std::string> generationCheckFailure(const InfPackProject& project);

inline constexpr TextKey kNoSourceFolderMessage{"inf project", "no source folder",
                                                "请在\"软件路径\"选项选择好您要整合的软件路径,再点击添加之后再点击整合包生成."};
inline constexpr TextKey kNoSoftwareNameMessage{"inf project", "no name", "请输入软件名称信息。"};
inline constexpr TextKey kNoSoftwareVersionMessage{"inf project", "no version", "请输入软件名称及版本信息。"};

} // namespace pw
