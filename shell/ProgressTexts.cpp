/*
 * Maps each run step to its text key and formats a duration as minutes:seconds, or
 * hours:minutes:seconds from one hour up.
 */
#include "shell/ProgressTexts.h"

#include <cstdio>

namespace pw {

const TextKey& stepText(RunStep step)
{
    switch (step) {
    case RunStep::Scan:
        return kScanStepText;
    case RunStep::Copy:
        return kCopyStepText;
    case RunStep::InnerCabinet:
        return kInnerCabinetStepText;
    case RunStep::OuterCabinet:
        return kOuterCabinetStepText;
    case RunStep::Packing:
        return kPackingStepText;
    case RunStep::Joining:
        return kJoiningStepText;
    case RunStep::FinalArchive:
        // FinalArchive falls through to the return after the switch, so every path returns a key.
        break;
    }
    return kFinalArchiveStepText;
}

std::string clockText(std::chrono::milliseconds time)
{
    // Milliseconds are truncated, not rounded: 59999 ms prints "0:59", and 3600000 ms prints
    // "1:00:00".
    const long long seconds = time.count() / 1000;
    char text[32];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

} // namespace pw
