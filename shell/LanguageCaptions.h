#pragma once
// Which control of which window takes which language entry, as data the windows apply
// in list order. A window's own name stands for its title bar.
#include "shell/LanguageTable.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

struct CaptionSource {
    std::string_view control;
    LanguageKey key;
};

struct ControlCaption {
    std::string control;
    std::string text;
};

// Start window, applied when the Buttons group has been read.
inline constexpr CaptionSource kStartWindowButtonCaptions[] = {
    {"Command1", LanguageKey::Next},
    {"Command2", LanguageKey::Exit},
    {"Command3", LanguageKey::About},
};

// Start window, applied when the Main group has been read.
inline constexpr CaptionSource kStartWindowMainCaptions[] = {
    {"Option1", LanguageKey::InfPack},
    {"Label1", LanguageKey::InfPackExplain},
    {"Option2", LanguageKey::T13Pack},
    {"Label3", LanguageKey::T13PackExplain},
    {"Frame1", LanguageKey::Mode},
    {"Formman", LanguageKey::WindowTitle},
};

inline constexpr CaptionSource kInfEditorCaptions[] = {
    {"Form1", LanguageKey::InfEditorTitle},
    {"Command5", LanguageKey::Shortcut},
    {"Command2", LanguageKey::Add},
    {"Command6", LanguageKey::Delete},
    {"Command11", LanguageKey::Make},
    {"Command9", LanguageKey::Back},
    {"Command3", LanguageKey::Exit},
    {"Command7", LanguageKey::Add},
    {"Command4", LanguageKey::Add},
    {"Command8", LanguageKey::Delete},
    {"Check1", LanguageKey::Advanced},
    {"Label5", LanguageKey::Title},
    {"Label6", LanguageKey::Version},
    {"Label7", LanguageKey::Website},
    {"Frame2", LanguageKey::SoftwareInfo},
    {"Frame9", LanguageKey::AddFile},
    {"Frame4", LanguageKey::Path},
    {"Frame6", LanguageKey::Code},
    {"Frame1", LanguageKey::CodeExplain},
    {"Frame10", LanguageKey::Code},
    {"Frame5", LanguageKey::Regedit},
    {"Frame11", LanguageKey::Result},
    {"Frame8", LanguageKey::AddFile},
    {"Frame15", LanguageKey::AdvancedTitle},
    {"Frame14", LanguageKey::InstallSourceAdd},
    {"Label4", LanguageKey::InstallSourceAddExplain},
};

inline constexpr CaptionSource kT13EditorCaptions[] = {
    {"Form4", LanguageKey::T13EditorTitle},
    {"Command2", LanguageKey::Add},
    {"Command4", LanguageKey::Delete},
    {"Command1", LanguageKey::Make},
    {"Command3", LanguageKey::Exit},
    {"Command5", LanguageKey::Back},
    {"Command6", LanguageKey::Add},
    {"Label1", LanguageKey::Title},
    {"Label2", LanguageKey::Version},
    {"Label5", LanguageKey::Argument},
    {"Frame1", LanguageKey::SoftwareInfo},
    {"Frame2", LanguageKey::AddFile},
    {"Frame3", LanguageKey::Argument},
};

inline constexpr CaptionSource kShortcutEditorCaptions[] = {
    {"Form3", LanguageKey::ShortcutTitle},
    {"Frame1", LanguageKey::CreateOption},
    {"Option1", LanguageKey::Desktop},
    {"Option2", LanguageKey::StartMenu},
    {"Option3", LanguageKey::QuickLaunch},
    {"Frame2", LanguageKey::ShortcutParameters},
    {"Label7", LanguageKey::Argument},
    {"Label1", LanguageKey::SourceFilename},
    {"Label2", LanguageKey::FilePath},
    {"Label4", LanguageKey::ShortcutName},
    {"Label3", LanguageKey::Description},
    {"Label5", LanguageKey::Location},
    {"Command1", LanguageKey::Add},
    {"Command3", LanguageKey::Delete},
    {"Command2", LanguageKey::Back},
    {"Command4", LanguageKey::Get},
};

// The busy window takes these at its first showing whether or not a language was
// loaded, so without one both are empty.
inline constexpr CaptionSource kBusyWindowCaptions[] = {
    {"Form2", LanguageKey::RunTitle},
    {"Label1", LanguageKey::RunTitle},
};

std::vector<ControlCaption> resolveCaptions(std::span<const CaptionSource> list, const LanguageStrings& strings);

// The close confirmation of both editors: the exit entry and a question mark (the
// full-width one after a Chinese word), under the window title.
std::string exitConfirmationText(const LanguageStrings& strings);
std::string exitConfirmationCaption(const LanguageStrings& strings);

// The question asked when a Generate's chosen output file exists.
std::string overwriteQuestionText(const LanguageStrings& strings);

} // namespace pw
