#pragma once
// `rd /s /q .\NAME`: removes a folder, with /s its whole contents. The target must lie
// strictly inside the current folder: no absolute or drive path, no "..", not the
// current folder itself, and no symbolic link on the way or as the target, so that a
// link can never lead the removal outside. Links inside the folder are removed as
// links, their targets left alone.
#include "cmdhost/HostContext.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pw::cmd {

int runRemoveDirCommand(const std::vector<std::string>& args, HostContext& ctx);

// The checked target as a path below `folder`; a UserError names what is wrong.
std::filesystem::path checkedRemovalTarget(const std::string& word, const std::filesystem::path& folder);

} // namespace pw::cmd
