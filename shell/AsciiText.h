#pragma once
// Case and blanks the way Windows tools treat command words, keys and switches: ASCII
// only, so that the bytes of a code-page text (GBK trail bytes included) never change.
#include <string>
#include <string_view>

namespace pw {

inline constexpr std::string_view kBlanksAndTabs = " \t";

char asciiLower(char c);
std::string asciiLower(std::string_view text);
std::string asciiUpper(std::string_view text);
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);
bool startsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix);

// Without the leading and trailing characters of `blanks`.
std::string_view trimmed(std::string_view text, std::string_view blanks = kBlanksAndTabs);
std::string_view trimmedLeft(std::string_view text, std::string_view blanks = kBlanksAndTabs);
std::string_view trimmedRight(std::string_view text, std::string_view blanks = kBlanksAndTabs);

} // namespace pw
