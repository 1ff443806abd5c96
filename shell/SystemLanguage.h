#pragma once
// The system language identifier that keys language.txt: on Windows the installation's
// language id (four hex digits, e.g. 0804); here derived from the POSIX locale.
#include <optional>
#include <string>
#include <string_view>

namespace pw {

// "zh_CN.UTF-8" -> "0804", "en_GB" -> "0809", "de" -> "0407". A known language in an
// unlisted territory gets that language's main identifier. "C", "POSIX", an empty or
// unknown locale give none.
std::optional<std::string> languageIdFromLocale(std::string_view locale);

// The locale that decides messages: LC_ALL, else LC_MESSAGES, else LANG (the first
// that is set and not empty), as the C library chooses.
std::optional<std::string> languageIdFromEnvironment(std::string_view lcAll, std::string_view lcMessages,
                                                     std::string_view lang);

// The same, from this process's environment.
std::optional<std::string> systemLanguageId();

} // namespace pw
