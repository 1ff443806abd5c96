/*
 * Builds the list of items the installer's inner archive should hold from every program source, in
 * source order, and finds the first one that a 7-Zip listing lacks.
 */
#include "t13/InstallerContents.h"

#include "t13/ProgramEntryItems.h"

#include <unordered_set>

namespace pw::t13 {

std::vector<ExpectedItem> expectedInstallerItems(const std::vector<ProgramSource>& sources)
{
    std::vector<ExpectedItem> items;
    for (const ProgramSource& source : sources) {
        std::vector<ExpectedItem> more = programEntryItems(source);
        items.insert(items.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    return items;
}

std::optional<ExpectedItem> firstMissingItem(const std::vector<ExpectedItem>& expected,
                                             const std::vector<std::string>& listed)
{
    // Set lookup keeps the check linear; a match must be exact, so any difference in case or
    // separators counts as missing.
    const std::unordered_set<std::string> present(listed.begin(), listed.end());
    for (const ExpectedItem& item : expected)
        if (present.count(item.archivePath) == 0)
            return item;
    return std::nullopt;
}

} // namespace pw::t13
