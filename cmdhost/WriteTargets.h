#pragma once
// Where the host's commands may write: strictly inside the current folder (links in
// the folders on the way resolved, so none leads out; a link as the target itself is
// refused), or exactly the run's own output that the runner named. Reading is free.
#include "cmdhost/HostContext.h"

#include <filesystem>
#include <string>

namespace pw::cmd {

// `target` relative to the current folder, or absolute. Throws UserError naming the
// tool, the path and the reason.
void checkWriteTarget(const std::filesystem::path& target, const HostContext& ctx, const std::string& tool);

} // namespace pw::cmd
