#include "t13/InstallerContents.h"

#include <unordered_set>

namespace pw {

namespace fs = std::filesystem;

std::vector<ExpectedItem> expectedInstallerItems(const std::vector<T13ProgramSource>& sources)
{
    std::vector<ExpectedItem> items;
    for (const T13ProgramSource& source : sources) {
        const fs::path root = source.path;
        if (!source.isFolder) {
            items.push_back({root.filename().string(), root.string()});
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(root))
            items.push_back({fs::relative(entry.path(), root).generic_string(), entry.path().string()});
    }
    return items;
}

std::optional<ExpectedItem> firstMissingItem(const std::vector<ExpectedItem>& expected,
                                             const std::vector<std::string>& listed)
{
    const std::unordered_set<std::string> present(listed.begin(), listed.end());
    for (const ExpectedItem& item : expected)
        if (present.count(item.archivePath) == 0)
            return item;
    return std::nullopt;
}

} // namespace pw
