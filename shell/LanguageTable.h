#pragma once
// The language string table: 47 entries, each one (section, key) of a language file,
// loaded in four groups in a fixed order. Three entries hold composed texts: the window
// title (ztitle followed by "V3.0") and the two editor titles (window title, "--",
// then the editor's own title), each composed from the values read before it.
#include "shell/ProfileString.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace pw {

enum class LanguageGroup { Buttons, Main, Software, RunInfo };

inline constexpr std::array<LanguageGroup, 4> kLanguageGroupOrder = {
    LanguageGroup::Buttons, LanguageGroup::Main, LanguageGroup::Software, LanguageGroup::RunInfo};

// In load order: the Buttons group, the Main group (which also reads [addshortcut]),
// the software group, the runinfo group.
enum class LanguageKey {
    Next, Exit, About, Add, Delete, Back, Make, Shortcut, Get, Advanced,
    InfPack, InfPackExplain, T13Pack, T13PackExplain, Mode, WindowTitle, InfEditorTitle,
    T13EditorTitle, RunTitle, ShortcutTitle, CreateOption, Desktop, StartMenu, QuickLaunch,
    ShortcutParameters, SourceFilename, FilePath, Description, ShortcutName, Location,
    SoftwareInfo, Title, Version, Website, Argument,
    Path, AddFile, Code, CodeExplain, Regedit, Result, Create, ObsoleteExplain,
    InstallSourceAdd, InstallSourceAddExplain, Obsolete, AdvancedTitle,
};

struct LanguageEntry {
    LanguageKey key;
    LanguageGroup group;
    std::string_view section;
    std::string_view name;
};

// Key names are the files' own, odd spellings included ("shortcut argumen").
inline constexpr std::array<LanguageEntry, 47> kLanguageEntries = {{
    {LanguageKey::Next, LanguageGroup::Buttons, "Buttons", "next"},
    {LanguageKey::Exit, LanguageGroup::Buttons, "Buttons", "exit"},
    {LanguageKey::About, LanguageGroup::Buttons, "Buttons", "about"},
    {LanguageKey::Add, LanguageGroup::Buttons, "Buttons", "add"},
    {LanguageKey::Delete, LanguageGroup::Buttons, "Buttons", "delete"},
    {LanguageKey::Back, LanguageGroup::Buttons, "Buttons", "back"},
    {LanguageKey::Make, LanguageGroup::Buttons, "Buttons", "make"},
    {LanguageKey::Shortcut, LanguageGroup::Buttons, "Buttons", "shortcut"},
    {LanguageKey::Get, LanguageGroup::Buttons, "Buttons", "nget"},
    {LanguageKey::Advanced, LanguageGroup::Buttons, "Buttons", "advanced"},
    {LanguageKey::InfPack, LanguageGroup::Main, "Main", "infzhb"},
    {LanguageKey::InfPackExplain, LanguageGroup::Main, "Main", "infsm"},
    {LanguageKey::T13Pack, LanguageGroup::Main, "Main", "time13zhb"},
    {LanguageKey::T13PackExplain, LanguageGroup::Main, "Main", "time13sm"},
    {LanguageKey::Mode, LanguageGroup::Main, "Main", "mode"},
    {LanguageKey::WindowTitle, LanguageGroup::Main, "Main", "ztitle"},
    {LanguageKey::InfEditorTitle, LanguageGroup::Main, "Main", "inf title"},
    {LanguageKey::T13EditorTitle, LanguageGroup::Main, "Main", "t13 title"},
    {LanguageKey::RunTitle, LanguageGroup::Main, "Main", "run title"},
    {LanguageKey::ShortcutTitle, LanguageGroup::Main, "Main", "shortcut title"},
    {LanguageKey::CreateOption, LanguageGroup::Main, "addshortcut", "create option"},
    {LanguageKey::Desktop, LanguageGroup::Main, "addshortcut", "desktop"},
    {LanguageKey::StartMenu, LanguageGroup::Main, "addshortcut", "start"},
    {LanguageKey::QuickLaunch, LanguageGroup::Main, "addshortcut", "Quick Launch"},
    {LanguageKey::ShortcutParameters, LanguageGroup::Main, "addshortcut", "shortcut argumen"},
    {LanguageKey::SourceFilename, LanguageGroup::Main, "addshortcut", "source filename"},
    {LanguageKey::FilePath, LanguageGroup::Main, "addshortcut", "file path"},
    {LanguageKey::Description, LanguageGroup::Main, "addshortcut", "description"},
    {LanguageKey::ShortcutName, LanguageGroup::Main, "addshortcut", "shortcut name"},
    {LanguageKey::Location, LanguageGroup::Main, "addshortcut", "Location"},
    {LanguageKey::SoftwareInfo, LanguageGroup::Software, "software", "software info"},
    {LanguageKey::Title, LanguageGroup::Software, "software", "title"},
    {LanguageKey::Version, LanguageGroup::Software, "software", "version"},
    {LanguageKey::Website, LanguageGroup::Software, "software", "website"},
    {LanguageKey::Argument, LanguageGroup::Software, "software", "argument"},
    {LanguageKey::Path, LanguageGroup::RunInfo, "runinfo", "path"},
    {LanguageKey::AddFile, LanguageGroup::RunInfo, "runinfo", "add file"},
    {LanguageKey::Code, LanguageGroup::RunInfo, "runinfo", "code"},
    {LanguageKey::CodeExplain, LanguageGroup::RunInfo, "runinfo", "code explain"},
    {LanguageKey::Regedit, LanguageGroup::RunInfo, "runinfo", "regedit"},
    {LanguageKey::Result, LanguageGroup::RunInfo, "runinfo", "result"},
    {LanguageKey::Create, LanguageGroup::RunInfo, "runinfo", "create"},
    {LanguageKey::ObsoleteExplain, LanguageGroup::RunInfo, "runinfo", "obsolete explain"},
    {LanguageKey::InstallSourceAdd, LanguageGroup::RunInfo, "runinfo", "d_t_i_add"},
    {LanguageKey::InstallSourceAddExplain, LanguageGroup::RunInfo, "runinfo", "d_t_i_add explain"},
    {LanguageKey::Obsolete, LanguageGroup::RunInfo, "runinfo", "obsolete"},
    {LanguageKey::AdvancedTitle, LanguageGroup::RunInfo, "runinfo", "advanced title"},
}};

inline constexpr std::string_view kTitleVersion = "V3.0";
inline constexpr std::string_view kEditorTitleSeparator = "--";

const LanguageEntry& languageEntry(LanguageKey key);

class LanguageStrings {
public:
    // Every entry empty, as before the first load.
    LanguageStrings() = default;

    const std::string& operator[](LanguageKey key) const { return values_[static_cast<std::size_t>(key)]; }
    const std::string& windowTitle() const { return (*this)[LanguageKey::WindowTitle]; }

    // Reads every entry of one group from `file` in the group's order, overwriting the
    // old values (a missing key leaves an empty entry).
    void loadGroup(LanguageGroup group, const ProfileDocument& file);
    // The four groups in their order.
    void loadAll(const ProfileDocument& file);

private:
    std::array<std::string, kLanguageEntries.size()> values_;
};

} // namespace pw
