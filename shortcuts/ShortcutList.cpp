/*
 * Keeps the pack's shortcuts together with the place and link group the next one will get. add
 * checks every field before it changes any state, then numbers the shortcut and builds its INF
 * texts.
 */
#include "shortcuts/ShortcutList.h"

#include "shell/InfString.h"
#include "shortcuts/ShortcutMessages.h"

namespace pw {

ShortcutList::ShortcutList()
{
    // Going through choosePlace fills linkGroup_ with the desktop folder text.
    choosePlace(LinkPlace::Desktop);
}

void ShortcutList::choosePlace(LinkPlace place)
{
    place_ = place;
    // StartMenu leaves linkGroup_ as it was; add takes the group from the folder field instead.
    if (place == LinkPlace::Desktop)
        linkGroup_ = kDesktopLinkGroup;
    else if (place == LinkPlace::QuickLaunch)
        linkGroup_ = kQuickLaunchLinkGroup;
}

const Shortcut& ShortcutList::add(const ShortcutFields& fields, std::string_view startMenuFolder)
{
    // The group is worked out before the checks so that a typed Start menu folder is checked too.
    const std::string group = place_ == LinkPlace::StartMenu ? std::string(startMenuFolder) : linkGroup_;
    checkShortcutRequired(fields);
    checkShortcutField(group, shortcuttext::kFieldFolder);
    checkShortcutField(fields.target, shortcuttext::kFieldTarget);
    checkShortcutField(fields.startIn, shortcuttext::kFieldStartIn);
    checkShortcutField(fields.arguments, shortcuttext::kFieldArguments);
    checkShortcutField(fields.description, shortcuttext::kFieldDescription);
    checkShortcutField(fields.name, shortcuttext::kFieldName);

    // State changes only after every check has passed, so a refused add leaves the group and the
    // number untouched.
    linkGroup_ = group;
    // The first add gets 1; removing it and adding again gives 2, because removeAt never lowers
    // the count.
    ++linkNumber_;
    // a Start menu folder is the user's words; the other groups name folders by %dirid%
    const std::string groupText = place_ == LinkPlace::StartMenu ? infStringText(group) : group;
    shortcuts_.push_back({fields, place_, group, buildShortcutTexts(linkNumber_, groupText, fields)});
    return shortcuts_.back();
}

void ShortcutList::removeAt(std::size_t index)
{
    // The other shortcuts are not renumbered; their texts keep the numbers they were built with.
    if (index < shortcuts_.size())
        shortcuts_.erase(shortcuts_.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace pw
