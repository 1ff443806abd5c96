/*
 * Builds one-line "file: cause" reports from 7-Zip's mixed message text. sevenZipFailureLines
 * splits the text into trimmed, non-empty lines and picks out those that carry "errno=N". causeOf
 * turns the number into the system's message, and the cause is paired with a neighbouring line
 * that namesFile accepts. isHeader keeps 7-Zip's own status and heading lines from being taken for
 * file names.
 */
#include "cmdhost/SevenZipMessages.h"

#include "shell/AsciiText.h"
#include "shell/SystemErrorText.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace pw::cmd {

namespace {


// "errno=30 : Read-only file system", also after "WARNING: ".
std::optional<std::string> causeOf(std::string_view line)
{
    // Only digits directly after "errno=" count; a line such as "errno= x" makes from_chars fail
    // and the line gives no cause.
    const auto at = line.find("errno=");
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = line.substr(at + 6);
    int number = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    if (ec != std::errc())
        return std::nullopt;
    return systemErrorText(number);
}

bool isHeader(std::string_view line)
{
    // The comparison is done on the lowercased line, so "Error:" and "System ERROR:" both count as
    // headers because they end in ':'.
    const std::string folded = asciiLower(line);
    return folded.ends_with(":") || folded == "cannot open file" || folded.starts_with("scanning") ||
           folded.starts_with("creating archive") || folded.starts_with("add new data") ||
           folded.starts_with("7-zip") || folded.find("errno=") != std::string::npos;
}

// A line 7-Zip prints alone to name a file.
bool namesFile(std::string_view line)
{
    // A candidate file line is any non-header line with a slash, backslash or dot; for example
    // "dir/a.bin" qualifies.
    return !line.empty() && !isHeader(line) &&
           (line.find('/') != std::string_view::npos || line.find('\\') != std::string_view::npos ||
            line.find('.') != std::string_view::npos);
}

} // namespace

std::vector<std::string> sevenZipFailureLines(std::string_view output)
{
    std::vector<std::string> lines;
    // Using <= keeps a last line that has no newline; empty input gives one empty line, which is
    // dropped.
    for (std::size_t start = 0; start <= output.size();) {
        std::size_t end = output.find('\n', start);
        if (end == std::string_view::npos)
            end = output.size();
        std::string line(trimmed(output.substr(start, end - start), " \t\r"));
        if (!line.empty())
            lines.push_back(std::move(line));
        start = end + 1;
    }

    std::vector<std::string> withFile, alone;
    // 7-Zip repeats a cause, so duplicates are dropped while the first-seen order is kept.
    auto addOnce = [](std::vector<std::string>& to, std::string text) {
        if (std::find(to.begin(), to.end(), text) == to.end())
            to.push_back(std::move(text));
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto cause = causeOf(lines[i]);
        if (!cause)
            continue;
        // "WARNING: errno=..." names its file on the next line, a bare "errno=..." on the one before
        const bool fileFollows = lines[i].find(':') < lines[i].find("errno=");
        const bool before = i > 0 && namesFile(lines[i - 1]);
        const bool after = i + 1 < lines.size() && namesFile(lines[i + 1]);
        // With "WARNING: errno=..." the ':' comes first and the next line is taken; a bare
        // "errno=30 : ..." has its ':' after errno=, so the previous line wins when it names a
        // file.
        if (after && (fileFollows || !before))
            addOnce(withFile, lines[i + 1] + ": " + *cause);
        else if (before)
            addOnce(withFile, lines[i - 1] + ": " + *cause);
        else
            addOnce(alone, *cause);
    }
    // Causes without a file are returned only when not a single cause could be paired with a file.
    return withFile.empty() ? alone : withFile;
}

} // namespace pw::cmd
