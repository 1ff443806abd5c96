#pragma once
// The system's reason for a failed file operation, in the run's language: the causes a
// user meets (no permission, read-only, disk full, missing, in use ...) are texts of the
// language files; others keep the C library's wording.
#include <string>
#include <system_error>

namespace pw {

std::string systemErrorText(int errorNumber);
std::string systemErrorText(const std::error_code& error);

} // namespace pw
