#pragma once
// The shortcuts of the pack being edited, with the editor state that shapes the next
// one: the chosen place (and so the link group) and the link number. Numbers only
// grow: a deleted shortcut's number is never reused in a run, so section names stay
// unique. The list lives for the whole run; a generation does not clear it.
#include "shortcuts/LinkGroup.h"
#include "shortcuts/ShortcutTexts.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

// One shortcut as the user gave it, with the texts it became.
struct Shortcut {
    ShortcutFields fields;
    LinkPlace place = LinkPlace::Desktop;
    std::string linkGroup; // as typed for the Start menu; the fixed folder text otherwise
    ShortcutTexts texts;
};

class ShortcutList {
public:
    // The desktop is chosen from the start, so that an Add always has a group.
    ShortcutList();

    // Desktop and Quick Launch set the link group at once; the Start menu takes it
    // from the folder field at each Add.
    void choosePlace(LinkPlace place);
    LinkPlace place() const { return place_; }
    const std::string& linkGroup() const { return linkGroup_; }
    int linkNumber() const { return linkNumber_; }

    // Adds one shortcut from the editor's fields and returns it. Refused (UserError,
    // nothing changes): no name or no target (setup would make a nameless link or one
    // to nothing), a target or start folder that is a path of this machine, a field
    // that would break the INF. Other empty fields give empty values.
    const Shortcut& add(const ShortcutFields& fields, std::string_view startMenuFolder);

    // Removes the shortcut at `index`; an index past the end changes nothing.
    void removeAt(std::size_t index);

    // In list order, as the component INF writes them.
    const std::vector<Shortcut>& shortcuts() const { return shortcuts_; }
    std::size_t size() const { return shortcuts_.size(); }

private:
    LinkPlace place_ = LinkPlace::Desktop;
    std::string linkGroup_;
    int linkNumber_ = 0;
    std::vector<Shortcut> shortcuts_;
};

} // namespace pw
