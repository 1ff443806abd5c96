#pragma once

#include <string>

namespace pw::sfx {

std::wstring wide(const std::string& utf8);
std::string narrow(const std::wstring& text);
// The system's wording for a Win32 error code.
std::string systemMessage(unsigned long code);
// "what: the system's wording" for the calling thread's last error.
std::string lastError(const std::string& what);

} // namespace pw::sfx
