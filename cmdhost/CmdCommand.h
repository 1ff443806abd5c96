#pragma once
#include <string>
#include <vector>

namespace pw {

// packwright cmd ...: returns the process exit status.
int runCmdCommand(const std::vector<std::string>& args);

} // namespace pw
