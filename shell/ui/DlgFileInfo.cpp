#include "shell/ui/DlgFileInfo.h"

#include <cstdint>
#include <limits>

namespace pw {

namespace {

DlgFileInfo failure()
{
    DlgFileInfo info;
    info.failed = true;
    return info;
}

} // namespace

DlgFileInfo getDlgFileInfo(std::string_view value, std::string_view folder, char separator)
{
    // The value must really begin with the current folder; a value from another folder
    // would otherwise be cut at an arbitrary place and give made-up names.
    if (folder.empty() || value.size() <= folder.size() || value.substr(0, folder.size()) != folder)
        return failure();
    std::string_view tail = value.substr(folder.size());
    const bool folderEndsInSeparator = folder.back() == separator;
    if (!folderEndsInSeparator && tail.front() != separator && tail.front() != '\0')
        return failure(); // "/dir" is no prefix of "/dirt/a.txt"

    DlgFileInfo info;
    if (tail.front() != '\0') {
        if (tail.front() == separator)
            tail.remove_prefix(1);
        info.files.emplace_back(tail);
    } else {
        for (char c : tail) {
            if (c == '\0')
                info.files.emplace_back();
            else
                info.files.back() += c;
        }
    }
    // An empty name (two NULs in a row, a trailing NUL) would stand for the folder itself.
    for (const std::string& name : info.files)
        if (name.empty())
            return failure();
    if (info.files.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
        return failure(); // Count is a 16-bit number

    info.count = static_cast<int>(info.files.size());
    info.path = std::string(folder);
    if (!folderEndsInSeparator)
        info.path += separator;
    return info;
}

} // namespace pw
