/*
 * Splits one path at its last separator into a folder and a file name. From these it derives the
 * start folder, a description without the extension, and a shortcut name taken from the folder's
 * last component.
 */
#include "shortcuts/ProgramFileFields.h"

namespace pw {

namespace {

constexpr std::string_view kSeparators = "/\\";

// The last component of a folder path, or empty for a root ("/", "D:\", "D:").
std::string_view folderName(std::string_view folder)
{
    while (!folder.empty() && kSeparators.find(folder.back()) != std::string_view::npos)
        folder.remove_suffix(1);
    const size_t cut = folder.find_last_of(kSeparators);
    const std::string_view last = cut == std::string_view::npos ? folder : folder.substr(cut + 1);
    // A bare D: has no folder name; requiring no cut keeps a component like x: that follows a
    // separator from counting as a drive.
    if (last.size() == 2 && last[1] == ':' && cut == std::string_view::npos)
        return {}; // a drive
    return last;
}

} // namespace

ProgramFileFields fieldsFromProgramFile(std::string_view path)
{
    ProgramFileFields fields;
    fields.target = std::string(path);

    const size_t cut = path.find_last_of(kSeparators);
    // With no separator the folder is empty, folderName returns empty, and the name falls back to
    // the description.
    const std::string_view folder = cut == std::string_view::npos ? std::string_view() : path.substr(0, cut + 1);
    const std::string_view fileName = cut == std::string_view::npos ? path : path.substr(cut + 1);
    fields.startIn = std::string(folder);

    // Only a dot exactly four characters from the end counts: mytool.exe gives mytool, x.exe gives
    // x, and .exe or readme keep their whole text.
    const bool hasExtension = fileName.size() > 4 && fileName[fileName.size() - 4] == '.';
    fields.description = std::string(hasExtension ? fileName.substr(0, fileName.size() - 4) : fileName);

    const std::string_view name = folderName(folder);
    fields.name = name.empty() ? fields.description : std::string(name);
    return fields;
}

} // namespace pw
