#pragma once
// What a tool run by the command host says about its progress, one short text line per
// report on the channel the runner gives it: "begin TOOL" when a tool starts, "bytes
// DONE TOTAL FILE" while it works (7-Zip reports percent: TOTAL is 100), and "sources
// open" once makecab has opened every file it packs (their names may go from then on).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pw {

struct ToolProgress {
    enum class Kind { Begin, Bytes, SourcesOpen };
    Kind kind = Kind::Bytes;
    std::string tool; // Begin: makecab, copy, 7z
    std::uint64_t done = 0;
    std::uint64_t total = 0;
    std::string file; // the file being worked on; may be empty

    bool operator==(const ToolProgress&) const = default;
};

// One line without its line end; line breaks in a file name become blanks.
std::string progressLine(const ToolProgress& progress);

// Nothing for a line that is not a report (the channel is read, never trusted).
std::optional<ToolProgress> parseProgressLine(std::string_view line);

// The variable in which the runner names the channel's file descriptor to the host.
inline constexpr const char* kProgressChannelVariable = "PACKWRIGHT_PROGRESS_FD";

} // namespace pw
