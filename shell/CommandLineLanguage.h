#pragma once
// The language of a command-line run: the one its caller names in PACKWRIGHT_LANGUAGE
// (a run passes its own to the tools it starts; set but empty means the built-in
// texts), else the locale's, looked up in language.txt as the wizard does at start.
// Without a language file the built-in texts stay.
#include <filesystem>
#include <string_view>

namespace pw {

inline constexpr const char* kLanguageVariable = "PACKWRIGHT_LANGUAGE";

void useCommandLineLanguage(const std::filesystem::path& lngFolder);

} // namespace pw
