#pragma once

#include <string>

namespace pw::sfx {

// UTF-8 <-> UTF-16 without the platform; invalid input becomes U+FFFD.
std::string utf16ToUtf8(const std::u16string& text);
std::u16string utf8ToUtf16(const std::string& text);

} // namespace pw::sfx
