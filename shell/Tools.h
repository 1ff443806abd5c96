#pragma once
// The outside tools a run depends on, and which of them a run may use: one place for the
// command host and the generators to agree on names, on 7-Zip's program and on
// PACKWRIGHT_DISABLE_TOOLS=makecab,7z (tests switch tools off to walk the paths where
// one is missing).
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace pw {

inline constexpr const char* kDisableToolsVariable = "PACKWRIGHT_DISABLE_TOOLS";

// Debian's 7-Zip, which stands for the batch files' `7z`.
inline constexpr std::string_view kSevenZipProgram = "7zz";

// Lower-case command name without ".exe": "MAKECAB.EXE" -> "makecab".
std::string toolName(std::string_view word);

// Names separated by commas or blanks, compared as toolName() gives them.
std::set<std::string> parseDisabledTools(std::string_view list);

// The tools this process was told to do without.
std::set<std::string> disabledToolsOfThisProcess();

// 7-Zip in the folders of `searchPath` (like PATH); nothing when it is absent or
// switched off for this process.
std::optional<std::filesystem::path> findSevenZip(const std::string& searchPath);

} // namespace pw
