#pragma once
// Text is UTF-8 inside the program; files that Windows tools read are in the ANSI
// code page (936 = GBK unless PACKWRIGHT_CODEPAGE says otherwise). Conversion never
// substitutes: a character the code page lacks is a UserError naming where it came from.
#include <string>
#include <string_view>

namespace pw {

// The iconv name of the ANSI code page, e.g. "CP936".
std::string ansiCodePage();

// `what` names the text in the error message, e.g. "the file name /a/b".
std::string utf8ToAnsi(std::string_view utf8, std::string_view what);
std::string ansiToUtf8(std::string_view ansi, std::string_view what);

// "the text of NAME" in the user's language: the `what` of a whole file's text.
std::string textOf(std::string_view fileName);

// True when every character of the UTF-8 text exists in the ANSI code page.
bool representableInAnsi(std::string_view utf8);

// Any conversion between two iconv encodings, all or nothing.
std::string convertText(std::string_view input, const char* from, const char* to, std::string_view what);

} // namespace pw
