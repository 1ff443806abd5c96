#pragma once
// Every text the user reads (messages, captions, labels, the command line's answers)
// is a TextKey, declared once beside the code that shows it: its section and key in the
// language files and its built-in text, the Chinese the program shows when no language
// file is loaded or the loaded file lacks the key. Markers {1} ... {9} take the
// arguments of say() in order; a text with no arguments is shown as it stands. A
// language file writes a line break as \n.
//
// The texts follow one language per process: the wizard's current language, or, on the
// command line, the language its caller passed down or the locale's (CommandLineLanguage.h).
#include "shell/ProfileString.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace pw {

struct TextKey {
    std::string_view section;
    std::string_view key;
    std::string_view builtIn;
};

std::string say(const TextKey& text);
std::string say(const TextKey& text, std::initializer_list<std::string_view> arguments);

// Puts {1} ... {9} of `pattern` in place; markers without an argument stay as they are.
std::string fillTextMarkers(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// The language texts come from from now on: its name (passed to the tools a run starts)
// and its file's contents. No name and an empty document: the built-in texts.
void useLanguageTexts(std::string languageName, ProfileDocument file);
void useBuiltInTexts();
std::string currentTextLanguage();

} // namespace pw
