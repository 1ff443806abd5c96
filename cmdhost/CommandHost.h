#pragma once
// The command interpreter behind `packwright cmd`: it runs the command lines and batch
// files that the generators write, and nothing else. Known commands:
//   NAME.bat                          a batch file, line by line
//   makecab[.exe] ARGS                the built-in cabinet writer
//   reg2inf[.exe] ARGS                the built-in registry converter
//   7z[.exe] ARGS                     7-Zip (7zz on PATH)
//   copy /b A + B + C DEST            byte-wise join
//   rd /s /q .\NAME                   remove a folder strictly inside the current one
//   cmd /c COMMAND                    any of the above
//   exit [N], echo off|on             as in batch files
// Every file a command writes must lie inside the current folder or be the run's own
// output (ctx.allowedOutput); anything else is refused with the path and the reason.
// Anything else is an error with a message. Errors go to ctx.err; the result is the
// command's exit status.
#include "cmdhost/HostContext.h"

#include <string>
#include <string_view>
#include <vector>

namespace pw::cmd {

int runCommandLine(std::string_view line, HostContext& ctx);
int runCommand(const std::vector<std::string>& words, HostContext& ctx);

} // namespace pw::cmd
