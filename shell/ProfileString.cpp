/*
 * Parses INI-form text into sections of key and value pairs, kept in file order with duplicates
 * included, and answers lookups on them. fromFile reads the raw bytes, decodes them with
 * decodeProfileBytes and passes the text to fromText. findWhole returns the unquoted value of the
 * first matching key in the first matching section. find passes that value through fitAnsiBytes,
 * and value turns a missing result into an empty string.
 */
#include "shell/ProfileString.h"

#include "shell/AsciiText.h"
#include "shell/ProfileStringEncoding.h"

#include <fstream>
#include <iterator>

namespace pw {

namespace {

constexpr std::string_view kBlanks = " \t\v\f";

std::string_view trim(std::string_view s)
{
    return trimmed(s, kBlanks);
}

bool sameName(std::string_view a, std::string_view b)
{
    return equalsIgnoringAsciiCase(a, b);
}

std::string_view unquote(std::string_view value)
{
    // The quotes come off only when both ends hold the same quote character. "'x'" loses its
    // quotes, while "\"x'" and a lone "\"" stay as they are.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

ProfileDocument ProfileDocument::fromText(std::string_view text)
{
    ProfileDocument doc;
    Section* current = nullptr;
    size_t pos = 0;
    while (pos <= text.size()) {
        // CR and LF each end a line, so CR LF yields an empty line between them, which is skipped.
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = trim(text.substr(pos, end - pos));
        pos = end + 1;

        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const size_t close = line.find(']');
            if (close == std::string_view::npos) {
                current = nullptr; // a broken header: its lines belong to no section
                continue;
            }
            // Anything after ']' is ignored, so "[ A ] x" names the section A.
            doc.sections_.push_back({std::string(trim(line.substr(1, close - 1))), {}});
            current = &doc.sections_.back();
            continue;
        }
        const size_t eq = line.find('=');
        // Keys before any header, or after a broken one, are dropped.
        if (eq == std::string_view::npos || current == nullptr)
            continue;
        current->entries.push_back({std::string(trim(line.substr(0, eq))), std::string(trim(line.substr(eq + 1)))});
    }
    return doc;
}

ProfileDocument ProfileDocument::fromFile(const std::filesystem::path& path)
{
    std::error_code ec;
    // A folder gives an empty document, just like a missing file.
    if (std::filesystem::is_directory(path, ec))
        return {};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return {};
    return fromText(decodeProfileBytes(bytes));
}

std::string ProfileDocument::value(std::string_view section, std::string_view key) const
{
    return find(section, key).value_or(std::string());
}

std::optional<std::string> ProfileDocument::find(std::string_view section, std::string_view key) const
{
    if (auto whole = findWhole(section, key))
        return fitAnsiBytes(*whole);
    return std::nullopt;
}

std::optional<std::string> ProfileDocument::findWhole(std::string_view section, std::string_view key) const
{
    for (const Section& s : sections_) {
        if (!sameName(s.name, section))
            continue;
        for (const Entry& e : s.entries)
            if (sameName(e.key, key))
                return std::string(unquote(e.value));
        // Only the first section with a matching name is searched. A later section with the same
        // name is never reached, even when it holds the key.
        return std::nullopt;
    }
    return std::nullopt;
}

std::string readProfileString(const std::filesystem::path& path, std::string_view section, std::string_view key)
{
    return ProfileDocument::fromFile(path).value(section, key);
}

} // namespace pw
