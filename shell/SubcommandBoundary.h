#pragma once
// The one place where a subcommand's failures become a message on stderr and an exit
// status: 2 for a malformed command line (with the usage text), 1 for refused input or
// a failed run, so that scripts can tell the two apart for every subcommand alike.
#include <functional>
#include <string_view>

namespace pw {

// Runs `body` (which returns the exit status of a run that got that far) for
// `packwright NAME`.
int runSubcommand(std::string_view name, std::string_view usage, const std::function<int()>& body);

} // namespace pw
