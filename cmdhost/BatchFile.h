#pragma once
// Runs a batch file line by line, as cmd.exe would for the files the generators write:
// the file is in the ANSI code page; `@` hides a line from the echo; `echo off` stops
// the echo; `exit [/b] [N]` ends the file; blank lines are skipped; a failing command
// does not stop the file. The result is the status of the last command run (or N).
#include "cmdhost/HostContext.h"

#include <filesystem>

namespace pw::cmd {

int runBatchFile(const std::filesystem::path& file, HostContext& ctx);

} // namespace pw::cmd
