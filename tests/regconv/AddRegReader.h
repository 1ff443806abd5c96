#pragma once
// An INF AddReg reader for the tests, written from the INF documentation and not
// from the writer: it applies AddReg lines to an empty registry the way setup would,
// storing text as UTF-16LE with its NULs, so that tests compare registry values and
// not the writer's spelling of them.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace regtest {

struct Value {
    std::uint32_t type = 0;
    std::string bytes;
    bool operator==(const Value&) const = default;
};

// Keys are "ROOT\path"; a value is addressed by key and name ("" for the default).
struct Registry {
    std::map<std::pair<std::string, std::string>, std::optional<Value>> values; // nullopt: deleted
    std::set<std::string> createdKeys; // keys made by a key-only line
    bool operator==(const Registry&) const = default;
};

// Applies the lines (UTF-8, continuation lines and comments allowed). Throws
// std::runtime_error for a line setup would not accept.
void applyAddReg(Registry& registry, const std::vector<std::string>& lines);

// Value constructors for expectations.
std::string utf16z(const std::string& utf8); // UTF-16LE with a terminating NUL
Value sz(const std::string& text);
Value expandSz(const std::string& text);
Value multiSz(const std::vector<std::string>& strings);
Value dword(std::uint32_t value);
Value binary(std::uint32_t type, const std::vector<int>& bytes);

std::string describe(const Registry& registry);

} // namespace regtest
