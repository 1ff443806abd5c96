#pragma once
// The three INF texts of one shortcut, made through the UpdateInis directive: the
// [AddLink<n>] section that adds a group and an item to setup.ini's progman.groups,
// the name under which the install sections list it, and the two lines that remove
// it again on uninstall. The quoting is two levels deep: the INF undoes one pair of
// doubled quotes, setup.ini's item syntax the next.
#include "shell/UserText.h"

#include <string>
#include <string_view>

namespace pw {

struct ShortcutFields {
    std::string target;      // T: the program, full path
    std::string startIn;     // S: its working folder
    std::string arguments;   // A: as typed
    std::string description; // D
    std::string name;        // N: the shortcut's name
};

struct ShortcutTexts {
    std::string sectionText; // three CR LF-ended lines
    std::string sectionName; // addlink<n>
    std::string removalLine; // two lines joined by CR LF, no line end after them
};

// Arguments follow the quoted target directly, so they start with a space; empty
// arguments become that single space.
std::string argumentsWithLeadingSpace(std::string_view arguments);

// The texts of shortcut number `linkNumber` in folder `linkGroup`; the arguments get
// their leading space here.
ShortcutTexts buildShortcutTexts(int linkNumber, std::string_view linkGroup, const ShortcutFields& fields);

// A field that would break the INF line: a line break ends the line, and a lone
// double quote flips the quoting of everything after it. Throws UserError naming the
// field; `field` is how the message calls it.
void checkShortcutField(std::string_view value, const TextKey& field);

// A shortcut needs a name and a target, and neither its target nor its start folder
// may be a path of this machine ("/home/..."), which names nothing on the installed
// Windows. Throws UserError saying which.
void checkShortcutRequired(const ShortcutFields& fields);

} // namespace pw
