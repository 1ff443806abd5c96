#pragma once
// `7z ARGS`: runs the real 7-Zip (`7zz` from Debian's 7zip package, found on PATH)
// directly, without a shell. Relative words with backslashes (`SVCPACK\*`) get '/';
// 7-Zip expands the wildcards itself.
//
// Only what the generators write gets through: the commands a (add), l and t (read
// only) and the switches -t7z and -mx0 to -mx9. Everything else is refused, among it
// the switches that delete or rename files (-sdel, -sdel-, rn, d) and -o/-w, which
// would write elsewhere. The archive `a` writes must be a permitted write target.
#include "cmdhost/HostContext.h"

#include <string>
#include <vector>

namespace pw::cmd {

int runSevenZipCommand(const std::vector<std::string>& args, HostContext& ctx);

// The arguments as 7zz is given them.
std::vector<std::string> sevenZipArguments(const std::vector<std::string>& args);

// Throws UserError naming the refused command, switch or archive.
void checkSevenZipArguments(const std::vector<std::string>& args, const HostContext& ctx);

} // namespace pw::cmd
