#pragma once
#include <string>
#include <vector>

namespace pw {

// packwright reg2inf ...: returns the process exit status.
int runReg2infCommand(const std::vector<std::string>& args);

} // namespace pw
