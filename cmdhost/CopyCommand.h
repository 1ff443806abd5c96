#pragma once
// `copy /b A + B + C DEST`: DEST becomes the bytes of A, B and C one after the other.
// The sources are only read; DEST is replaced only once the join is complete. A single
// source is copied byte for byte with or without /b; joining without /b (cmd.exe's text
// mode) is refused. '+' must stand as a word of its own, so names may hold '+'.
#include "cmdhost/HostContext.h"

#include <string>
#include <vector>

namespace pw::cmd {

int runCopyCommand(const std::vector<std::string>& args, HostContext& ctx);

} // namespace pw::cmd
