#pragma once
// The language state of one run: the current language name, the system language
// identifier read at start, whether a language counts as loaded, and the string table.
// The start window creates it at start and changes it on a pick in its language list;
// the other windows ask it for their captions when they are (re)captioned.
#include "shell/LanguageCaptions.h"
#include "shell/LanguageTable.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

class LanguageState {
public:
    // Nothing loaded: every entry empty, LanguageLoaded false.
    explicit LanguageState(std::filesystem::path lngFolder);

    // Start-up: the language name comes from language.txt for `systemLanguageId`; when
    // that name's file exists the whole table is loaded and LanguageLoaded is true,
    // otherwise nothing is loaded and it is false.
    static LanguageState atStartup(std::filesystem::path lngFolder, std::string systemLanguageId);

    // A pick in the start window's language list: every entry is read again from the
    // named file (all empty, titles "V3.0" and "V3.0--", when it is missing) and
    // LanguageLoaded becomes true either way.
    void pick(std::string languageName);

    const std::string& languageName() const { return languageName_; }
    const std::string& systemLanguageId() const { return systemLanguageId_; }
    bool languageLoaded() const { return loaded_; }
    const LanguageStrings& strings() const { return strings_; }

    // ReadLanguageKey: one value of the current language file, read afresh.
    std::string readLanguageKey(std::string_view section, std::string_view key) const;

    // Caption lists for the windows; empty (design captions stay) while no language is
    // loaded. The busy window's list is not gated.
    std::vector<ControlCaption> startWindowCaptions() const;
    std::vector<ControlCaption> infEditorCaptions() const;
    std::vector<ControlCaption> t13EditorCaptions() const;
    std::vector<ControlCaption> shortcutEditorCaptions() const;
    std::vector<ControlCaption> busyWindowCaptions() const;

private:
    ProfileDocument currentFile() const;
    std::vector<ControlCaption> gated(std::span<const CaptionSource> list) const;

    std::filesystem::path lngFolder_;
    std::string languageName_;
    std::string systemLanguageId_;
    bool loaded_ = false;
    LanguageStrings strings_;
};

} // namespace pw
