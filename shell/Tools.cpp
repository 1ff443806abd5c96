/*
 * Normalises tool names, reads the disable list from the environment, and looks for 7-Zip only
 * when it is not disabled.
 */
#include "shell/Tools.h"

#include "shell/AsciiText.h"
#include "shell/ProcessSearchPath.h"

#include <cstdlib>

namespace pw {

std::string toolName(std::string_view word)
{
    std::string name = asciiLower(word);
    // Only a name longer than the extension loses it, so ".exe" alone stays as it is.
    if (name.size() > 4 && name.ends_with(".exe"))
        name.resize(name.size() - 4);
    return name;
}

std::set<std::string> parseDisabledTools(std::string_view list)
{
    std::set<std::string> tools;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find_first_of(", \t", start);
        if (end == std::string_view::npos)
            end = list.size();
        // Adjacent separators, as in "makecab, 7z", give empty pieces, which are skipped.
        if (end > start)
            tools.insert(toolName(list.substr(start, end - start)));
        start = end + 1;
    }
    return tools;
}

std::set<std::string> disabledToolsOfThisProcess()
{
    const char* disabled = std::getenv(kDisableToolsVariable);
    return parseDisabledTools(disabled != nullptr ? disabled : "");
}

std::optional<std::filesystem::path> findSevenZip(const std::string& searchPath)
{
    // The environment is read again on each call.
    if (disabledToolsOfThisProcess().count("7z") != 0)
        return std::nullopt;
    return findOnSearchPath(std::string(kSevenZipProgram), searchPath);
}

} // namespace pw
