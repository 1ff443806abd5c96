#pragma once
// `7z ARGS`: runs the real 7-Zip (`7zz` from Debian's 7zip package, found on PATH)
// directly, without a shell. Relative words with backslashes (`SVCPACK\*`) get '/';
// 7-Zip expands the wildcards itself.
#include "cmdhost/HostContext.h"

#include <string>
#include <vector>

namespace pw {

int runSevenZipCommand(const std::vector<std::string>& args, HostContext& ctx);

// The arguments as 7zz is given them.
std::vector<std::string> sevenZipArguments(const std::vector<std::string>& args);

} // namespace pw
