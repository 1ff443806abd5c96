#pragma once
#include <string>
#include <vector>

namespace pw {

// packwright t13 ...: returns the process exit status.
int runT13Command(const std::vector<std::string>& args);

} // namespace pw
