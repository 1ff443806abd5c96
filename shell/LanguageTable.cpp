/*
 * Checks at compile time that the entry table is in key order and covers every key, then fills the
 * string table group by group, composing the three titles as it goes. The group order matters
 * because the editor titles read windowTitle(), which the same pass sets earlier from ztitle.
 */
#include "shell/LanguageTable.h"

namespace pw {

namespace {

// languageEntry() indexes the table by key, so the two orders must agree.
constexpr bool tableFollowsKeys()
{
    // Entry i must carry key i, or operator[] and languageEntry would read another entry's text.
    for (std::size_t i = 0; i < kLanguageEntries.size(); ++i)
        if (static_cast<std::size_t>(kLanguageEntries[i].key) != i)
            return false;
    return true;
}
static_assert(tableFollowsKeys());
static_assert(static_cast<std::size_t>(LanguageKey::AdvancedTitle) + 1 == kLanguageEntries.size());

} // namespace

const LanguageEntry& languageEntry(LanguageKey key)
{
    return kLanguageEntries[static_cast<std::size_t>(key)];
}

void LanguageStrings::loadGroup(LanguageGroup group, const ProfileDocument& file)
{
    for (const LanguageEntry& entry : kLanguageEntries) {
        if (entry.group != group)
            continue;
        std::string value = file.value(entry.section, entry.name);
        switch (entry.key) {
        case LanguageKey::WindowTitle:
            // E.g. ztitle "Packer " becomes "Packer V3.0"; a missing ztitle gives "V3.0".
            value += kTitleVersion;
            break;
        case LanguageKey::InfEditorTitle:
        case LanguageKey::T13EditorTitle:
            // WindowTitle precedes both editor titles in the table, so it is already set on this
            // pass, e.g. "Packer V3.0--Inf".
            value = windowTitle() + std::string(kEditorTitleSeparator) + value;
            break;
        default:
            break;
        }
        values_[static_cast<std::size_t>(entry.key)] = std::move(value);
    }
}

void LanguageStrings::loadAll(const ProfileDocument& file)
{
    for (LanguageGroup group : kLanguageGroupOrder)
        loadGroup(group, file);
}

} // namespace pw
