/*
 * Holds one run's language choice and string table, and gates most caption lists on whether a
 * language counts as loaded. Start-up and pick load the whole table and hand the same parsed
 * document to useLanguageTexts, so captions and other user texts come from one reading.
 * readLanguageKey instead rereads the current file on each call.
 */
#include "shell/LanguageState.h"

#include "shell/LanguageFiles.h"
#include "shell/UserText.h"

namespace pw {

LanguageState::LanguageState(std::filesystem::path lngFolder) : lngFolder_(std::move(lngFolder)) {}

LanguageState LanguageState::atStartup(std::filesystem::path lngFolder, std::string systemLanguageId)
{
    LanguageState state(std::move(lngFolder));
    state.systemLanguageId_ = std::move(systemLanguageId);
    state.languageName_ = languageNameForId(state.lngFolder_, state.systemLanguageId_);
    // An empty or unknown name finds no file, so loaded_ stays false and the built-in texts apply.
    if (const auto file = findLanguageFile(state.lngFolder_, state.languageName_)) {
        state.loaded_ = true;
        ProfileDocument document = ProfileDocument::fromFile(*file);
        state.strings_.loadAll(document);
        // The table is filled before the document is moved on; the other order would read a
        // moved-from document.
        useLanguageTexts(state.languageName_, std::move(document));
    } else {
        useBuiltInTexts();
    }
    return state;
}

void LanguageState::pick(std::string languageName)
{
    languageName_ = std::move(languageName);
    // A missing file gives an empty document: every entry becomes empty except the composed titles
    // "V3.0" and "V3.0--", and loaded_ is still set.
    ProfileDocument document = currentFile();
    strings_.loadAll(document);
    useLanguageTexts(languageName_, std::move(document));
    loaded_ = true;
}

ProfileDocument LanguageState::currentFile() const
{
    const auto file = findLanguageFile(lngFolder_, languageName_);
    return file ? ProfileDocument::fromFile(*file) : ProfileDocument();
}

std::string LanguageState::readLanguageKey(std::string_view section, std::string_view key) const
{
    return currentFile().value(section, key);
}

std::vector<ControlCaption> LanguageState::gated(std::span<const CaptionSource> list) const
{
    return loaded_ ? resolveCaptions(list, strings_) : std::vector<ControlCaption>();
}

std::vector<ControlCaption> LanguageState::startWindowCaptions() const
{
    std::vector<ControlCaption> captions = gated(kStartWindowButtonCaptions);
    // Button captions go first, then the Main ones, so Formman's title is applied last.
    for (ControlCaption& c : gated(kStartWindowMainCaptions))
        captions.push_back(std::move(c));
    return captions;
}

std::vector<ControlCaption> LanguageState::infEditorCaptions() const
{
    return gated(kInfEditorCaptions);
}

std::vector<ControlCaption> LanguageState::t13EditorCaptions() const
{
    return gated(kT13EditorCaptions);
}

std::vector<ControlCaption> LanguageState::shortcutEditorCaptions() const
{
    return gated(kShortcutEditorCaptions);
}

std::vector<ControlCaption> LanguageState::busyWindowCaptions() const
{
    // Not gated: before any load every entry is empty, so both captions are empty.
    return resolveCaptions(kBusyWindowCaptions, strings_);
}

} // namespace pw
