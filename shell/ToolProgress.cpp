/*
 * Writes the three report lines and reads them back, checking each field so that a line that is
 * not a well-formed report gives nothing.
 */
#include "shell/ToolProgress.h"

#include <charconv>

namespace pw {

namespace {

bool takeNumber(std::string_view& rest, std::uint64_t& value)
{
    // Fails when there is no leading digit, when there is a sign, or when the number exceeds 64
    // bits (from_chars reports it as out of range).
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error != std::errc() || end == rest.data())
        return false;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    return true;
}

bool takeBlank(std::string_view& rest)
{
    // Exactly one blank separates fields; a second blank makes the following number fail.
    if (rest.empty() || rest.front() != ' ')
        return false;
    rest.remove_prefix(1);
    return true;
}

} // namespace

std::string progressLine(const ToolProgress& progress)
{
    std::string line;
    if (progress.kind == ToolProgress::Kind::Begin) {
        line = "begin " + progress.tool;
    } else if (progress.kind == ToolProgress::Kind::SourcesOpen) {
        line = "sources open";
    } else {
        line = "bytes " + std::to_string(progress.done) + " " + std::to_string(progress.total) + " " + progress.file;
    }
    // The reader splits on line ends, so a line end inside a file name would break the report in
    // two.
    for (char& c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    return line;
}

std::optional<ToolProgress> parseProgressLine(std::string_view line)
{
    ToolProgress progress;
    if (line.starts_with("begin ")) {
        progress.kind = ToolProgress::Kind::Begin;
        progress.tool = std::string(line.substr(6));
        if (progress.tool.empty())
            return std::nullopt;
        return progress;
    }
    if (line == "sources open") {
        progress.kind = ToolProgress::Kind::SourcesOpen;
        return progress;
    }
    if (!line.starts_with("bytes "))
        return std::nullopt;
    std::string_view rest = line.substr(6);
    // "bytes 40 100 a b.txt" gives 40, 100 and the file "a b.txt", because the file is everything
    // after the second blank, blanks included. "bytes 5 3 x" is refused because done exceeds
    // total.
    if (!takeNumber(rest, progress.done) || !takeBlank(rest) || !takeNumber(rest, progress.total) ||
        !takeBlank(rest) || progress.done > progress.total)
        return std::nullopt;
    progress.file = std::string(rest);
    return progress;
}

} // namespace pw
