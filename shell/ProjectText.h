#pragma once
// The text of a project file: UTF-8, INI-like, meant to be read, edited and diffed by
// people. Sections in brackets, then `key = value` lines; a section name may repeat
// (one record each) and so may a key (one list entry each), and their order is kept.
// Lines starting with ';' or '#' are comments; there are no comments after a value, so
// ';', '#' and '=' may stand in values. A value with blanks at its ends, a starting
// double quote or a control character is written in double quotes with \" \\ \n \r \t
// escapes; any other value is taken exactly as it stands between the blanks.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

struct ProjectEntry {
    std::string key;
    std::string value;
    int line = 0; // 1-based; 0 for an entry made in memory
};

struct ProjectSection {
    std::string name;
    std::vector<ProjectEntry> entries;
    int line = 0;

    ProjectSection& add(std::string key, std::string value);
};

// Throws UserError naming `file` and the line for anything that is not a section,
// an entry, a comment or a blank line, and for text that is not UTF-8.
std::vector<ProjectSection> parseProjectText(std::string_view text, const std::filesystem::path& file);

// LF line ends, a blank line between sections.
std::string projectText(const std::vector<ProjectSection>& sections);

// "FILE, line N, key "K": WHAT" (the key part only when given), the form of every
// complaint about a project file.
std::string projectFileError(const std::filesystem::path& file, int line, std::string_view key, std::string_view what);

} // namespace pw
