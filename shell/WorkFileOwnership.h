#pragma once
// Work files that outlive a killed run must be recognisable as ours and as dead, so a
// later run can take them away without ever touching a live run's files or the user's.
// Two marks do that:
//   - a temporary name ends in ".pwtmp-<pid>-<start>-<n>", naming the process that
//     made it (write-then-rename files, folders being removed);
//   - a work folder whose name is fixed (the extraction folder) holds an owner marker
//     ".pwowner-<pid>-<start>"; it is created under a temporary name with its marker
//     and renamed into place, so it is never seen without one.
// Anything else, including files and folders without a mark, is never removed here.
#include "shell/RunOwner.h"

#include <filesystem>
#include <optional>
#include <string>

namespace pw {

// A fresh ".pwtmp-<pid>-<start>-<n>" for this process.
std::string ownedTemporarySuffix();

// The owner named by a temporary name's suffix; nothing for any other name.
std::optional<RunOwner> temporaryNameOwner(const std::string& fileName);

// Removes the temporaries of dead owners directly inside `folder` (files, and folders
// with their contents). Errors are ignored: a leftover is tried again next time.
void removeDeadRunTemporaries(const std::filesystem::path& folder) noexcept;

// Creates `folder` (which must not exist) with this process's owner marker inside.
// False when the name is taken; throws UserError on any other failure.
bool createOwnedFolder(const std::filesystem::path& folder);

// True when `folder` carries owner markers and none of their owners is alive.
bool isDeadRunFolder(const std::filesystem::path& folder);

// Removes a folder tree by first renaming it to a temporary name of this process, so
// that an interrupted removal leaves only a name a later run removes.
void removeFolderTree(const std::filesystem::path& folder, std::error_code& ec) noexcept;

} // namespace pw
