#pragma once
// What a .reg export says, one entry per statement, in file order. Text is UTF-8;
// the data of a value is kept exactly as the export gave it, so that the writer can
// decide how (and whether) INF AddReg can express it.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace pw::reg {

// Registry data types as Windows numbers them.
inline constexpr std::uint32_t kNone = 0;
inline constexpr std::uint32_t kString = 1;
inline constexpr std::uint32_t kExpandString = 2;
inline constexpr std::uint32_t kBinary = 3;
inline constexpr std::uint32_t kDword = 4;
inline constexpr std::uint32_t kMultiString = 7;
inline constexpr std::uint32_t kQword = 11;

// Where a statement lives. `root` is the INF abbreviation (HKLM, HKCU, HKCR, HKU).
struct KeyName {
    std::string root;
    std::string path; // without the root, backslash-separated, may be empty
};

// `"name"="text"`: REG_SZ given as text.
struct TextData {
    std::string text;
};
// `dword:0000abcd`.
struct DwordData {
    std::uint32_t value = 0;
};
// `hex:` and `hex(N):`: raw bytes of type N. For types 1, 2 and 7 the bytes are
// UTF-16LE in version 5 exports and code-page bytes in REGEDIT4 exports; `text`
// then holds them decoded to UTF-8 (empty optional when they do not decode).
struct HexData {
    std::uint32_t type = kBinary;
    std::string bytes;
    std::optional<std::string> text;
};

using ValueData = std::variant<TextData, DwordData, HexData>;

struct KeyCreate {
    KeyName key;
};
struct KeyDelete {
    KeyName key;
};
struct ValueSet {
    KeyName key;
    std::optional<std::string> name; // empty optional: the key's default value (@)
    ValueData data;
};
struct ValueDelete {
    KeyName key;
    std::optional<std::string> name;
};

using Statement = std::variant<KeyCreate, KeyDelete, ValueSet, ValueDelete>;

struct Entry {
    int line = 0; // the line of the export it came from, for messages
    Statement statement;
};

} // namespace pw::reg
