#pragma once
// Windows, setup and the cabinet treat names without regard to letter case, and the
// scan lists folders in that order. Folding covers every letter the C.UTF-8 locale
// knows a lower case for, not only ASCII, since the code page holds Greek, Cyrillic and
// full-width Latin letters too.
#include <string>
#include <string_view>

namespace pw {

std::string foldCase(std::string_view utf8);

// Case-insensitive order; names equal but for case fall back to byte order, so the
// order never depends on the listing order of the file system.
bool caseInsensitiveLess(std::string_view a, std::string_view b);

} // namespace pw
