/*
 * Takes the language name from PACKWRIGHT_LANGUAGE or, without it, from the system language id
 * mapped through the language folder, then loads that language file's texts or falls back to the
 * built-in ones.
 */
#include "shell/CommandLineLanguage.h"

#include "shell/LanguageFiles.h"
#include "shell/SystemLanguage.h"
#include "shell/UserText.h"

#include <cstdlib>
#include <string>

namespace pw {

void useCommandLineLanguage(const std::filesystem::path& lngFolder)
{
    std::string name;
    if (const char* passed = std::getenv(kLanguageVariable); passed != nullptr)
        name = passed; // empty: the built-in texts
    else if (const auto id = systemLanguageId())
        name = languageNameForId(lngFolder, *id);
    if (const auto file = findLanguageFile(lngFolder, name))
        useLanguageTexts(name, ProfileDocument::fromFile(*file));
    else
        useBuiltInTexts();
}

} // namespace pw
