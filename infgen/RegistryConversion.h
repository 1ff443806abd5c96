#pragma once
// ConvertRegistryFile: the project's .reg export reaches the component INF by way of
// reg2inf.exe, which writes the INF-form file reg.bak in the program folder; the lines
// of its AddReg section are lifted out into RegistryLines.
#include "shell/CommandRunner.h"
#include "shell/UserInterface.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pw {

// RegistryLines from the lines of reg.bak: every line after one that ends in
// "_AddReg]", up to a line that begins with "[Strings]", each preceded by CR LF.
// Capture restarts after every "_AddReg]" line; comparisons are exact.
std::string captureRegistryLines(const std::vector<std::string>& regBakLines);

// The command line that converts `registryFile` into reg.bak.
std::string reg2infCommandLine(const std::filesystem::path& registryFile);

// Runs the conversion and returns RegistryLines; empty `registryFile` does nothing.
// A stale reg.bak is removed first and reg.bak is removed afterwards on every path.
// Throws UserError when reg2inf.exe cannot run or leaves no reg.bak.
std::string convertRegistryFile(const std::filesystem::path& registryFile,
                                const std::filesystem::path& programFolder, CommandRunner& runner,
                                UserInterface& ui);

} // namespace pw
