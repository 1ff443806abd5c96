#pragma once
// The byte-level side of reading INI-form files the way the Windows profile reader
// does: the file is decoded from the ANSI code page as a whole (so a trail byte that
// happens to be ']' or '=' never splits a line), and a value is handed back through a
// 255-byte buffer, which keeps at most 254 bytes of it in the code page.
#include <cstddef>
#include <string>
#include <string_view>

namespace pw {

inline constexpr std::size_t kProfileBufferSize = 255;

// File bytes as UTF-8 text. A UTF-8 or UTF-16 byte-order mark selects that encoding;
// otherwise the bytes are in the ANSI code page. A byte that does not decode becomes
// U+FFFD, as the platform reader also shows a stand-in instead of failing.
std::string decodeProfileBytes(std::string_view bytes);

// The longest prefix of `utf8` whose ANSI form fits in `maxBytes` bytes; a character
// is kept whole or not at all. A character the code page lacks counts one byte, the
// width of the stand-in the platform would store for it.
std::string fitAnsiBytes(std::string_view utf8, std::size_t maxBytes = kProfileBufferSize - 1);

} // namespace pw
