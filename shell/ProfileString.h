#pragma once
// A reader for INI-form files (language files, language.txt) that answers like
// GetPrivateProfileStringA does on ordinary files:
//   - section and key names match without regard to (ASCII) case;
//   - blanks around names and values are dropped;
//   - one pair of matching enclosing quotes (double or single) is removed afterwards,
//     so quoted blanks survive;
//   - only the first section of a name is searched, and its first matching key wins;
//   - lines starting with ';' and lines without '=' name no value;
//   - a missing or unreadable file, section or key gives the empty string;
//   - a value comes back through the 255-byte buffer: at most 254 bytes of it in the
//     ANSI code page, never half a double-byte character.
// Values are returned as UTF-8.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

class ProfileDocument {
public:
    ProfileDocument() = default;

    // Parses decoded (UTF-8) file text.
    static ProfileDocument fromText(std::string_view utf8Text);
    // Reads and decodes a file; a file that cannot be read gives an empty document.
    static ProfileDocument fromFile(const std::filesystem::path& path);

    std::string value(std::string_view section, std::string_view key) const;
    // The same, but nothing when the section or the key is missing (an empty value is
    // still a value).
    std::optional<std::string> find(std::string_view section, std::string_view key) const;
    // The value whole, past the 255-byte buffer: the program's own texts, which no
    // Windows reader ever read.
    std::optional<std::string> findWhole(std::string_view section, std::string_view key) const;

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    std::vector<Section> sections_;
};

// One value of one file, read afresh.
std::string readProfileString(const std::filesystem::path& path, std::string_view section, std::string_view key);

} // namespace pw
