#pragma once
// The start window's about text and the About box. The thanks and contact lines name
// nobody: the program ships without a personal contact.
#include <string>

namespace pw::ui {

// Description, empty line, thanks, the learning notice (40 leading blanks), three empty
// lines, the last-version notice (13 leading blanks), contact; CR LF between lines.
std::string startWindowAboutText();

// Five lines: feedback heading, messenger, e-mail, where tutorials are, blog address.
std::string aboutBoxText();

inline constexpr const char* kAboutBoxTitle = "Packwright";

} // namespace pw::ui
