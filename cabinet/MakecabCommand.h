#pragma once
#include <string>
#include <vector>

namespace pw {

// packwright makecab ...: returns the process exit status.
int runMakecabCommand(const std::vector<std::string>& args);

} // namespace pw
