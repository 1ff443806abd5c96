#pragma once
// Get's answer for a file of the software: the shortcut runs on the installed Windows,
// not here, so its target is named by where setup puts the file. That is known only
// for a file inside one of the pack's source folders: the folder's destination code as
// an INF directory id (which setup expands when it processes the link lines), the
// folder's own name, then the path below it. A source ~/Soft/MyTool with code 16422
// puts ~/Soft/MyTool/bin/mytool.exe at %16422%\MyTool\bin\mytool.exe.
#include "shortcuts/ProgramFileFields.h"

#include <filesystem>
#include <span>
#include <string>

namespace pw {

// A source folder of the pack as Get sees it.
struct InstalledFolder {
    std::filesystem::path disk; // as listed
    std::string code;           // its destination code
    std::string name;           // the folder name it is installed under
};

// The fields for a file inside one of `folders` (the innermost, should they nest);
// links are resolved before the file is placed. Throws UserError when the file lies
// in none of them, or in one whose code names no folder of its own ("-1", "x").
ProgramFileFields installedProgramFileFields(const std::filesystem::path& file,
                                             std::span<const InstalledFolder> folders);

// "%16422%\MyTool\bin\mytool.exe" and the like: a target already written as the
// installed system sees it (a directory id, a drive or a network share), which the
// command line takes as it is instead of mapping it.
bool isInstalledSystemPath(std::string_view text);

} // namespace pw
