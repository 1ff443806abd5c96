#pragma once
// Showing the folder of a file a run made in the desktop's file manager. xdg-open
// (xdg-utils) knows each desktop's way; where it is missing the offer is not made.
// The windows only start the program and hand its exit status back here.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pw {

inline constexpr const char* kFolderOpenerProgram = "xdg-open";

// xdg-open in the folders of `searchPath` (like PATH); nothing when it is absent or
// switched off (PACKWRIGHT_DISABLE_TOOLS=xdg-open).
std::optional<std::filesystem::path> findFolderOpener(const std::string& searchPath);
// The same over this process's PATH.
std::optional<std::filesystem::path> findFolderOpener();

struct FolderOpening {
    std::filesystem::path program;
    std::vector<std::string> arguments;
    std::filesystem::path folder;
};

// What shows the folder that holds `madeFile`.
FolderOpening openingFolderOf(const std::filesystem::path& opener, const std::filesystem::path& madeFile);

// Nothing when the opener ended well, else what the user reads: the folder and why.
std::optional<std::string> folderOpeningProblem(const FolderOpening& opening, int exitCode);
// The opener did not start, or crashed: `cause` says which.
std::string folderOpenerFailed(const FolderOpening& opening, const std::string& cause);

} // namespace pw
