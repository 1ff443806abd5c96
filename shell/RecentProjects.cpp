/*
 * Moves a project file to the head of the recent list, comparing paths in absolute, lexically
 * normalized form so that other spellings of the same file drop out.
 */
#include "shell/RecentProjects.h"

#include <algorithm>

namespace pw {

std::vector<std::filesystem::path> withRecentProject(std::vector<std::filesystem::path> list,
                                                     const std::filesystem::path& file, std::size_t limit)
{
    const std::filesystem::path normal = std::filesystem::absolute(file).lexically_normal();
    std::erase_if(list, [&](const std::filesystem::path& p) {
        return p.empty() || std::filesystem::absolute(p).lexically_normal() == normal;
    });
    list.insert(list.begin(), normal);
    // With the default limit of 8 and eight other entries already listed, the ninth and oldest
    // falls off.
    if (list.size() > limit)
        list.resize(limit);
    return list;
}

} // namespace pw
