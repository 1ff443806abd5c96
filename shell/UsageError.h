#pragma once
// A malformed command line: the subcommand boundary answers it with the usage text and
// exit status 2, as opposed to input that is refused (UserError, exit status 1).
#include <stdexcept>
#include <string>

namespace pw {

class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace pw
