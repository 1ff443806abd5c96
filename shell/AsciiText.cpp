/*
 * Implements ASCII-only case folding, case-insensitive comparison and trimming of blanks. Only the
 * bytes A–Z and a–z ever change; every byte of 0x80 and above passes through as it is.
 */
#include "shell/AsciiText.h"

namespace pw {

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string asciiLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = asciiLower(c);
    return out;
}

std::string asciiUpper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // With equal lengths the prefix check compares the whole text.
    return a.size() == b.size() && startsWithIgnoringAsciiCase(a, b);
}

bool startsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix)
{
    // A prefix longer than the text can never match.
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (asciiLower(text[i]) != asciiLower(prefix[i]))
            return false;
    return true;
}

std::string_view trimmedLeft(std::string_view text, std::string_view blanks)
{
    const auto first = text.find_first_not_of(blanks);
    // All blanks or an empty text give an empty view instead of a substr at npos.
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view trimmedRight(std::string_view text, std::string_view blanks)
{
    const auto last = text.find_last_not_of(blanks);
    // last + 1 keeps the final non-blank character: "ab  " has last 1, giving "ab".
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view trimmed(std::string_view text, std::string_view blanks)
{
    // Returns a view into the caller's text, valid only while that text lives.
    return trimmedRight(trimmedLeft(text, blanks), blanks);
}

} // namespace pw
