#pragma once
// Where language files live and how a language name finds its file: the `lng` folder of
// the program folder holds <name>.lng files and the index language.txt, whose section
// [language] maps a system language identifier (four hex digits) to a name.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

inline constexpr std::string_view kLanguageFolderName = "lng";
inline constexpr std::string_view kLanguageFileExtension = ".lng";
inline constexpr std::string_view kLanguageIndexFileName = "language.txt";
inline constexpr std::string_view kLanguageIndexSection = "language";

// `lng` beside the program as in a build, else the installed <prefix>/share/packwright/lng.
std::filesystem::path languageFolder(const std::filesystem::path& programFolder);

// The names of the *.lng files (extension matched without regard to case), each
// without its last four characters. Sorted the way the Windows file system lists a
// folder (case-blind), since Linux lists in no useful order. A missing folder gives none.
std::vector<std::string> listLanguageNames(const std::filesystem::path& lngFolder);

// The file of a language name: <name>.lng, or a file whose name differs only in case,
// as the Windows file system would find it. A name that is not a plain file name
// (holding a slash, a backslash or a NUL, or being "." or "..") has no file.
std::optional<std::filesystem::path> findLanguageFile(const std::filesystem::path& lngFolder, std::string_view name);

// The language name that language.txt gives a system language identifier; empty when
// the file, the section or the key is missing.
std::string languageNameForId(const std::filesystem::path& lngFolder, std::string_view languageId);

} // namespace pw
