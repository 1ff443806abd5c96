#pragma once

#include <stdexcept>
#include <string>

namespace pw::sfx {

// Anything wrong with the archive or the configuration; the message names what.
class DecodeError : public std::runtime_error {
public:
    explicit DecodeError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace pw::sfx
