/*
 * Splits tool output into trimmed lines and drops empty ones, cause-less headers and repeats. It
 * keeps the last eight lines and joins them with line feeds.
 */
#include "shell/ToolErrorText.h"

#include "shell/AsciiText.h"

#include <algorithm>
#include <vector>

namespace pw {

namespace {

constexpr std::size_t kKeptLines = 8;

} // namespace

std::string reducedToolErrorText(std::string_view output)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The condition uses <= so that the text after the last line feed is read too; an empty tail
    // is dropped as blank.
    while (start <= output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string_view::npos)
            end = output.size();
        const std::string line(trimmed(output.substr(start, end - start), " \t\r"));
        start = end + 1;
        // a header whose cause follows on the next line says nothing by itself
        if (line.empty() || line == "System ERROR:" || line == "ERROR:" || line == "WARNING:")
            continue;
        // A repeat keeps its first place: A, B, A gives A, B.
        if (std::find(lines.begin(), lines.end(), line) == lines.end())
            lines.push_back(line);
    }
    if (lines.size() > kKeptLines)
        lines.erase(lines.begin(), lines.end() - kKeptLines);
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

} // namespace pw
