#pragma once
// Who owns a work file: a process named by its id and its start time, so that a
// recycled process id never passes for the run that made the file. Temporary names
// and owner markers carry this as "<pid>-<start>".
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace pw {

struct RunOwner {
    pid_t pid = 0;
    unsigned long long startTime = 0; // clock ticks after boot, /proc/PID/stat field 22

    std::string text() const { return std::to_string(pid) + "-" + std::to_string(startTime); }
    bool operator==(const RunOwner&) const = default;
};

// The start time of a live process; nothing for an ended (zombie) or unknown one.
std::optional<unsigned long long> processStartTime(pid_t pid);

RunOwner thisProcessOwner();

// "<pid>-<start>" back into an owner; nothing when the text is not of that form.
std::optional<RunOwner> parseRunOwner(std::string_view text);

// True while the very process that owned the file still runs.
bool isOwnerAlive(const RunOwner& owner);

// The command runner names the run that starts a child in this variable; the child
// checks it before it puts an output into place.
inline constexpr const char* kRunOwnerVariable = "PACKWRIGHT_RUN_OWNER";

// True when no run is named (started by hand), or when the parent is still that run.
bool startingRunIsAlive();

} // namespace pw
