/*
 * Splits a list on commas, blanks and tabs into a set of names in toolName form; repeated
 * separators make empty pieces, which are skipped.
 */
#include "cmdhost/DisabledTools.h"

#include "cmdhost/CommandLine.h"

namespace pw {

std::set<std::string> parseDisabledTools(std::string_view list)
{
    std::set<std::string> tools;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find_first_of(", \t", start);
        if (end == std::string_view::npos)
            end = list.size();
        if (end > start)
            tools.insert(toolName(list.substr(start, end - start)));
        start = end + 1;
    }
    return tools;
}

} // namespace pw
