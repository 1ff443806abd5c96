#pragma once
// A cabinet that does not follow the format: damaged, truncated or hostile. Reading stops
// at the first such fault.
#include <stdexcept>

namespace pw::cab {

class CabinetFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace pw::cab
