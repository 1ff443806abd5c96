#pragma once
#include <string>
#include <vector>

namespace pw {

// packwright inf ...: returns the process exit status.
int runInfCommand(const std::vector<std::string>& args);

} // namespace pw
