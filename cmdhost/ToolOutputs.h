#pragma once
// The file a built-in tool's command line would write, read the way the tool itself
// reads it, so that the host can check the path before the tool runs. Nothing when the
// arguments make no output: the tool then reports its own error without writing.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pw::cmd {

// makecab: the cabinet, after /d, the directive file's .Set lines and /l.
std::optional<std::filesystem::path> makecabOutput(const std::vector<std::string>& args);

// reg2inf -w [-t] IN OUT: OUT.
std::optional<std::filesystem::path> reg2infOutput(const std::vector<std::string>& args);

} // namespace pw::cmd
