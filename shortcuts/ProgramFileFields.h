#pragma once
// Get: the shortcut fields one program file suggests. The target is the file, the
// start folder its folder with a trailing separator, the description the file name
// without its four-character extension (".exe"), the name the folder's own name.
// Both '/' and '\' separate folders, so Windows-style paths work as well as ours.
#include <string>
#include <string_view>

namespace pw {

struct ProgramFileFields {
    std::string target;
    std::string startIn;
    std::string description;
    std::string name;
};

// A file name without a four-character extension is its own description; a file with
// no folder of its own to name (in a root folder, or a bare name) takes the
// description as the shortcut name.
ProgramFileFields fieldsFromProgramFile(std::string_view path);

} // namespace pw
