#pragma once
// An error whose message is meant for the user as it stands. Thrown by the core,
// caught once at a command boundary (a Generate, a CLI subcommand), which cleans up
// and reports it.
#include <stdexcept>
#include <string>

namespace pw {

class UserError : public std::runtime_error {
public:
    explicit UserError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace pw
