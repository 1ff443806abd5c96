/*
 * Searches a colon-separated list of folders for an executable regular file with the given name,
 * taking folders in order and returning the first match. findOnPath applies this to the process's
 * PATH, or to a fixed default list when PATH is unset.
 */
#include "shell/ProcessSearchPath.h"

#include <cstdlib>
#include <unistd.h>

namespace pw {

namespace fs = std::filesystem;

std::optional<fs::path> findOnSearchPath(const std::string& name, const std::string& searchPath)
{
    size_t start = 0;
    // The <= gives a trailing colon, or an empty list, one last empty entry, which is then
    // skipped.
    while (start <= searchPath.size()) {
        size_t end = searchPath.find(':', start);
        if (end == std::string::npos)
            end = searchPath.size();
        const std::string folder = searchPath.substr(start, end - start);
        start = end + 1;
        if (folder.empty())
            continue; // an empty entry would mean the current folder; never search it
        const fs::path candidate = fs::path(folder) / name;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

std::optional<fs::path> findOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    return findOnSearchPath(name, path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin");
}

} // namespace pw
